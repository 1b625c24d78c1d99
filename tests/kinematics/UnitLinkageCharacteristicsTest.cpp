// The linkage's characteristics: textbook and hand-derived linkages of every kind, the change point, a
// crank that only swings, the names, the refused inputs, and the closed forms against the solver swept
// densely over random linkages.
#include "kinematics/UnitLinkageCharacteristics.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

double AcosDeg(double Cos)
{
    return std::acos(Cos) * 180 / Pi;
}

// The difference of two directions in degrees, within (−180, 180].
double DirectionDiff(double A, double B)
{
    return std::remainder(A - B, 360.0);
}

// The solver at one crank angle, degrees, with the frame angle in degrees.
TclsVarnelCal SolverAt(double L1, double L2, double L3, double L4, double Phi4Deg, int Side, double Phi1)
{
    TclsVarnelCal Cal;
    Cal.FL1 = L1;
    Cal.FL2 = L2;
    Cal.FL3 = L3;
    Cal.FL4 = L4;
    Cal.FPhi4 = Phi4Deg * Pi / 180;
    Cal.FSide = Side;
    Cal.FPhi1 = Phi1;
    Cal.Calculate();
    return Cal;
}

// The transmission angle of a solved position from its joints: the angle μ at C between CB and CD,
// folded to 0..90°.
double GammaOf(const TclsVarnelCal& Cal)
{
    const double P1 = Cal.FPhi1 * Pi / 180;
    const double Bx = Cal.FL1 * std::cos(P1), By = Cal.FL1 * std::sin(P1);
    const double Dx = Cal.FL4 * std::cos(Cal.FPhi4), Dy = Cal.FL4 * std::sin(Cal.FPhi4);
    const double Cx = Dx + Cal.FL3 * std::cos(Cal.FPhi3), Cy = Dy + Cal.FL3 * std::sin(Cal.FPhi3);
    const double Ux = Bx - Cx, Uy = By - Cy, Vx = Dx - Cx, Vy = Dy - Cy;
    const double Mu = std::atan2(std::fabs(Ux * Vy - Uy * Vx), Ux * Vx + Uy * Vy) * 180 / Pi;
    return std::min(Mu, 180 - Mu);
}

} // namespace

// Crank-rockers whose values are known in closed form. ψ is the angle C1·D·C2 and θ the angle C1·A·C2 of
// the triangles A, D, C with |AC| = L1 + L2 and L2 − L1 (law of cosines); γmin is the smaller of μ at
// |BD| = L4 − L1 and 180° − μ at |BD| = L4 + L1.
TEST(LinkageCharacteristics, CrankRockersOfKnownValues)
{
    struct Case
    {
        const char* Name;
        double L1, L2, L3, L4;
        double Limit1Phi1, Limit1Phi3, Limit2Phi1, Limit2Phi3, Psi, Theta, GammaMin, GammaMinAt;
        double BookPsi, BookTheta, BookGammaMin; // rounded to 0.1°, 0 where no book gives them
    } Cases[] = {
        // 孙桓, 陈作模, 葛文杰《机械原理》(高等教育出版社) exercise on the hinged four-bar with
        // lAB = 28, lBC = 52, lCD = 50, lAD = 72 mm and AD the frame, whose answers read θ ≈ 18.6°,
        // ψ ≈ 70.6°, γmin ≈ 22.7°. Exercise and answers are quoted from memory, not checked against a
        // copy of the book (none was at hand); the exact values below are derived by hand and agree
        // with them:
        //   |AC1| = 80: cos ∠DAC1 = 9084/11520, cos ∠ADC1 = 1284/7200;
        //   |AC2| = 24: cos ∠DAC2 = 3260/3456,  cos ∠ADC2 = 7108/7200;
        //   |BD| = 100: cos μ = −4796/5200, γ = 22.73° at φ1 = 180°; |BD| = 44: μ = 51.06°.
        {"孙桓 28 52 50 72", 28, 52, 50, 72, AcosDeg(9084.0 / 11520), 180 - AcosDeg(1284.0 / 7200),
         180 + AcosDeg(3260.0 / 3456), 180 - AcosDeg(7108.0 / 7200),
         AcosDeg(1284.0 / 7200) - AcosDeg(7108.0 / 7200), AcosDeg(9084.0 / 11520) - AcosDeg(3260.0 / 3456),
         AcosDeg(4796.0 / 5200), 180, 70.6, 18.6, 22.7},
        // The program's default linkage, by hand the same way: |AC1| = 390, |AC2| = 130;
        // |BD| = 530: cos μ = −134900/145600; |BD| = 270: μ = 59.9°.
        {"default 130 260 280 400", 130, 260, 280, 400, AcosDeg(233700.0 / 312000),
         180 - AcosDeg(86300.0 / 224000), 180 + AcosDeg(98500.0 / 104000), 180 - AcosDeg(221500.0 / 224000),
         AcosDeg(86300.0 / 224000) - AcosDeg(221500.0 / 224000),
         AcosDeg(233700.0 / 312000) - AcosDeg(98500.0 / 104000), AcosDeg(134900.0 / 145600), 180, 0, 0, 0},
        // A right angle at D when stretched (3, 4, 5): ∠ADC1 = 90°, cos ∠DAC1 = 4/5; folded |AC2| = 3:
        // cos ∠DAC2 = 16/24, cos ∠ADC2 = 16/24; here the folded position lies farther from the frame.
        // |BD| = 3 at φ1 = 0 gives cos μ = 16/24, μ = 48.2°, the least γ; |BD| = 5 at 180° gives μ = 90°.
        {"right angle 1 4 3 4", 1, 4, 3, 4, AcosDeg(0.8), 90, 180 + AcosDeg(16.0 / 24),
         180 - AcosDeg(16.0 / 24), 90 - AcosDeg(16.0 / 24), AcosDeg(16.0 / 24) - AcosDeg(0.8),
         AcosDeg(16.0 / 24), 0, 0, 0, 0},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const TLinkageCharacteristics K = LinkageCharacteristics(C.L1, C.L2, C.L3, C.L4, 0, 0, 60);
        EXPECT_EQ(K.Kind, TLinkageKind::CrankRocker);
        EXPECT_TRUE(K.Grashof);
        EXPECT_FALSE(K.ChangePoint);
        EXPECT_TRUE(K.CrankFullTurn);
        EXPECT_FALSE(K.RockerFullTurn);
        EXPECT_FALSE(K.CrankFrom);
        EXPECT_FALSE(K.CrankTo);
        ASSERT_TRUE(K.Limit1 && K.Limit2 && K.SwingAngle && K.LimitAngle && K.TimeRatio && K.GammaMin);
        EXPECT_NEAR(K.Limit1->Phi1, C.Limit1Phi1, 1e-9);
        EXPECT_NEAR(K.Limit1->Phi3, C.Limit1Phi3, 1e-9);
        EXPECT_NEAR(K.Limit2->Phi1, C.Limit2Phi1, 1e-9);
        EXPECT_NEAR(K.Limit2->Phi3, C.Limit2Phi3, 1e-9);
        EXPECT_NEAR(*K.SwingAngle, C.Psi, 1e-9);
        EXPECT_NEAR(*K.LimitAngle, C.Theta, 1e-9);
        EXPECT_NEAR(*K.TimeRatio, (180 + C.Theta) / (180 - C.Theta), 1e-12);
        EXPECT_NEAR(K.GammaMin->Gamma, C.GammaMin, 1e-9);
        EXPECT_NEAR(K.GammaMin->Phi1, C.GammaMinAt, 1e-9);
        if (C.BookPsi != 0)
        {
            EXPECT_NEAR(*K.SwingAngle, C.BookPsi, 0.05);
            EXPECT_NEAR(*K.LimitAngle, C.BookTheta, 0.05);
            EXPECT_NEAR(K.GammaMin->Gamma, C.BookGammaMin, 0.05);
        }
        // Each of these has |BD|² = L2² + L3² within the turn, so γ reaches 90°.
        ASSERT_TRUE(K.GammaMax);
        EXPECT_NEAR(K.GammaMax->Gamma, 90, 1e-12);
    }
}

// The four inversions of the chain 28, 52, 50, 72 (the exercise above): frame 72 or 52 beside the shortest
// gives a crank-rocker, the shortest as the frame a double-crank, the shortest as the coupler a
// double-rocker. Beyond Grashof every linkage is a double-rocker; the parallelogram is a double-crank.
TEST(LinkageCharacteristics, KindByTheShortestLink)
{
    struct Case
    {
        const char* Name;
        double L1, L2, L3, L4;
        TLinkageKind Kind;
        bool Grashof, ChangePoint, CrankFull, RockerFull;
    } Cases[] = {
        {"frame AD", 28, 52, 50, 72, TLinkageKind::CrankRocker, true, false, true, false},
        {"frame BC: the rocker the shortest", 50, 72, 28, 52, TLinkageKind::CrankRocker, true, false, false,
         true},
        {"frame BC, crank 28", 28, 72, 50, 52, TLinkageKind::CrankRocker, true, false, true, false},
        {"frame AB", 72, 50, 52, 28, TLinkageKind::DoubleCrank, true, false, true, true},
        {"frame CD", 72, 28, 52, 50, TLinkageKind::DoubleRocker, true, false, false, false},
        {"beyond Grashof", 100, 200, 150, 400, TLinkageKind::DoubleRocker, false, false, false, false},
        {"parallelogram", 100, 200, 100, 200, TLinkageKind::DoubleCrank, true, true, true, true},
        {"change-point crank-rocker", 100, 300, 200, 200, TLinkageKind::CrankRocker, true, true, true, false},
        {"kite", 100, 100, 400, 400, TLinkageKind::CrankRocker, true, true, true, false},
        {"rhombus", 300, 300, 300, 300, TLinkageKind::DoubleCrank, true, true, true, true},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const TLinkageCharacteristics K = LinkageCharacteristics(C.L1, C.L2, C.L3, C.L4, 30, 1, 45);
        EXPECT_EQ(K.Kind, C.Kind);
        EXPECT_EQ(K.Grashof, C.Grashof);
        EXPECT_EQ(K.ChangePoint, C.ChangePoint);
        EXPECT_EQ(K.CrankFullTurn, C.CrankFull);
        EXPECT_EQ(K.RockerFullTurn, C.RockerFull);
        EXPECT_TRUE(K.Assembles);
        // Limit positions, ψ, θ and K belong to a crank that turns fully with a rocker that swings.
        const bool Limits = C.CrankFull && !C.RockerFull && C.L1 != C.L2;
        EXPECT_EQ(K.Limit1.has_value(), Limits);
        EXPECT_EQ(K.Limit2.has_value(), Limits);
        EXPECT_EQ(K.SwingAngle.has_value(), Limits);
        EXPECT_EQ(K.LimitAngle.has_value(), Limits);
        EXPECT_EQ(K.TimeRatio.has_value(), Limits);
        EXPECT_EQ(K.CrankFrom.has_value(), !C.CrankFull);
        EXPECT_EQ(K.CrankTo.has_value(), !C.CrankFull);
    }
    EXPECT_STREQ(LinkageKindName(TLinkageKind::CrankRocker), "曲柄摇杆机构");
    EXPECT_STREQ(LinkageKindName(TLinkageKind::DoubleCrank), "双曲柄机构");
    EXPECT_STREQ(LinkageKindName(TLinkageKind::DoubleRocker), "双摇杆机构");
    EXPECT_STREQ(LinkageKindCsvName(TLinkageKind::CrankRocker), "crank-rocker");
    EXPECT_STREQ(LinkageKindCsvName(TLinkageKind::DoubleCrank), "double-crank");
    EXPECT_STREQ(LinkageKindCsvName(TLinkageKind::DoubleRocker), "double-rocker");
}

// 100, 300, 200, 200: 100 + 300 = 200 + 200. At φ1 = φ4 the four joints lie on one line (|BD| = 100 =
// L2 − L3), the flat position: μ = 0 there, and the stretched limit position is flat too (|AC1| = 400 =
// L4 + L3, C1 beyond D on the frame line). The solver passes the whole turn.
TEST(LinkageCharacteristics, ChangePointLinkage)
{
    for (int Side : {0, 1})
    {
        SCOPED_TRACE(Side);
        const TLinkageCharacteristics K = LinkageCharacteristics(100, 300, 200, 200, 90, Side, 10);
        EXPECT_TRUE(K.ChangePoint);
        EXPECT_TRUE(K.CrankFullTurn);
        ASSERT_TRUE(K.GammaMin && K.Limit1 && K.Limit2 && K.SwingAngle && K.LimitAngle);
        EXPECT_EQ(K.GammaMin->Gamma, 0);
        EXPECT_NEAR(K.GammaMin->Phi1, 90, 1e-12);
        EXPECT_NEAR(K.Limit1->Phi1, 90, 1e-12);
        EXPECT_NEAR(K.Limit1->Phi3, 90, 1e-12);
        // Folded: |AC2| = 200, the triangle A, D, C2 equilateral; the crank points away from C2.
        EXPECT_NEAR(K.Limit2->Phi1, Side == 0 ? 330 : 210, 1e-9);
        EXPECT_NEAR(K.Limit2->Phi3, Side == 0 ? 210 : 330, 1e-9);
        EXPECT_NEAR(*K.SwingAngle, 120, 1e-9);
        EXPECT_NEAR(*K.LimitAngle, 60, 1e-9);
        EXPECT_NEAR(*K.TimeRatio, 2, 1e-12);
        for (double Phi1 = 0; Phi1 < 360; Phi1 += 0.5)
            EXPECT_NO_THROW(SolverAt(100, 300, 200, 200, 90, Side, Phi1)) << Phi1;
    }
}

// At a change point's flat position (0.5, 1.5, 1, 2: 0.5 + 2 = 1.5 + 1, all four joints in line at
// φ1 = 180°) the solver takes no position, on either side; the characteristics name that angle only as
// the flat position, never as a limit position, where γ is least, or as a present γ.
TEST(LinkageCharacteristics, FlatPositionOfAChangePointIsNamedAsSuch)
{
    for (int Side : {0, 1})
    {
        SCOPED_TRACE(Side);
        EXPECT_TRUE(SolverAt(0.5, 1.5, 1, 2, 0, Side, 180).NoPosition());
        const TLinkageCharacteristics K = LinkageCharacteristics(0.5, 1.5, 1, 2, 0, Side, 180);
        EXPECT_TRUE(K.ChangePoint);
        EXPECT_EQ(K.FlatPositions, std::vector<double>{180});
        EXPECT_FALSE(K.GammaNow);
        ASSERT_TRUE(K.GammaMin && K.Limit1 && K.Limit2);
        EXPECT_TRUE(K.GammaMin->Flat);
        EXPECT_NEAR(K.GammaMin->Phi1, 180, 1e-12);
        EXPECT_TRUE(K.Limit2->Flat);
        EXPECT_NEAR(K.Limit2->Phi1, 180, 1e-9);
        // The stretched limit position (|AC| = 2) is one the linkage takes.
        EXPECT_FALSE(K.Limit1->Flat);
        EXPECT_FALSE(SolverAt(0.5, 1.5, 1, 2, 0, Side, K.Limit1->Phi1 + 1e-6).NoPosition());
        // Away from it everything is as before.
        const TLinkageCharacteristics At90 = LinkageCharacteristics(0.5, 1.5, 1, 2, 0, Side, 90);
        EXPECT_TRUE(At90.GammaNow);
    }
    // A linkage that is no change point has no flat position, and nothing is named so.
    const TLinkageCharacteristics Plain = LinkageCharacteristics(130, 260, 280, 400, 0, 0, 60);
    EXPECT_TRUE(Plain.FlatPositions.empty());
    EXPECT_FALSE(Plain.GammaMin->Flat || Plain.Limit1->Flat || Plain.Limit2->Flat);
    // A parallelogram has two: crank along the frame both ways.
    EXPECT_EQ(LinkageCharacteristics(100, 300, 100, 300, 0, 0, 60).FlatPositions,
              (std::vector<double>{0, 180}));
}

// One tolerance, 1E-10 of the longest link, for Grashof's condition and the change point: lengths that
// are a change point only to the rounding of a computation are called one; lengths 1E-9 away are not.
TEST(LinkageCharacteristics, ChangePointToTheRoundingOfAComputation)
{
    const struct
    {
        double L1, L2, L3, L4;
        bool ChangePoint, Grashof;
    } Cases[] = {
        {0.5, 1.5, 1, 2, true, true},
        {0.5, 1.5 * (1 - 1e-13), 1, 2, true, true},
        {0.5, 1.5, 1, 2 * (1 + 1e-13), true, true},
        // A file's scale times 100 read back, and a design's computed length.
        {0.1 * 3 * 100, 0.7 * 100, 0.4 * 100, 0.6 * 100, true, true},
        {130, 260, 270, 400 * (1 + 3e-14), true, true},
        {130, 260, 270, 400 * (1 + 1e-9), false, false},
        {130, 260, 270, 400 * (1 - 1e-9), false, true},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.L1 << " " << C.L2 << " " << C.L3 << " " << C.L4);
        for (const double Scale : {1.0, 1e-66, 1e150})
        {
            const TLinkageCharacteristics K =
                LinkageCharacteristics(C.L1 * Scale, C.L2 * Scale, C.L3 * Scale, C.L4 * Scale, 0, 0, 60);
            EXPECT_EQ(K.ChangePoint, C.ChangePoint) << Scale;
            EXPECT_EQ(K.Grashof, C.Grashof) << Scale;
        }
    }
}

// A crank that only swings: one arc of crank angles, or two mirror-image arcs of which the crank's own
// is given, the transmission angle 0 at the ends, where coupler and rocker lie in line.
TEST(LinkageCharacteristics, CrankThatDoesNotTurnFully)
{
    // 100, 200, 150, 400 beyond Grashof: the loop opens where |BD| > 350, cos u = 47500/80000 at the
    // ends, the frame at 20°.
    const double A = AcosDeg(47500.0 / 80000);
    const TLinkageCharacteristics One = LinkageCharacteristics(100, 200, 150, 400, 20, 0, 0);
    ASSERT_TRUE(One.CrankFrom && One.CrankTo && One.GammaMin && One.GammaMax);
    EXPECT_NEAR(*One.CrankFrom, 360 + 20 - A, 1e-9);
    EXPECT_NEAR(*One.CrankTo, 20 + A, 1e-9);
    EXPECT_EQ(One.GammaMin->Gamma, 0);
    // |BD| from 300 at u = 0 to 350: μ from cos μ = −27500/60000 on, beyond 90°.
    EXPECT_NEAR(One.GammaMax->Gamma, 180 - AcosDeg(-27500.0 / 60000), 1e-9);
    EXPECT_NEAR(One.GammaMax->Phi1, 20, 1e-9);
    EXPECT_FALSE(One.Limit1);

    // 200, 100, 300, 350: the coupler the shortest, |BD| must stay within 200..400 of its range
    // 150..550, so the loop closes on u in [b, a] and [−a, −b]: cos a = 2500/140000, cos b = 122500/140000.
    const double Ua = AcosDeg(2500.0 / 140000), Ub = AcosDeg(122500.0 / 140000);
    for (double Now : {60.0, 300.0, 0.0})
    {
        SCOPED_TRACE(Now);
        const TLinkageCharacteristics Two = LinkageCharacteristics(200, 100, 300, 350, 0, 1, Now);
        EXPECT_EQ(Two.Kind, TLinkageKind::DoubleRocker);
        ASSERT_TRUE(Two.CrankFrom && Two.CrankTo && Two.GammaMin && Two.GammaMax);
        // On the lower arc at 300°; at 0°, where the loop does not close, the upper one.
        const bool Upper = Now != 300;
        EXPECT_NEAR(*Two.CrankFrom, Upper ? Ub : 360 - Ua, 1e-9);
        EXPECT_NEAR(*Two.CrankTo, Upper ? Ua : 360 - Ub, 1e-9);
        EXPECT_EQ(Two.GammaMin->Gamma, 0);
        EXPECT_EQ(Two.GammaMax->Gamma, 90);
        // γ = 90° where |BD|² = 100² + 300², on the crank's own arc.
        const double U90 = AcosDeg((200.0 * 200 + 350 * 350 - 100 * 100 - 300 * 300) / (2 * 200 * 350));
        EXPECT_NEAR(Two.GammaMax->Phi1, Upper ? U90 : 360 - U90, 1e-9);
        EXPECT_EQ(Two.GammaNow.has_value(), Now != 0);
    }
}

TEST(LinkageCharacteristics, LinkageThatNeverClosesHasOnlyItsKind)
{
    const TLinkageCharacteristics K = LinkageCharacteristics(1000, 100, 100, 400, 0, 0, 60);
    EXPECT_FALSE(K.Assembles);
    EXPECT_EQ(K.Kind, TLinkageKind::DoubleRocker);
    EXPECT_FALSE(K.Grashof);
    EXPECT_FALSE(K.CrankFrom || K.GammaMin || K.GammaMax || K.GammaNow || K.Limit1);
}

TEST(LinkageCharacteristics, RefusedInputs)
{
    const double Inf = std::numeric_limits<double>::infinity(), NaN = std::nan("");
    struct Case
    {
        double L1, L2, L3, L4, Phi4;
        int Side;
        double Phi1;
    } Cases[] = {
        {0, 260, 280, 400, 0, 0, 60},      {130, -260, 280, 400, 0, 0, 60},
        {130, 260, NaN, 400, 0, 0, 60},    {130, 260, 280, Inf, 0, 0, 60},
        {130, 260, 280, 400, NaN, 0, 60},  {130, 260, 280, 400, 0, 2, 60},
        {130, 260, 280, 400, 0, -1, 60},   {130, 260, 280, 400, 0, 0, Inf},
        {130, 260, 280, 400, 0, 0, 1e308}, {1e308, 1e308, 280, 400, 0, 0, 60},
    };
    for (const Case& C : Cases)
        EXPECT_THROW(LinkageCharacteristics(C.L1, C.L2, C.L3, C.L4, C.Phi4, C.Side, C.Phi1), EVarnelError)
            << C.L1 << " " << C.L2 << " " << C.L3 << " " << C.L4 << " " << C.Phi4 << " " << C.Side << " "
            << C.Phi1;
}

// The solver's own inputs give the same values; its frame angle is in radians.
TEST(LinkageCharacteristics, SolverInputs)
{
    TclsVarnelCal Cal;
    Cal.FPhi4 = 0.5;
    Cal.FSide = 1;
    Cal.FPhi1 = 100;
    const TLinkageCharacteristics K = LinkageCharacteristics(Cal);
    const TLinkageCharacteristics D = LinkageCharacteristics(130, 260, 280, 400, 0.5 * 180 / Pi, 1, 100);
    ASSERT_TRUE(K.Limit1 && D.Limit1 && K.GammaNow && D.GammaNow);
    EXPECT_NEAR(K.Limit1->Phi1, D.Limit1->Phi1, 1e-12);
    EXPECT_NEAR(K.Limit1->Phi3, D.Limit1->Phi3, 1e-12);
    EXPECT_NEAR(*K.GammaNow, *D.GammaNow, 1e-12);
}

// The closed forms against the solver swept every 0.05° over random linkages of every kind, on both
// sides: the crank's range is where the loop closes, the solver's rocker angle at each limit position
// is the one given, and every rocker angle of the turn lies within the swing between them; the crank
// turns 180° ± θ from one limit to the other; γ of every sample lies within the extremes, which the
// samples come near and which the solver itself reaches at their crank angles; γ now is the solver's.
TEST(LinkageCharacteristics, DenseSweepOfRandomLinkages)
{
    std::mt19937_64 Gen(20250101);
    std::uniform_real_distribution<double> Length(20, 500), Angle(0, 360);
    constexpr double Step = 0.05;
    int WithLimits = 0, WithRange = 0, Checked = 0;
    for (int I = 0; I < 400; ++I)
    {
        const double L1 = Length(Gen), L2 = Length(Gen), L3 = Length(Gen), L4 = Length(Gen);
        const double Phi4 = Angle(Gen), Now = Angle(Gen);
        const int Side = static_cast<int>(Gen() & 1);
        SCOPED_TRACE(testing::Message() << I << ": " << L1 << " " << L2 << " " << L3 << " " << L4 << " frame "
                                        << Phi4 << " side " << Side << " now " << Now);
        const TLinkageCharacteristics K = LinkageCharacteristics(L1, L2, L3, L4, Phi4, Side, Now);
        if (!K.Assembles)
            continue;
        ++Checked;
        ASSERT_TRUE(K.GammaMin && K.GammaMax);
        // A unique shortest link decides the kind by the textbook rule.
        const double Shortest = std::min({L1, L2, L3, L4});
        const TLinkageKind Kind = !K.Grashof || Shortest == L2 ? TLinkageKind::DoubleRocker
                                  : Shortest == L4             ? TLinkageKind::DoubleCrank
                                                               : TLinkageKind::CrankRocker;
        EXPECT_EQ(K.Kind, Kind);

        // The arc the crank may take, as offsets from CrankFrom.
        const double Span = K.CrankFullTurn ? 360 : std::fmod(*K.CrankTo - *K.CrankFrom + 360, 360);
        const auto InRange = [&](double Phi1)
        { return K.CrankFullTurn || std::fmod(Phi1 - *K.CrankFrom + 720, 360) <= Span + 1e-9; };
        if (!K.CrankFullTurn)
        {
            ++WithRange;
            // 1E-9° inside the ends the loop closes, 1E-9° outside it does not.
            for (double End : {*K.CrankFrom, *K.CrankTo})
            {
                const double In = End == *K.CrankFrom ? 1e-9 : -1e-9;
                EXPECT_FALSE(SolverAt(L1, L2, L3, L4, Phi4, Side, End + In).NoPosition()) << End;
                EXPECT_TRUE(SolverAt(L1, L2, L3, L4, Phi4, Side, End - In).NoPosition()) << End;
            }
        }

        double SampledMin = 90, SampledMax = 0, Phi3Lo = 1e9, Phi3Hi = -1e9;
        double Phi3Mid = 0;
        if (K.Limit1)
            Phi3Mid = K.Limit2->Phi3 + DirectionDiff(K.Limit1->Phi3, K.Limit2->Phi3) / 2;
        for (double Phi1 = 0; Phi1 < 360; Phi1 += Step)
        {
            const TclsVarnelCal Cal = SolverAt(L1, L2, L3, L4, Phi4, Side, Phi1);
            if (Cal.NoPosition())
            {
                // Only outside the range, or at a flat position of its end.
                EXPECT_TRUE(!InRange(Phi1) || std::fabs(DirectionDiff(Phi1, *K.CrankFrom)) < 1e-6 ||
                            std::fabs(DirectionDiff(Phi1, *K.CrankTo)) < 1e-6)
                    << Phi1;
                continue;
            }
            // Where the loop closes on two arcs, the other arc is the mirror image: same γ, other angles.
            if (!InRange(Phi1))
            {
                EXPECT_FALSE(K.CrankFullTurn) << Phi1;
                continue;
            }
            const double Gamma = GammaOf(Cal);
            EXPECT_GE(Gamma, K.GammaMin->Gamma - 1e-9) << Phi1;
            EXPECT_LE(Gamma, K.GammaMax->Gamma + 1e-9) << Phi1;
            SampledMin = std::min(SampledMin, Gamma);
            SampledMax = std::max(SampledMax, Gamma);
            if (K.Limit1)
            {
                const double Offset = DirectionDiff(Cal.FPhi3 * 180 / Pi, Phi3Mid);
                Phi3Lo = std::min(Phi3Lo, Offset);
                Phi3Hi = std::max(Phi3Hi, Offset);
            }
        }
        // Over a full turn γ is least where the crank is in line with the frame, where it changes
        // slowly; at the ends of a crank's range it is 0 and grows with the square root of the distance,
        // which samples do not come near. The greatest γ, 90° where it is reached, has a kink there:
        // μ changes by L1·L4·sin u / (L2·L3·sin μ) per radian of crank angle.
        if (K.CrankFullTurn)
        {
            EXPECT_NEAR(SampledMin, K.GammaMin->Gamma, 0.01);
        }
        else
        {
            EXPECT_EQ(K.GammaMin->Gamma, 0);
        }
        EXPECT_NEAR(SampledMax, K.GammaMax->Gamma, 0.01 + Step / 2 * L1 * L4 / (L2 * L3));
        for (const TGammaExtreme& E : {*K.GammaMin, *K.GammaMax})
        {
            ASSERT_TRUE(InRange(E.Phi1)) << E.Phi1;
            const TclsVarnelCal At = SolverAt(L1, L2, L3, L4, Phi4, Side, E.Phi1);
            // γ = 0 lies at a dead point, where the solver may find no position, and where γ grows with
            // the square root of the distance: the rounding of the crank angle alone moves it by 1E-5°.
            if (!At.NoPosition())
            {
                EXPECT_NEAR(GammaOf(At), E.Gamma, E.Gamma < 1 ? 1e-4 : 1e-7) << E.Phi1;
            }
        }
        if (K.GammaNow)
        {
            const TclsVarnelCal At = SolverAt(L1, L2, L3, L4, Phi4, Side, Now);
            ASSERT_FALSE(At.NoPosition());
            EXPECT_NEAR(GammaOf(At), *K.GammaNow, 1e-7);
        }

        if (K.Limit1)
        {
            ++WithLimits;
            // The solver's rocker angle at each limit position, on the linkage's side.
            for (const TLimitPosition& L : {*K.Limit1, *K.Limit2})
            {
                const TclsVarnelCal At = SolverAt(L1, L2, L3, L4, Phi4, Side, L.Phi1);
                ASSERT_FALSE(At.NoPosition());
                EXPECT_NEAR(DirectionDiff(At.FPhi3 * 180 / Pi, L.Phi3), 0, 1e-9) << L.Phi1;
            }
            // Every sampled rocker angle within the swing, which the samples fill.
            EXPECT_GE(Phi3Lo, -*K.SwingAngle / 2 - 1e-9);
            EXPECT_LE(Phi3Hi, *K.SwingAngle / 2 + 1e-9);
            EXPECT_NEAR(Phi3Hi - Phi3Lo, *K.SwingAngle, 0.01);
            EXPECT_NEAR(std::fabs(DirectionDiff(K.Limit1->Phi3, K.Limit2->Phi3)), *K.SwingAngle, 1e-9);
            // From limit 1 to limit 2 the crank turns 180° + θ or 180° − θ.
            const double Turn = std::fmod(K.Limit2->Phi1 - K.Limit1->Phi1 + 360, 360);
            EXPECT_NEAR(std::fabs(Turn - 180), *K.LimitAngle, 1e-9);
            EXPECT_NEAR(*K.TimeRatio, (180 + *K.LimitAngle) / (180 - *K.LimitAngle), 1e-12);
        }
    }
    EXPECT_GT(Checked, 200);
    EXPECT_GT(WithLimits, 20);
    EXPECT_GT(WithRange, 50);
}
