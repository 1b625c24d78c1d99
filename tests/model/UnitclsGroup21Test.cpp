// Closing the loop at C: the law-of-cosines placement on both sides, unreachable spans and null cases.
#include "model/UnitclsGroup21.h"
#include "kinematics/UnitCommonMethod.h"
#include "model/UnitclsPole.h"
#include "platform/UnitRecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A bar with its pivot at the origin and key point 1 at the given distance along the local x axis.
void MakeBar(TclsPole& Bar, double Length)
{
    Bar.CreatePoints(2);
    Bar.FPointCount = 2;
    Bar.FPoints[1].FDistance = Length;
}

struct GroupFixture : ::testing::Test
{
    TclsPole Coupler, Rocker, Ends;
    TclsGroup21 Group;

    void Setup(double L1, double L2, double BX, double BY, double DX, double DY, int Side)
    {
        MakeBar(Coupler, L1);
        MakeBar(Rocker, L2);
        Ends.CreatePoints(2);
        Ends.FPointCount = 2;
        Ends.FPoints[0].FX0 = BX;
        Ends.FPoints[0].FY0 = BY;
        Ends.FPoints[1].FX0 = DX;
        Ends.FPoints[1].FY0 = DY;
        Group.SetLinks(&Coupler, 0, &Rocker, 0);
        Group.SetEndPoints(Ends, 0, Ends, 1);
        Group.FSide = Side;
    }
};
} // namespace

TEST_F(GroupFixture, EquilateralTriangleOnBothSides)
{
    Setup(10, 10, 0, 0, 10, 0, 0);
    Group.Place();
    EXPECT_EQ(Group.FOutOfReach, 0);
    EXPECT_NEAR(Group.FJointX, 5, 1e-12);
    EXPECT_NEAR(Group.FJointY, 8.660254037844386, 1e-12);
    EXPECT_NEAR(std::fmod(Group.FAngle1, TwoPi), 4 * Pi / 3, 1e-12);
    EXPECT_NEAR(Group.FAngle2, 5 * Pi / 3, 1e-12);
    // Both bars start at C and reach their outer joints.
    EXPECT_NEAR(Coupler.GetPointX(1), 0, 1e-12);
    EXPECT_NEAR(Coupler.GetPointY(1), 0, 1e-12);
    EXPECT_NEAR(Rocker.GetPointX(1), 10, 1e-12);
    EXPECT_NEAR(Rocker.GetPointY(1), 0, 1e-12);
    EXPECT_NEAR(Rocker.GetX0(), 5, 1e-12);

    Group.FSide = 1;
    Group.Place();
    EXPECT_NEAR(Group.FJointX, 5, 1e-12);
    EXPECT_NEAR(Group.FJointY, -8.660254037844386, 1e-12);
    EXPECT_NEAR(Coupler.GetPointX(1), 0, 1e-12);
    EXPECT_NEAR(Rocker.GetPointY(1), 0, 1e-12);
}

TEST_F(GroupFixture, SideZeroIsLeftOfBToD)
{
    // D left of B: side 0 must put C below the line (to the left of the direction B→D).
    Setup(10, 10, 10, 0, 0, 0, 0);
    Group.Solve();
    EXPECT_NEAR(Group.FJointY, -8.660254037844386, 1e-12);
}

TEST_F(GroupFixture, OutOfReachStretchesAlongBD)
{
    Setup(10, 10, 0, 0, 30, 0, 0);
    Group.Place();
    EXPECT_EQ(Group.FOutOfReach, 1);
    EXPECT_NEAR(Group.FJointX, 10, 1e-12);
    EXPECT_NEAR(Group.FJointY, 0, 1e-12);
    // The next reachable solve clears the flag.
    Setup(10, 10, 0, 0, 10, 0, 0);
    Group.Solve();
    EXPECT_EQ(Group.FOutOfReach, 0);
}

TEST_F(GroupFixture, NullLengthAndCoincidentEnds)
{
    Setup(0, 10, 0, 0, 10, 0, 0);
    Group.Solve(); // c = 0, f = π/2; a zero coupler puts C on B
    EXPECT_NEAR(Group.FJointX, 0, 1e-12);
    EXPECT_NEAR(Group.FJointY, 0, 1e-12);

    Setup(10, 10, 5, 5, 5, 5, 0);
    Group.Solve(); // span 0: c = 0, g = −π/2, so C lies at B + 10·(cos 0, sin 0)
    EXPECT_EQ(Group.FSpan, 0);
    EXPECT_EQ(Group.FOutOfReach, 0);
    EXPECT_NEAR(Group.FJointX, 15, 1e-12);
    EXPECT_NEAR(Group.FJointY, 5, 1e-12);
    EXPECT_TRUE(std::isfinite(Group.FAngle2));
}

// Supports on one spot and a group that cannot reach: C is stretched onto D itself, and the rocker's
// direction must not follow the rounding of B (a saved and reopened file moved it by 27°).
TEST_F(GroupFixture, AGroupStretchedOntoItsPivotPointsTheRockerAlongBD)
{
    const double B[] = {106.03073792140916, 165.79798566743313};
    const double G = AngleOfVector(200 - B[1], 200 - B[0]);
    for (const double Nudge : {0.0, 1e-13, -1e-13, 3e-13})
    {
        Setup(100, 290, B[0] + Nudge, B[1] - Nudge, 200, 200, 0);
        Group.Place();
        EXPECT_EQ(Group.FOutOfReach, 1);
        EXPECT_NEAR(Group.FAngle2, G, 1e-9) << Nudge;
        EXPECT_NEAR(Rocker.GetPointX(1), 200 + 290 * std::cos(G), 1e-6) << Nudge;
        EXPECT_NEAR(Rocker.GetPointY(1), 200 + 290 * std::sin(G), 1e-6) << Nudge;
    }
}

TEST_F(GroupFixture, UnknownSideKeepsTheLastJoint)
{
    Setup(10, 10, 0, 0, 10, 0, 0);
    Group.Solve();
    const double X = Group.FJointX, Y = Group.FJointY;
    Group.FSide = 2;
    Setup(10, 10, 0, 0, 12, 0, 2);
    Group.Solve();
    EXPECT_EQ(Group.FJointX, X);
    EXPECT_EQ(Group.FJointY, Y);
    EXPECT_NEAR(Group.FAngle2, AngleOfLine(X, Y, 12, 0), 1e-15);
}

TEST_F(GroupFixture, UpdateDrawsBothBars)
{
    Setup(10, 10, 0, 0, 10, 0, 0);
    TRecordingImage Image(200, 100);
    Group.SetImage(&Image);
    Group.Update();
    EXPECT_EQ(Coupler.FImage, &Image);
    EXPECT_EQ(Rocker.FImage, &Image);
    EXPECT_GT(Image.FCanvas.TotalCount(), 0);
}
