// The coupler point: its velocity and acceleration against finite differences of its own path, and a
// classic straight-line linkage whose point runs along a near-straight line.
#include "kinematics/UnitCouplerPoint.h"
#include "../TestSolver.h"
#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
TclsVarnelCal Solver(double L1, double L2, double L3, double L4, double Phi4, int Side, double Omega1)
{
    return LoadedSolver(L1, L2, L3, L4, Phi4, Omega1, Side);
}

std::optional<TCouplerState> At(TclsVarnelCal Cal, double Phi1Deg, double P, double Q)
{
    Cal.FPhi1 = Phi1Deg;
    Cal.Calculate();
    return CouplerPoint(Cal, P, Q);
}
} // namespace

// On random crank-rockers, both sides, E's velocity is ω1 · dE/dφ1 and its acceleration ω1² · d²E/dφ1²
// (the crank turning at constant speed), taken by central differences of E's own positions.
TEST(CouplerPoint, VelocityAndAccelerationAreTheDerivativesOfThePath)
{
    std::mt19937_64 Random(20261216);
    std::uniform_real_distribution<double> Unit(0, 1);
    int Checked = 0;
    for (int Trial = 0; Trial < 300; ++Trial)
    {
        const double L1 = 20 + 60 * Unit(Random), L2 = 150 + 150 * Unit(Random),
                     L3 = 150 + 150 * Unit(Random), L4 = 150 + 150 * Unit(Random);
        const double Phi4 = 2 * Pi * Unit(Random), Omega1 = -30 + 60 * Unit(Random);
        const double P = -200 + 400 * Unit(Random), Q = -200 + 400 * Unit(Random);
        const int Side = Trial % 2;
        const double Phi1 = 360 * Unit(Random);
        const TclsVarnelCal Cal = Solver(L1, L2, L3, L4, Phi4, Side, Omega1);
        const auto E = At(Cal, Phi1, P, Q);
        // A step of 1e-3 degrees, about 1.7e-5 radians.
        const double H = 1e-3, HRad = H * Pi / 180;
        const auto Before = At(Cal, Phi1 - H, P, Q), After = At(Cal, Phi1 + H, P, Q);
        if (!E || !Before || !After)
            continue;
        ++Checked;
        const double Size = std::hypot(E->X, E->Y) + L1 + L2 + std::hypot(P, Q);
        const double VX = Omega1 * (After->X - Before->X) / (2 * HRad);
        const double VY = Omega1 * (After->Y - Before->Y) / (2 * HRad);
        const double AX = Omega1 * Omega1 * (After->X - 2 * E->X + Before->X) / (HRad * HRad);
        const double AY = Omega1 * Omega1 * (After->Y - 2 * E->Y + Before->Y) / (HRad * HRad);
        const double VScale = std::abs(Omega1) * Size, AScale = Omega1 * Omega1 * Size;
        EXPECT_NEAR(E->VX, VX, 1e-6 * VScale) << Trial;
        EXPECT_NEAR(E->VY, VY, 1e-6 * VScale) << Trial;
        EXPECT_NEAR(E->AX, AX, 2e-3 * AScale) << Trial;
        EXPECT_NEAR(E->AY, AY, 2e-3 * AScale) << Trial;
    }
    EXPECT_GT(Checked, 200);
}

// E with P = 0, Q = 0 is B, and with P = L2, Q = 0 it is C; where the loop cannot close there is none.
TEST(CouplerPoint, EndsOfTheCouplerAndNoPosition)
{
    const TclsVarnelCal Cal = Solver(130, 260, 280, 400, 0, 0, 20);
    const auto B = At(Cal, 60, 0, 0), C = At(Cal, 60, 260, 0);
    ASSERT_TRUE(B && C);
    EXPECT_NEAR(B->X, 65, 1e-12);
    EXPECT_NEAR(B->Y, 130 * std::sin(Pi / 3), 1e-12);
    // C of the default linkage at 60°, side 0 (the canvas shows it at (482.94…, 554.36…) with A at (200,
    // 300)).
    EXPECT_NEAR(C->X, 282.944712171743, 1e-9);
    EXPECT_NEAR(C->Y, 254.358132544339, 1e-9);
    EXPECT_FALSE(At(Solver(10, 10, 10, 400, 0, 0, 20), 60, 5, 5));
}

// Hoekens' straight-line linkage (crank 1, coupler 2.5, rocker 2.5, frame 2, the point on the coupler's
// line 5 from B; Norton, Design of Machinery, section 3.8, from Hrones and Nelson's atlas of coupler
// curves): over the third of the turn where the crank points away from the rocker's pivot, the point runs
// along a line parallel to the frame, twice the frame's length from it, within a few thousandths of its
// travel.
TEST(CouplerPoint, HoekensLinkageDrawsANearStraightLine)
{
    const TclsVarnelCal Cal = Solver(1, 2.5, 2.5, 2, 0, 0, 1);
    double MinX = 1e9, MaxX = -1e9, MinY = 1e9, MaxY = -1e9;
    for (double Phi1 = 120; Phi1 <= 240; Phi1 += 1)
    {
        const auto E = At(Cal, Phi1, 5, 0);
        ASSERT_TRUE(E) << Phi1;
        MinX = std::min(MinX, E->X);
        MaxX = std::max(MaxX, E->X);
        MinY = std::min(MinY, E->Y);
        MaxY = std::max(MaxY, E->Y);
    }
    EXPECT_GT(MaxX - MinX, 2.7);
    EXPECT_NEAR(MinY, 4, 1e-3);
    EXPECT_LT(MaxY - MinY, 0.004 * (MaxX - MinX));
}
