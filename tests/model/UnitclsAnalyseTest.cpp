// The mechanism's first build, its redraw with grid and rulers, and the animation controls.
#include "AnalyseFixture.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"

#include <cmath>

TEST_F(AnalyseFixture, FirstBuildPlacesTheDefaultLinkage)
{
    EXPECT_TRUE(Messages.FShown.empty());
    const TProperty& P = M.FProperty;
    EXPECT_EQ(P.L1, "130.000");
    EXPECT_EQ(P.Phi1, "60.000");
    EXPECT_EQ(P.L2, "260.000");
    EXPECT_EQ(P.L3, "280.000");
    EXPECT_EQ(P.L4, "400.000");
    EXPECT_EQ(P.Phi4, "0.000");
    EXPECT_EQ(P.Omega1, "20.000");
    EXPECT_EQ(P.Side, 0);
    EXPECT_NEAR(M.PP[0].GetPointX(1), 265, 1e-9);
    EXPECT_NEAR(M.PP[0].GetPointY(1), 412.583, 1e-3);
    EXPECT_NEAR(M.PP[1].GetX0(), 482.945, 1e-3);
    EXPECT_NEAR(M.PP[1].GetY0(), 554.358, 1e-3);
    // Both bars of the group reach their outer joints.
    EXPECT_NEAR(M.PP[1].GetPointX(1), 265, 1e-9);
    EXPECT_NEAR(M.PP[2].GetPointX(1), 600, 1e-9);
    EXPECT_NEAR(M.PP[2].GetPointY(1), 300, 1e-9);
    EXPECT_EQ(M.FStored[0].X1, M.PP[0].GetPointX(1));
    EXPECT_EQ(M.FStored[4].X0, 600);
}

TEST_F(AnalyseFixture, GridCountsFollowTheScale)
{
    M.DrawGrid(1.0);
    EXPECT_EQ(M.FGridCountX, 20);
    EXPECT_EQ(M.FGridCountY, 12);
    M.DrawGrid(1.2);
    EXPECT_EQ(M.FGridCountX, 17);
    EXPECT_EQ(M.FGridCountY, 10);

    Canvas().Clear();
    M.DrawGrid(1.0);
    int Vertical = 0, Horizontal = 0;
    for (const auto& R : Canvas().OfKind(TCanvasOp::LineTo))
    {
        EXPECT_EQ(R.PenColor, RGB(200, 200, 200));
        (R.Coords[0] == R.Coords[2] ? Vertical : Horizontal)++;
    }
    EXPECT_EQ(Vertical, 21);
    EXPECT_EQ(Horizontal, 13);
}

TEST(AnalyseGrid, TallCanvasGetsLinesToItsTop)
{
    TRecordingImage Tall(300, 900);
    TclsAnalyse M;
    M.SetImage(&Tall);
    M.DrawGrid(1.0);
    EXPECT_EQ(M.FGridCountY, 18);
    int TopRow = 1 << 30;
    for (const auto& R : Tall.FCanvas.OfKind(TCanvasOp::LineTo))
        if (R.Coords[1] == R.Coords[3])
            TopRow = std::min(TopRow, R.Coords[1]);
    EXPECT_EQ(TopRow, 0);
}

TEST_F(AnalyseFixture, LeftRulerStopsFiftyPixelsBelowTheTop)
{
    Canvas().Clear();
    M.UpdateAndDraw();
    std::vector<std::pair<int, int>> LeftLabels, TopLabels;
    for (const auto& R : Canvas().OfKind(TCanvasOp::TextOut))
        (R.Coords[0] == 15 && R.Coords[1] != 15 ? LeftLabels : TopLabels)
            .push_back({std::stoi(R.Text), R.Coords[1]});
    ASSERT_FALSE(LeftLabels.empty());
    EXPECT_EQ(LeftLabels.back().first, 500);
    EXPECT_EQ(LeftLabels.back().second, 100);
    EXPECT_EQ(TopLabels.back().first, 1000);
}

TEST_F(AnalyseFixture, RulerLabelsNeverOverlapAndEveryGridLineKeepsItsTick)
{
    for (const double Scale : {0.2, 0.4, 0.6, 1.0, 2.6})
    {
        SCOPED_TRACE(Scale);
        Canvas().Clear();
        M.DrawGrid(Scale);
        M.DrawRulers(Scale);
        // Long ticks are 15 pixels: one on each ruler for every grid line.
        int TopTicks = 0, LeftTicks = 0;
        for (const auto& R : Canvas().OfKind(TCanvasOp::LineTo))
        {
            TopTicks += R.Coords[1] == 0 && R.Coords[3] == 15 && R.Coords[0] == R.Coords[2];
            LeftTicks += R.Coords[0] == 0 && R.Coords[2] == 15 && R.Coords[1] == R.Coords[3];
        }
        EXPECT_EQ(TopTicks, M.FGridCountX + 1);
        EXPECT_GT(LeftTicks, 0);

        std::vector<TCanvasRecord> Top, Left;
        for (const auto& R : Canvas().OfKind(TCanvasOp::TextOut))
            (R.Coords[1] == 15 && R.Coords[0] != 15 ? Top : Left).push_back(R);
        ASSERT_GE(Top.size(), 2u);
        ASSERT_GE(Left.size(), 2u);
        for (const auto* Labels : {&Top, &Left})
        {
            // Round values, a whole number of grid lines apart, the same number each time.
            EXPECT_EQ((*Labels)[0].Text, "0");
            const int Step = std::stoi((*Labels)[1].Text);
            for (std::size_t K = 1; K < Labels->size(); ++K)
                EXPECT_EQ(std::stoi((*Labels)[K].Text), static_cast<int>(K) * Step);
            EXPECT_TRUE(Step == 50 || Step == 100 || Step == 200 || Step % 500 == 0) << Step;
        }
        // Each label's box (8 pixels a character, 16 high) ends before the next begins.
        for (std::size_t K = 1; K < Top.size(); ++K)
            EXPECT_GT(Top[K].Coords[0], Top[K - 1].Coords[0] + 8 * static_cast<int>(Top[K - 1].Text.size()));
        for (std::size_t K = 1; K < Left.size(); ++K)
            EXPECT_GE(Left[K - 1].Coords[1] - Left[K].Coords[1], 16);
        // At the starting zoom every grid line is labelled.
        if (Scale == 1.0)
        {
            EXPECT_EQ(static_cast<int>(Top.size()), M.FGridCountX + 1);
            EXPECT_EQ(std::stoi(Left.back().Text), 500);
        }
    }
}

TEST_F(AnalyseFixture, RedrawOrderAndRunFlag)
{
    Canvas().Clear();
    const double Before = M.PP[0].GetAngle();
    M.UpdateAndDraw();
    EXPECT_EQ(M.PP[0].GetAngle(), Before);
    // The redraw starts by clearing the whole canvas with the white brush.
    const auto& First = Canvas().FRecords.front();
    EXPECT_EQ(First.Kind, TCanvasOp::FillRect);
    EXPECT_EQ(First.Coords, (std::vector<int>{0, 0, 1000, 600}));
    EXPECT_EQ(First.BrushColor, RGB(255, 255, 255));

    M.SetRunning(true);
    M.UpdateAndDraw();
    M.UpdateAndDraw();
    EXPECT_NEAR(M.PP[0].GetAngle(), Before + 2 * Pi / 180, 1e-12);
    // The group follows the crank every time.
    EXPECT_NEAR(M.PP[1].GetPointX(1), M.PP[0].GetPointX(1), 1e-9);
    EXPECT_NEAR(M.PP[1].GetPointY(1), M.PP[0].GetPointY(1), 1e-9);
}

TEST_F(AnalyseFixture, DefaultCrankTurnsFully)
{
    Canvas().FCountOnly = true;
    M.SetRunning(true);
    for (int I = 0; I < 720; ++I)
    {
        M.UpdateAndDraw();
        ASSERT_EQ(M.Group21.FOutOfReach, 0) << I;
    }
    EXPECT_NEAR(M.FMotor.FCrankAngle, Pi / 3 + 4 * Pi, 1e-9);
}

TEST_F(AnalyseFixture, CrankThatCannotTurnSwingsBetweenItsLimits)
{
    // A long crank: L1 = 250 with L2 260, L3 280, L4 400 cannot pass the frame line.
    Canvas().FCountOnly = true;
    M.PP[0].SetScale(2.5);
    M.UpdateAndDraw();
    M.SetRunning(true);
    double Lo = 1e9, Hi = -1e9;
    int Reversals = 0;
    double LastStep = M.FMotor.FStep;
    for (int I = 0; I < 2000; ++I)
    {
        M.UpdateAndDraw();
        Lo = std::min(Lo, M.FMotor.FCrankAngle);
        Hi = std::max(Hi, M.FMotor.FCrankAngle);
        if (M.FMotor.FStep != LastStep)
            ++Reversals;
        LastStep = M.FMotor.FStep;
    }
    EXPECT_GE(Reversals, 4);
    EXPECT_LT(Hi - Lo, TwoPi);
    // Every closable position is drawn closed: the coupler reaches B whenever the group reaches.
    EXPECT_TRUE(M.Group21.FOutOfReach == 0 || M.Group21.FOutOfReach == 1);
}

TEST_F(AnalyseFixture, RunPauseAndBackToStart)
{
    Canvas().FCountOnly = true;
    // Run, then back to start while running: the crank returns to the angle of the run command.
    M.SetRunning(true);
    for (int I = 0; I < 30; ++I)
        M.UpdateAndDraw();
    M.ReturnToStart();
    EXPECT_FALSE(M.FRunning);
    EXPECT_NEAR(M.PP[0].GetAngle(), Pi / 3, 1e-12);

    // Run, pause, back to start: the crank stays where it was paused.
    M.SetRunning(true);
    for (int I = 0; I < 30; ++I)
        M.UpdateAndDraw();
    M.SetRunning(false);
    const double Paused = M.PP[0].GetAngle();
    M.ReturnToStart();
    EXPECT_NEAR(M.PP[0].GetAngle(), Paused, 1e-12);

    M.SpeedUp();
    M.SpeedUp();
    M.SpeedUp();
    EXPECT_NEAR(M.FMotor.FStep, 8 * Pi / 180, 1e-15);
    M.SlowDown();
    EXPECT_NEAR(M.FMotor.FStep, 4 * Pi / 180, 1e-15);
}

TEST_F(AnalyseFixture, SolverLoadsFromTheGeometryInRealUnits)
{
    M.FScale = 1.2;
    M.LoadCal();
    EXPECT_NEAR(M.FCal.FL1, 130 / 1.2, 1e-9);
    EXPECT_NEAR(M.FCal.FL4, 400 / 1.2, 1e-9);
    EXPECT_EQ(M.FCal.FPhi4, 0);
    M.FScale = 0;
    EXPECT_THROW(M.LoadCal(), EZeroDivide);
}

TEST(AnalyseWithoutCanvas, RedrawIsAClearError)
{
    TclsAnalyse M;
    EXPECT_THROW(M.UpdateAndDraw(), EVarnelError);
}
