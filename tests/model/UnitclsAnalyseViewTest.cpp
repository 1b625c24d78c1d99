// The mechanism's record of unsaved changes, its fit to the canvas and zoom about a point, and the
// direction the animation starts in.
#include "AnalyseFixture.h"

#include "../TestFiles.h"
#include "platform/UnitStringGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>

TEST_F(AnalyseFixture, ChangesAreRecordedAndTheViewIsNoChange)
{
    int Told = 0;
    M.OnModifiedChanged = [&] { ++Told; };
    EXPECT_FALSE(M.FModified);
    // The view and the animation.
    M.ZoomIn();
    M.ZoomAbout(false, 300, 200);
    M.FitToView(1e9);
    M.StorePositions();
    M.Pan(0, 0, 25, -10);
    M.SetRunning(true);
    M.UpdateAndDraw();
    M.SetRunning(false);
    EXPECT_FALSE(M.FModified);
    EXPECT_EQ(Told, 0);

    // Each edit of the mechanism.
    struct
    {
        const char* Name;
        std::function<void()> Edit;
    } const Edits[] = {
        {"support A",
         [&]
         {
             M.FSelIndex = 3;
             M.DragSupport(0, 0, 5, 5);
         }},
        {"support D by its point",
         [&]
         {
             M.FSelIndex = 4;
             M.DragKeyPoint(M.PP[4].GetX0() + 5, M.PP[4].GetY0(), 0, 0);
         }},
        {"crank end",
         [&]
         {
             M.FSelIndex = 0;
             M.FSelPoint = 1;
             M.DragKeyPoint(M.PP[0].GetPointX(1) + 3, M.PP[0].GetPointY(1), 0, 0);
         }},
        {"joint C",
         [&]
         {
             M.FSelIndex = 1;
             M.FSelPoint = 0;
             M.DragKeyPoint(M.PP[1].GetX0() + 3, M.PP[1].GetY0(), 0, 0);
         }},
        {"coupler point", [&] { M.SetCoupler(M.FCouplerP + 1, M.FCouplerQ, false); }},
    };
    TTempDir Dir;
    for (const auto& E : Edits)
    {
        SCOPED_TRACE(E.Name);
        E.Edit();
        EXPECT_TRUE(M.FModified);
        M.SaveToFile(Dir / "saved.LKX");
        EXPECT_FALSE(M.FModified);
    }
    EXPECT_EQ(Told, 2 * static_cast<int>(std::size(Edits)));
    // The same coupler point again changes nothing.
    M.SetCoupler(M.FCouplerP, M.FCouplerQ, false);
    EXPECT_FALSE(M.FModified);

    // A selection that moves nothing (a bar in mode 2) is no change either.
    M.FSelIndex = 0;
    M.DragSupport(0, 0, 50, 50);
    EXPECT_FALSE(M.FModified);

    // Opened, new and built mechanisms start unchanged.
    M.FSelIndex = 3;
    M.DragSupport(0, 0, 5, 5);
    M.LoadFromFile(Dir / "saved.LKX");
    EXPECT_FALSE(M.FModified);
    M.DragSupport(0, 0, 5, 5);
    M.NewMechanism();
    EXPECT_FALSE(M.FModified);
}

TEST_F(AnalyseFixture, PropertyApplyIsAChangeOnlyWhenAShownValueChanges)
{
    TStringGrid Grid(2, 9);
    M.FillPropertyGrid(Grid);
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    M.ApplyPropertyGrid(Grid);
    EXPECT_FALSE(M.FModified);
    Grid.SetCells(1, 1, "130"); // the same value, typed shorter
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    M.ApplyPropertyGrid(Grid);
    EXPECT_FALSE(M.FModified);
    Grid.SetCells(1, 7, "-20");
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    M.ApplyPropertyGrid(Grid);
    EXPECT_TRUE(M.FModified);
}

TEST_F(AnalyseFixture, FitCentresAndFillsWithinTheZoomLimits)
{
    // On the fixture's canvas the default linkage grows until its taller side fills it but for the margins.
    M.FitToView(1e9);
    double L, B, R, T;
    M.LinkageExtent(L, B, R, T);
    EXPECT_NEAR((L + R) / 2, 500, 1e-6);
    EXPECT_NEAR((B + T) / 2, 300, 1e-6);
    EXPECT_NEAR(std::max((R - L) / 940, (T - B) / 540), 1, 1e-3);
    double Frame = Distance(M.PP[3].GetX0(), M.PP[3].GetY0(), M.PP[4].GetX0(), M.PP[4].GetY0());
    EXPECT_NEAR(Frame / M.FScale, 400, 1e-9);

    // On a large one it stops where the zoom-in button stops: |AD| of 1000 canvas units.
    TRecordingImage Large{3000, 3000};
    M.SetImage(&Large);
    M.FitToView(1e9);
    Frame = Distance(M.PP[3].GetX0(), M.PP[3].GetY0(), M.PP[4].GetX0(), M.PP[4].GetY0());
    EXPECT_NEAR(Frame, TclsAnalyse::MaxZoomInFrame, 1e-6);
    M.LinkageExtent(L, B, R, T);
    EXPECT_NEAR((L + R) / 2, 1500, 1e-6);

    // A shrink-only fit of what fits already only centres; the real lengths never change.
    const double Scale = M.FScale;
    M.FitToView(1);
    EXPECT_NEAR(M.FScale, Scale, 1e-12);
    EXPECT_NEAR(M.PP[0].FLinkScale * 100 / M.FScale, 130, 1e-9);
    EXPECT_NEAR(Frame / M.FScale, 400, 1e-9);

    // A tiny linkage grows only up to the frame the zoom-in button stops at.
    M.SetImage(&Image);
    TStringGrid Grid(2, 9);
    M.FillPropertyGrid(Grid);
    for (int Row : {1, 2, 3, 4})
        Grid.SetCells(1, Row, Row == 1 ? "1" : "2");
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    M.ApplyPropertyGrid(Grid);
    M.SetImage(&Large);
    M.FitToView(1e9);
    EXPECT_NEAR(Distance(M.PP[3].GetX0(), M.PP[3].GetY0(), M.PP[4].GetX0(), M.PP[4].GetY0()),
                TclsAnalyse::MaxZoomInFrame, 1e-6);
    M.SetImage(&Image);
}

TEST_F(AnalyseFixture, ZoomAboutAPointKeepsItInPlace)
{
    const double X = 420, Y = 350;
    // A point fixed to the linkage (the point under (X, Y)) in the crank's frame: its place from A.
    const double AX = M.PP[3].GetX0(), AY = M.PP[3].GetY0();
    EXPECT_TRUE(M.ZoomAbout(true, X, Y));
    EXPECT_NEAR(M.FScale, 1.2, 1e-12);
    // A moved so that (X, Y) − A grew by the zoom's factor.
    EXPECT_NEAR(X - M.PP[3].GetX0(), 1.2 * (X - AX), 1e-9);
    EXPECT_NEAR(Y - M.PP[3].GetY0(), 1.2 * (Y - AY), 1e-9);
    // Refused where the buttons refuse: nothing moves.
    for (int I = 0; I < 10; ++I)
        M.ZoomAbout(false, X, Y);
    const double Stop = M.FScale;
    const double StopAX = M.PP[3].GetX0();
    EXPECT_FALSE(M.ZoomAbout(false, X, Y));
    EXPECT_EQ(M.FScale, Stop);
    EXPECT_EQ(M.PP[3].GetX0(), StopAX);
}

TEST_F(AnalyseFixture, RunStartsInTheDirectionOfOmegaAfterADragOutOfReachAndBack)
{
    Canvas().FCountOnly = true;
    // The crank end dragged where the loop cannot close, then back.
    const double BX = M.PP[0].GetPointX(1), BY = M.PP[0].GetPointY(1);
    M.FSelIndex = 0;
    M.FSelPoint = 1;
    M.DragKeyPoint(M.PP[0].GetX0() - 600, M.PP[0].GetY0(), 0, 0);
    ASSERT_EQ(M.Group21.FOutOfReach, 1);
    M.DragKeyPoint(BX, BY, 0, 0);
    ASSERT_EQ(M.Group21.FOutOfReach, 0);
    for (const double Omega : {20.0, -20.0})
    {
        SCOPED_TRACE(Omega);
        M.FOmega1 = Omega;
        const double Start = M.PP[0].GetAngle();
        M.SetRunning(true);
        for (int I = 0; I < 10; ++I)
            M.UpdateAndDraw();
        M.SetRunning(false);
        EXPECT_NEAR(M.PP[0].GetAngle(),
                    std::fmod(Start + std::copysign(10, Omega) * Pi / 180 + 2 * Pi, 2 * Pi), 1e-9);
    }
}

TEST_F(AnalyseFixture, ARockingCrankStillSwingsBackAndANewRunStartsForward)
{
    // L1 = 250 cannot pass the frame line: the crank swings between its limits.
    Canvas().FCountOnly = true;
    M.PP[0].SetScale(2.5);
    M.UpdateAndDraw();
    M.SetRunning(true);
    ASSERT_GT(M.FMotor.FStep, 0);
    for (int I = 0; I < 400 && M.FMotor.FStep > 0; ++I)
        M.UpdateAndDraw();
    ASSERT_LT(M.FMotor.FStep, 0) << "the swing back at the end of the range";
    M.SetRunning(false);
    M.SetRunning(true);
    EXPECT_GT(M.FMotor.FStep, 0) << "ω1 > 0: a new run starts counter-clockwise";
}

TEST_F(AnalyseFixture, ANegativeOmegaReversesTheAnalysisVelocities)
{
    M.FOmega1 = 20;
    M.LoadCal();
    M.SolveAt(100);
    const TclsVarnelCal Forward = M.FCal;
    M.FOmega1 = -20;
    M.LoadCal();
    M.SolveAt(100);
    EXPECT_NEAR(M.FCal.FOmega2, -Forward.FOmega2, 1e-12);
    EXPECT_NEAR(M.FCal.FOmega3, -Forward.FOmega3, 1e-12);
    // Accelerations go with ω1², whichever way the crank turns.
    EXPECT_NEAR(M.FCal.FAlpha2, Forward.FAlpha2, 1e-9);
    EXPECT_NEAR(M.FCal.FAlpha3, Forward.FAlpha3, 1e-9);
    EXPECT_EQ(M.FCal.FPhi2, Forward.FPhi2);
}
