// What window tests start from: the default mechanism on a recording canvas, or the main window as the
// program opens it; either with scripted dialogs installed for as long as the test runs.
#pragma once

#include "model/UnitclsAnalyse.h"
#include "platform/UnitDialogs.h"
#include "platform/UnitRecordingCanvas.h"
#include "ui/windows/UnitfrmMain.h"
#include "ui/windows/UnitfrmProperty.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// The default mechanism, built from the shipped part files as the main window builds it.

struct TWindowTestMechanism
{
    TScriptedDialogs Scripted;
    TRecordingImage Image{1000, 600};
    TclsAnalyse M;

    TWindowTestMechanism()
    {
        SetDialogs(&Scripted);
        M.SetImage(&Image);
        M.FAppPath = std::string(VARNEL_LIB_DIR) + "/../";
        M.BuildMechanism(Image.Width() / 2.0, Image.Height() / 2.0);
        M.UpdateAndDraw();
        M.StorePositions();
    }
    ~TWindowTestMechanism() { SetDialogs(nullptr); }
    TWindowTestMechanism(const TWindowTestMechanism&) = delete;
    TWindowTestMechanism& operator=(const TWindowTestMechanism&) = delete;
};

// The main window, built and shown at 1100 × 760.
struct TMainWindowFixture : ::testing::Test
{
    TScriptedDialogs Scripted;
    std::unique_ptr<TfrmMain> Main;

    void SetUp() override
    {
        SetDialogs(&Scripted);
        Main = std::make_unique<TfrmMain>();
        Main->resize(1100, 760);
        Main->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Main->FBuilt);
    }
    void TearDown() override
    {
        Main->FClosing = true;
        Main.reset();
        SetDialogs(nullptr);
    }
};

// The property window over the default mechanism, counting how often it applies its values.
struct TPropertyWindowFixture : ::testing::Test
{
    TWindowTestMechanism Mechanism;
    TScriptedDialogs& Scripted = Mechanism.Scripted;
    TRecordingImage& Image = Mechanism.Image;
    TclsAnalyse& M = Mechanism.M;
    TfrmProperty W;
    int Applied = 0;

    void SetUp() override
    {
        W.OnApplied = [this] { ++Applied; };
        W.SetAnalyse(&M);
    }
    std::string Cell(int Row) const { return W.FGrid.Cells(1, Row); }
};
