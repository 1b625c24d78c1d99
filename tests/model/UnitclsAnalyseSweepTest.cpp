// The mechanism's motion-parameter sweep: the step count, its limit, and rows that are the solver's own
// values at accumulated crank angles.
#include "AnalyseFixture.h"

#include "platform/UnitErrors.h"

TEST(AnalyseSweep, StepsAreRoundedHalvesToEvenAndAZeroStepRaises)
{
    EXPECT_EQ(TclsAnalyse::TableSteps(0, 360, 1), 360);
    EXPECT_EQ(TclsAnalyse::TableSteps(0, 5, 2), 2); // 2.5 → 2
    EXPECT_EQ(TclsAnalyse::TableSteps(0, 7, 2), 4); // 3.5 → 4
    EXPECT_EQ(TclsAnalyse::TableSteps(10, 0, 1), -10);
    EXPECT_THROW(TclsAnalyse::TableSteps(0, 360, 0), EZeroDivide);
}

TEST_F(AnalyseFixture, MotionTableRowsAreTheSolversValuesAtAccumulatedAngles)
{
    const std::vector<TMotionRow> Rows = M.MotionTable(0.1, 0.1, 30);
    ASSERT_EQ(Rows.size(), 31u);
    TclsVarnelCal Cal = M.FCal; // loaded from the geometry by the sweep
    double Phi = 0.1;
    for (const TMotionRow& R : Rows)
    {
        EXPECT_EQ(R.Phi1, Phi);
        Cal.FPhi1 = Phi;
        Cal.Calculate();
        EXPECT_EQ(R.Phi2, Cal.FPhi2);
        EXPECT_EQ(R.Omega3, Cal.FOmega3);
        EXPECT_EQ(R.Alpha2, Cal.FAlpha2);
        EXPECT_EQ(R.Valid, !Cal.NoPosition());
        Phi += 0.1;
    }
    EXPECT_TRUE(M.MotionTable(0, 1, -1).empty());
    EXPECT_EQ(M.MotionTable(0, 1, TclsAnalyse::MaxTableSteps).size(), 50001u);
    EXPECT_THROW(M.MotionTable(0, 1, TclsAnalyse::MaxTableSteps + 1), EVarnelError);
}

TEST_F(AnalyseFixture, MotionTableMarksPositionsThatCannotBeAssembled)
{
    // A crank of 250 with the default 260, 280, 400 cannot pass the frame line.
    M.PP[0].SetScale(2.5);
    const std::vector<TMotionRow> Rows = M.MotionTable(0, 10, 36);
    int Valid = 0;
    for (const TMotionRow& R : Rows)
    {
        Valid += R.Valid;
        if (!R.Valid)
        {
            EXPECT_TRUE(R.Phi2 == 0 && R.Phi3 == 0 && R.Omega2 == 0 && R.Omega3 == 0 && R.Alpha2 == 0 &&
                        R.Alpha3 == 0);
        }
    }
    EXPECT_GT(Valid, 0);
    EXPECT_LT(Valid, 37);
}
