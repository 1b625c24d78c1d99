// The crank driver: steps, reversals, speed changes and the swinging bounds.
#include "model/UnitclsMotor.h"
#include "kinematics/UnitCommonMethod.h"
#include "model/UnitclsPole.h"

#include <gtest/gtest.h>

namespace
{
struct MotorFixture : ::testing::Test
{
    TclsPole Crank;
    TclsMotor Motor;
    void SetUp() override
    {
        Crank.CreatePoints(2);
        Crank.FPointCount = 2;
        Crank.FPoints[1].FDistance = 100;
        // The mechanism's set-up: one degree per tick, full rotation.
        Motor.SetLink(&Crank);
        Motor.SetAngle(0);
        Motor.FStep = Pi / 180;
        Motor.SetMinAngle(0);
    }
};
} // namespace

TEST_F(MotorFixture, FullTurnWithoutWrap)
{
    EXPECT_FALSE(Motor.FLimited);
    for (int I = 0; I < 360; ++I)
        Motor.Step();
    EXPECT_NEAR(Motor.FCrankAngle, TwoPi, 1e-12);
    Motor.Step();
    EXPECT_GT(Motor.FCrankAngle, TwoPi);
    EXPECT_NEAR(Crank.FPoints[1].FRotation, Motor.FCrankAngle, 0);
}

TEST_F(MotorFixture, ReversalAndSpeed)
{
    Motor.SetReverse(true);
    Motor.Step();
    EXPECT_NEAR(Motor.FCrankAngle, -Pi / 180, 1e-15);
    EXPECT_FALSE(Motor.FReverse);
    Motor.SetReverse(true);
    Motor.Step(); // a pending reversal of a negative step makes it positive again
    EXPECT_NEAR(Motor.FCrankAngle, 0, 1e-15);
    EXPECT_GT(Motor.FStep, 0);

    Motor.FStep *= 2;
    Motor.FStep *= 2;
    EXPECT_NEAR(Motor.FStep, 4 * Pi / 180, 1e-15);
    Motor.FStep /= 2;
    Motor.FStep /= 2;
    Motor.FStep /= 2;
    EXPECT_NEAR(Motor.FStep, 0.5 * Pi / 180, 1e-15);
}

TEST_F(MotorFixture, SwingingBetweenBounds)
{
    Motor.SetMinAngle(0.001);
    EXPECT_TRUE(Motor.FLimited);
    Motor.SetMinAngle(0.0001); // short of a full turn by less than the threshold
    EXPECT_FALSE(Motor.FLimited);

    Motor.SetMinAngle(1.0);
    Motor.SetAngle(1.005);
    Motor.FStep = -0.01;
    Motor.Step(); // below the lower bound: clamped, turned upwards, and the crank follows
    EXPECT_EQ(Motor.FCrankAngle, 1.0);
    EXPECT_GT(Motor.FStep, 0);
    EXPECT_EQ(Crank.FPoints[1].FRotation, 1.0);

    Motor.SetAngle(Motor.FMaxAngle - 0.005);
    Motor.Step();
    EXPECT_EQ(Motor.FCrankAngle, Motor.FMaxAngle);
    EXPECT_LT(Motor.FStep, 0);
    EXPECT_EQ(Crank.FPoints[1].FRotation, Motor.FMaxAngle);
}

TEST_F(MotorFixture, DirectionFollowsTheSignAskedForAndDropsAPendingReversal)
{
    Motor.FStep = 4 * Pi / 180;
    Motor.SetReverse(true);
    Motor.SetDirection(true);
    EXPECT_FALSE(Motor.FReverse);
    Motor.Step();
    EXPECT_NEAR(Motor.FCrankAngle, -4 * Pi / 180, 1e-15);
    Motor.SetDirection(true); // already clockwise: stays so, at its speed
    EXPECT_NEAR(Motor.FStep, -4 * Pi / 180, 1e-15);
    Motor.SetDirection(false);
    EXPECT_NEAR(Motor.FStep, 4 * Pi / 180, 1e-15);
}
