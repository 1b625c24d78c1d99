// Key points: the local polar form, and rescaling that never accumulates.
#include "model/UnitclsPoint.h"
#include "kinematics/UnitCommonMethod.h"

#include <gtest/gtest.h>

// The cases show the angle running from −π/2 upwards: (−3, −4) gives π + atan(4/3), not a negative
// angle, and the origin gives distance 0 at angle −π/2.
TEST(TclsPoint, SetLocalXYGivesDistanceAndAngle)
{
    struct Case
    {
        double X, Y, Distance, Angle;
    } Cases[] = {{0, 100, 100, HalfPi}, {0, -50, 50, -HalfPi},         {-50, 0, 50, Pi},
                 {0, 0, 0, -HalfPi},    {3, 4, 5, 0.9272952180016122}, {-3, -4, 5, Pi + 0.9272952180016122},
                 {1e-16, 2, 2, HalfPi}};
    for (auto C : Cases)
    {
        TclsPoint P;
        P.SetLocalXY(C.X, C.Y);
        EXPECT_DOUBLE_EQ(P.FDistance, C.Distance) << C.X << "," << C.Y;
        EXPECT_DOUBLE_EQ(P.FAngle, C.Angle) << C.X << "," << C.Y;
    }
}

// (30, 0) turned by π/2 is (0, 30); added to the origin (10, 20) that gives (10, 50).
TEST(TclsPoint, WorldPositionAddsOriginAndRotation)
{
    TclsPoint P;
    P.FX0 = 10;
    P.FY0 = 20;
    P.SetLocalXY(30, 0);
    P.FRotation = HalfPi;
    EXPECT_NEAR(P.GetX(), 10, 1e-12);
    EXPECT_NEAR(P.GetY(), 50, 1e-12);
}

// Each SetScale multiplies the distance held before any scaling, so 2 then 3 gives 300, not 600; a
// scale of 0 or 1e-16 is ignored and the earlier 2 stays.
TEST(TclsPoint, SetScaleIsRelativeToTheUnscaledDistance)
{
    struct Case
    {
        double First, Second, Distance, PointScale;
    } Cases[] = {{2.6, 2.6, 260, 2.6}, {2, 3, 300, 3}, {2.6, 1, 100, 1}, {2, 0, 200, 2}, {2, 1e-16, 200, 2}};
    for (auto C : Cases)
    {
        TclsPoint P;
        P.FDistance = 100;
        P.SetScale(C.First);
        P.SetScale(C.Second);
        EXPECT_NEAR(P.FDistance, C.Distance, 1e-9) << C.First << " then " << C.Second;
        EXPECT_DOUBLE_EQ(P.FPointScale, C.PointScale) << C.First << " then " << C.Second;
    }
}

// ScaleBy makes the scaled distance the new unscaled one.
TEST(TclsPoint, ScaleByResetsThePointScale)
{
    TclsPoint P;
    P.FDistance = 100;
    P.SetScale(3);
    P.ScaleBy(2);
    EXPECT_DOUBLE_EQ(P.FDistance, 600);
    EXPECT_DOUBLE_EQ(P.FPointScale, 1);
    P.SetScale(2);
    EXPECT_DOUBLE_EQ(P.FDistance, 1200);
    // A factor of 0 is ignored: 1200 and the point scale 2 both stay.
    P.ScaleBy(0);
    EXPECT_DOUBLE_EQ(P.FDistance, 1200);
    EXPECT_DOUBLE_EQ(P.FPointScale, 2);
}
