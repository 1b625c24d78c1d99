// A mechanism built from the shipped part files on a recording canvas, for the mechanism's tests.
#pragma once

#include "model/UnitclsAnalyse.h"
#include "platform/UnitMessages.h"
#include "platform/UnitRecordingCanvas.h"

#include <gtest/gtest.h>

// Reflection of (PX, PY) in the line through (X1, Y1) and (X2, Y2): where C lies on the other side of BD.
inline void Mirror(double PX, double PY, double X1, double Y1, double X2, double Y2, double& RX, double& RY)
{
    const double DX = X2 - X1, DY = Y2 - Y1;
    const double T = ((PX - X1) * DX + (PY - Y1) * DY) / (DX * DX + DY * DY);
    RX = 2 * (X1 + T * DX) - PX;
    RY = 2 * (Y1 + T * DY) - PY;
}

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
