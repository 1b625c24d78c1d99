// A mechanism built from the shipped part files on a recording canvas, for the mechanism's tests.
#pragma once

#include "model/UnitclsAnalyse.h"
#include "platform/UnitMessages.h"
#include "platform/UnitRecordingCanvas.h"

#include <gtest/gtest.h>

struct AnalyseFixture : ::testing::Test
{
    TRecordingMessages Messages;
    TScopedMessages MessagesScope{&Messages};
    TRecordingImage Image{1000, 600};
    TclsAnalyse M;

    void SetUp() override
    {
        M.SetImage(&Image);
        M.FAppPath = std::string(VARNEL_LIB_DIR) + "/../";
        M.BuildMechanism(Image.Width() / 2.0, Image.Height() / 2.0);
        M.UpdateAndDraw();
        M.StorePositions();
    }

    TRecordingCanvas& Canvas() { return Image.FCanvas; }
};
