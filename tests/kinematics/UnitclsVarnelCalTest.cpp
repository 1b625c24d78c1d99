// The four-bar solver: known positions, loop closure, velocities and accelerations against the motion
// itself, and the zero divisors.
#include "kinematics/UnitclsVarnelCal.h"
#include "../TestSolver.h"
#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace
{

struct TLinkage
{
    double L1, L2, L3, L4, Phi1, Phi4, Omega1;
    int Side;
};

TclsVarnelCal MakeSolver(const TLinkage& K)
{
    TclsVarnelCal Cal = LoadedSolver(K.L1, K.L2, K.L3, K.L4, K.Phi4, K.Omega1, K.Side);
    Cal.FPhi1 = K.Phi1;
    return Cal;
}

struct TOutputs
{
    double Phi2, Phi3, Omega2, Omega3, Alpha2, Alpha3;
};

TOutputs OutputsOf(const TclsVarnelCal& Cal)
{
    return {Cal.FPhi2, Cal.FPhi3, Cal.FOmega2, Cal.FOmega3, Cal.FAlpha2, Cal.FAlpha3};
}

// Joints of the solved linkage, A at the origin.
struct TJoints
{
    double Bx, By, Cx, Cy, Dx, Dy;
};

TJoints JointsOf(const TclsVarnelCal& Cal)
{
    const double Phi1 = Cal.FPhi1 * Pi / 180;
    TJoints J;
    J.Bx = Cal.FL1 * std::cos(Phi1);
    J.By = Cal.FL1 * std::sin(Phi1);
    J.Dx = Cal.FL4 * std::cos(Cal.FPhi4);
    J.Dy = Cal.FL4 * std::sin(Cal.FPhi4);
    J.Cx = J.Dx + Cal.FL3 * std::cos(Cal.FPhi3);
    J.Cy = J.Dy + Cal.FL3 * std::sin(Cal.FPhi3);
    return J;
}

// The direction of the coupler from B to C, which FPhi2 gives only modulo π.
double CouplerDirection(const TclsVarnelCal& Cal)
{
    const TJoints J = JointsOf(Cal);
    return std::atan2(J.Cy - J.By, J.Cx - J.Bx);
}

// sin(θ3 − θ2) of the solved linkage: 0 at the dead points, where the motion has no derivative.
double TransmissionSine(const TclsVarnelCal& Cal)
{
    return std::sin(Cal.FPhi3 - CouplerDirection(Cal));
}

double WrapToHalfTurn(double Angle)
{
    return Angle - 2 * Pi * std::round(Angle / (2 * Pi));
}

void FillSentinels(TclsVarnelCal& Cal)
{
    Cal.FPhi2 = 1.25;
    Cal.FPhi3 = -2.5;
    Cal.FOmega2 = 3.75;
    Cal.FOmega3 = -5;
    Cal.FAlpha2 = 6.25;
    Cal.FAlpha3 = -7.5;
}

void ExpectSentinels(const TclsVarnelCal& Cal)
{
    EXPECT_EQ(Cal.FPhi2, 1.25);
    EXPECT_EQ(Cal.FPhi3, -2.5);
    EXPECT_EQ(Cal.FOmega2, 3.75);
    EXPECT_EQ(Cal.FOmega3, -5);
    EXPECT_EQ(Cal.FAlpha2, 6.25);
    EXPECT_EQ(Cal.FAlpha3, -7.5);
}

// Seeded random linkages of comparable lengths, both sides, any crank and frame angle.
class TRandomLinkages
{
  public:
    explicit TRandomLinkages(unsigned long long Seed) : FGen(Seed) {}
    TLinkage Next()
    {
        std::uniform_real_distribution<double> Length(20, 500), Turn(-1, 1), Omega(-30, 30);
        return {Length(FGen),     Length(FGen),    Length(FGen), Length(FGen),
                540 * Turn(FGen), Pi * Turn(FGen), Omega(FGen),  static_cast<int>(FGen() & 1)};
    }

  private:
    std::mt19937_64 FGen;
};

// The closed form with φ2 = arctan(Y/X) for the coupler, steps written out plainly with library sines.
TOutputs PrincipalValueSolution(const TLinkage& K)
{
    const double P1 = K.Phi1 * Pi / 180;
    const double A = K.L3 * K.L4 * std::cos(K.Phi4) - K.L1 * K.L3 * std::cos(P1);
    const double B = K.L3 * K.L4 * std::sin(K.Phi4) - K.L1 * K.L3 * std::sin(P1);
    const double U =
        (A * A + B * B + K.L3 * K.L3 * K.L3 * K.L3 - (K.L2 * K.L3) * (K.L2 * K.L3)) / (2 * K.L3 * K.L3);
    const double S = std::sqrt(A * A + B * B - U * U);
    const double P3 = 2 * std::atan((K.Side == 0 ? B + S : B - S) / (A - U));
    const double X = K.L3 * std::cos(P3) + K.L4 * std::cos(K.Phi4) - K.L1 * std::cos(P1);
    const double Y = K.L3 * std::sin(P3) + K.L4 * std::sin(K.Phi4) - K.L1 * std::sin(P1);
    const double P2 = std::atan(Y / X);
    const double W1 = K.Omega1;
    const double W3 = W1 * K.L1 * std::sin(P1 - P2) / (K.L3 * std::sin(P3 - P2));
    const double W2 = -W1 * K.L1 * std::sin(P1 - P3) / (K.L2 * std::sin(P2 - P3));
    const double A3 =
        (W2 * W2 * K.L2 + W1 * W1 * K.L1 * std::cos(P1 - P2) - W3 * W3 * K.L3 * std::cos(P3 - P2)) /
        (K.L3 * std::sin(P3 - P2));
    const double A2 =
        (W3 * W3 * K.L3 - W1 * W1 * K.L1 * std::cos(P1 - P3) - W2 * W2 * K.L2 * std::cos(P2 - P3)) /
        (K.L2 * std::sin(P2 - P3));
    return {P2, P3, W2, W3, A2, A3};
}

} // namespace

// Expected values from an independent solution in 40-digit arithmetic: C as the intersection of the
// circles about B and D, velocities and accelerations from the differentiated loop solved as linear systems.
TEST(TclsVarnelCal, KnownPositions)
{
    struct Case
    {
        const char* Name;
        TLinkage In;
        TOutputs Out;
    } Cases[] = {
        {"defaults",
         {130, 260, 280, 400, 60, 0, 20, 0},
         {0.576732420606629, 2.00209907229220, -8.24965412061142, 4.25413069389656, 107.040651734291,
          228.523109768371}},
        {"defaults, side 1",
         {130, 260, 280, 400, 60, 0, 20, 1},
         {-1.22515468725915, -2.65052133894472, 5.33532265543928, -7.16846215906870, 223.434430506849,
          101.951972472770}},
        // The coupler points down and to the left; φ2 stays the principal value 42.4°.
        {"frame pointing left",
         {130, 260, 280, 400, 60, Pi, 20, 0},
         {0.739471817579476, -0.225587477484901, 11.6280554997393, -3.42127202541987, -37.5470319246341,
          -54.4618295897478}},
        {"frame pointing left, side 1",
         {130, 260, 280, 400, 60, Pi, 20, 1},
         {-0.264384859277185, 0.700674435787192, -4.13133203971309, 10.9179954854461, -60.8477371336942,
          -43.9329394685805}},
        // A textbook case, coupler just left of vertical: ω2 = 1.1971, α2 = 269.4943, α3 = 125.2815,
        // ω3 = −6.1197.
        {"published case",
         {0.02, 0.03, 0.045, 0.05, 45, 15 * Pi / 180, 15, 1},
         {1.55658843393677, -2.44721617652526, 1.19712872673410, -6.11970726255156, 269.494291037918,
          125.281500706874}},
        {"published case, side 0",
         {0.02, 0.03, 0.045, 0.05, 45, 15 * Pi / 180, 15, 0},
         {1.51469426953764, 2.37690622640988, -13.1674800092516, -5.85064401996593, 76.8865891060786,
          221.099379437123}},
    };
    const auto ExpectOutputs = [](const TclsVarnelCal& Cal, const TOutputs& Out)
    {
        const double Want[] = {Out.Phi2, Out.Phi3, Out.Omega2, Out.Omega3, Out.Alpha2, Out.Alpha3};
        const double Have[] = {Cal.FPhi2, Cal.FPhi3, Cal.FOmega2, Cal.FOmega3, Cal.FAlpha2, Cal.FAlpha3};
        for (int I = 0; I < 6; ++I)
            EXPECT_NEAR(Have[I], Want[I], 1e-11 * std::abs(Want[I])) << "output " << I;
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TclsVarnelCal Cal = MakeSolver(C.In);
        Cal.Calculate();
        ExpectOutputs(Cal, C.Out);
    }

    SCOPED_TRACE("as created");
    TclsVarnelCal Created;
    Created.Calculate();
    ExpectOutputs(Created, Cases[0].Out);
}

TEST(TclsVarnelCal, LoopThatCannotCloseGivesNoPosition)
{
    for (int Side : {0, 1, 2})
        for (double Phi1 = 0; Phi1 < 360; Phi1 += 7.5)
        {
            TclsVarnelCal Cal = MakeSolver({130, 10, 10, 400, Phi1, 0, 20, Side});
            FillSentinels(Cal);
            Cal.Calculate();
            EXPECT_TRUE(Cal.NoPosition()) << "side " << Side << " at " << Phi1;
        }
}

// Any side other than 0 and 1 keeps the rocker angle and solves the rest from it.
TEST(TclsVarnelCal, OtherSideValueKeepsTheRockerAngle)
{
    for (const TLinkage& K :
         {TLinkage{130, 260, 280, 400, 60, 0, 20, 0}, TLinkage{130, 260, 280, 400, 60, 0, 20, 1},
          TLinkage{130, 260, 280, 400, 60, Pi, 20, 0},
          TLinkage{0.02, 0.03, 0.045, 0.05, 45, 15 * Pi / 180, 15, 1}})
        for (int Other : {2, -1})
        {
            TclsVarnelCal Cal = MakeSolver(K);
            Cal.Calculate();
            const TOutputs Solved = OutputsOf(Cal);
            Cal.FPhi2 = Cal.FOmega2 = Cal.FOmega3 = Cal.FAlpha2 = Cal.FAlpha3 = 99;
            Cal.FSide = Other;
            Cal.Calculate();
            EXPECT_EQ(Cal.FPhi3, Solved.Phi3);
            EXPECT_NEAR(Cal.FPhi2, Solved.Phi2, 1e-12);
            EXPECT_NEAR(Cal.FOmega2, Solved.Omega2, 1e-10 * (1 + std::abs(Solved.Omega2)));
            EXPECT_NEAR(Cal.FOmega3, Solved.Omega3, 1e-10 * (1 + std::abs(Solved.Omega3)));
            EXPECT_NEAR(Cal.FAlpha2, Solved.Alpha2, 1e-10 * (1 + std::abs(Solved.Alpha2)));
            EXPECT_NEAR(Cal.FAlpha3, Solved.Alpha3, 1e-10 * (1 + std::abs(Solved.Alpha3)));
        }
}

// What a position needs of the lengths and φ4 is kept between calls only while they keep their bits: a
// solver that has solved one linkage gives, for the next, exactly what a fresh solver gives (−0 and +0
// included, whose sines differ in sign).
TEST(TclsVarnelCal, LinkageChangedBetweenCallsIsTakenAfresh)
{
    const TLinkage Linkages[] = {
        {130, 260, 280, 400, 0, 0.0, 20, 0},  {130, 260, 280, 400, 0, 0.3, 20, 0},
        {130, 260, 280, 400, 0, -0.0, 20, 0}, {130, 260, 280, 400, 0, 0.0, 20, 0},
        {131, 260, 280, 400, 0, 0.0, 20, 0},  {131, 261, 280, 400, 0, 0.0, 20, 0},
        {131, 261, 281, 400, 0, 0.0, 20, 0},  {131, 261, 281, 401, 0, 0.0, 20, 0},
        {131, 261, 281, 401, 0, Pi, 20, 1},   {250, 150, 180, 260, 0, 1e-300, 10, 0},
        {130, 0, 280, 400, 0, 0.0, 20, 0},    {130, 260, 0, 400, 0, 0.0, 20, 0},
        {130, 260, 280, 400, 0, 0.0, 20, 0},
    };
    TclsVarnelCal Kept;
    for (const TLinkage& K : Linkages)
        for (double Phi1 : {0.0, 180.0, 60.0})
        {
            const auto Solve = [&](TclsVarnelCal& Cal)
            {
                Cal.FL1 = K.L1;
                Cal.FL2 = K.L2;
                Cal.FL3 = K.L3;
                Cal.FL4 = K.L4;
                Cal.FPhi4 = K.Phi4;
                Cal.FOmega1 = K.Omega1;
                Cal.FSide = K.Side;
                Cal.FPhi1 = Phi1;
                try
                {
                    Cal.Calculate();
                    return std::string();
                }
                catch (const EVarnelError& E)
                {
                    return std::string(E.what());
                }
            };
            TclsVarnelCal Fresh;
            const std::string KeptError = Solve(Kept), FreshError = Solve(Fresh);
            const TOutputs A = OutputsOf(Kept), B = OutputsOf(Fresh);
            EXPECT_EQ(KeptError, FreshError);
            EXPECT_EQ(std::memcmp(&A, &B, sizeof A), 0)
                << K.L1 << " " << K.L2 << " " << K.L3 << " " << K.L4 << " φ4 " << K.Phi4 << " at " << Phi1;
        }
}

// |C − B| = L2 with C = D + L3·e^{iφ3}, C on the requested side of B→D, and φ2 the coupler's direction
// modulo π within (−π/2, π/2).
TEST(TclsVarnelCal, LoopClosesAtRandomPositions)
{
    TRandomLinkages Random(20240611);
    int Assembled = 0;
    for (int I = 0; I < 4000; ++I)
    {
        const TLinkage K = Random.Next();
        TclsVarnelCal Cal = MakeSolver(K);
        Cal.Calculate();
        if (Cal.NoPosition())
            continue;
        ++Assembled;
        SCOPED_TRACE(I);
        const TJoints J = JointsOf(Cal);
        const double Cbx = J.Cx - J.Bx, Cby = J.Cy - J.By;
        EXPECT_NEAR(std::hypot(Cbx, Cby), K.L2, 1e-9 * K.L2);
        EXPECT_NEAR(std::hypot(J.Cx - J.Dx, J.Cy - J.Dy), K.L3, 1e-9 * K.L3);
        const double Cross = (J.Dx - J.Bx) * Cby - (J.Dy - J.By) * Cbx;
        EXPECT_EQ(Cross > 0, K.Side == 0);
        EXPECT_GT(Cal.FPhi2, -Pi / 2);
        EXPECT_LT(Cal.FPhi2, Pi / 2);
        EXPECT_GT(Cal.FPhi3, -Pi);
        EXPECT_LE(Cal.FPhi3, Pi);
        EXPECT_NEAR(std::sin(Cal.FPhi2) * Cbx - std::cos(Cal.FPhi2) * Cby, 0, 1e-9 * K.L2);
    }
    EXPECT_GT(Assembled, 1500);
}

// Where the coupler points right, its principal value is its direction and every output is that of the
// plain closed form; where it points left, the angles and ω3 still are, and ω2 has the opposite sign.
TEST(TclsVarnelCal, PrincipalValueFormsHoldWhereTheCouplerPointsRight)
{
    TRandomLinkages Random(31337);
    int Right = 0, Left = 0;
    for (int I = 0; I < 4000; ++I)
    {
        const TLinkage K = Random.Next();
        TclsVarnelCal Cal = MakeSolver(K);
        Cal.Calculate();
        if (Cal.NoPosition() || std::abs(TransmissionSine(Cal)) < 0.2 ||
            std::abs(std::cos(CouplerDirection(Cal))) < 0.01)
            continue;
        SCOPED_TRACE(I);
        const TOutputs Plain = PrincipalValueSolution(K);
        const double Tol = 1e-9 * (1 + K.Omega1 * K.Omega1);
        EXPECT_NEAR(Cal.FPhi2, Plain.Phi2, 1e-9);
        EXPECT_NEAR(Cal.FPhi3, Plain.Phi3, 1e-9);
        EXPECT_NEAR(Cal.FOmega3, Plain.Omega3, Tol);
        if (std::cos(CouplerDirection(Cal)) > 0)
        {
            ++Right;
            EXPECT_NEAR(Cal.FOmega2, Plain.Omega2, Tol);
            EXPECT_NEAR(Cal.FAlpha2, Plain.Alpha2, Tol);
            EXPECT_NEAR(Cal.FAlpha3, Plain.Alpha3, Tol);
        }
        else
        {
            ++Left;
            EXPECT_NEAR(Cal.FOmega2, -Plain.Omega2, Tol);
        }
    }
    EXPECT_GT(Right, 500);
    EXPECT_GT(Left, 500);
}

// ω = ω1·dφ/dφ1 and α = ω1·dω/dφ1 by central differences over the crank angle, the coupler's angle
// taken as its true direction. Positions with the coupler pointing left are where taking φ2 for the
// direction gives ω2 the wrong sign and α2, α3 wrong values.
TEST(TclsVarnelCal, VelocitiesAndAccelerationsFollowTheMotion)
{
    const double HDeg = 1e-4;
    TRandomLinkages Random(7);
    int Checked = 0, PointingLeft = 0;
    for (int I = 0; I < 4000; ++I)
    {
        const TLinkage K = Random.Next();
        TclsVarnelCal Mid = MakeSolver(K), Lo = MakeSolver(K), Hi = MakeSolver(K);
        Lo.FPhi1 = K.Phi1 - HDeg;
        Hi.FPhi1 = K.Phi1 + HDeg;
        Mid.Calculate();
        Lo.Calculate();
        Hi.Calculate();
        // Near a dead point the motion has no derivative worth comparing.
        if (Mid.NoPosition() || Lo.NoPosition() || Hi.NoPosition() || std::abs(TransmissionSine(Mid)) < 0.2)
            continue;
        ++Checked;
        if (std::cos(CouplerDirection(Mid)) < 0)
            ++PointingLeft;
        SCOPED_TRACE(I);
        const double DPhi1 = Hi.FPhi1 * Pi / 180 - Lo.FPhi1 * Pi / 180;
        const double Rate = K.Omega1 / DPhi1;
        const double Omega2 = Rate * WrapToHalfTurn(CouplerDirection(Hi) - CouplerDirection(Lo));
        const double Omega3 = Rate * WrapToHalfTurn(Hi.FPhi3 - Lo.FPhi3);
        const double Alpha2 = Rate * (Hi.FOmega2 - Lo.FOmega2);
        const double Alpha3 = Rate * (Hi.FOmega3 - Lo.FOmega3);
        // Truncation and rounding of the differences stay far below 1e-6 of the motion's own size.
        const double W = std::abs(K.Omega1);
        EXPECT_NEAR(Mid.FOmega2, Omega2, 1e-6 * (W + std::abs(Omega2)));
        EXPECT_NEAR(Mid.FOmega3, Omega3, 1e-6 * (W + std::abs(Omega3)));
        EXPECT_NEAR(Mid.FAlpha2, Alpha2, 1e-6 * (W * W + std::abs(Alpha2)));
        EXPECT_NEAR(Mid.FAlpha3, Alpha3, 1e-6 * (W * W + std::abs(Alpha3)));
    }
    EXPECT_GT(Checked, 1000);
    EXPECT_GT(PointingLeft, 300);
}

// A zero divisor raises EZeroDivide, 0/0 raises EInvalidOp, and the outputs stay as they were.
TEST(TclsVarnelCal, ZeroDivisorsRaise)
{
    // B, D and the rocker on one horizontal line: the crank at 30° and the frame at 180° − 30° have
    // equal sines, so B and D have the same height.
    const double Phi4Mirror = Pi - 30 * Pi / 180;
    ASSERT_EQ(std::sin(30 * Pi / 180), std::sin(Phi4Mirror));
    struct Case
    {
        const char* Name;
        TLinkage In;
        bool ZeroOverZero;
    } Cases[] = {
        // L3 = 0 makes A, B and U's numerator all 0.
        {"rocker of no length", {130, 260, 0, 400, 60, 0, 20, 0}, true},
        // Side 2 keeps φ3 = 0, the rocker along +x. Crank, coupler and rocker all on the x axis: both
        // sines are 0.
        {"dead point on the axis", {130, 260, 280, 400, 0, 0, 20, 2}, true},
        {"dead point, crank across it", {400, 400, 400, 400, 30, Phi4Mirror, 20, 2}, false},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TclsVarnelCal Cal = MakeSolver(C.In);
        FillSentinels(Cal);
        Cal.FPhi3 = 0;
        if (C.ZeroOverZero)
            EXPECT_THROW(Cal.Calculate(), EInvalidOp);
        else
            EXPECT_THROW(Cal.Calculate(), EZeroDivide);
        EXPECT_EQ(Cal.FPhi3, 0);
        Cal.FPhi3 = -2.5;
        ExpectSentinels(Cal);
    }
}

// Where A = U the half-angle quadratic loses its square term: one side's C lies at φ3 = π (t = ∞), the
// other side's root is finite while its quotient (B ± S)/(A − U) is 0/0 or rounding noise over 0. Both
// are positions, found at every crank angle of a sweep: the exact change-point linkages, which pass
// such positions at whole degrees, and the kite L1 = L2, L3 = L4, whose branch folded onto A keeps φ3 = π
// at every crank angle.
TEST(TclsVarnelCal, RockerAlongTheFrameBackwardsIsAPosition)
{
    struct Case
    {
        const char* Name;
        double L1, L2, L3, L4, Phi4Deg, From, To;
        int SideAtPi; // of a single position: the side whose C lies at φ3 = ±π
    } Cases[] = {
        // B = (0, ±130), C = (312, 0), D = (400, 0).
        {"rocker back along the frame", 130, 338, 88, 400, 0, 90, 90, 1},
        {"the same below the frame", 130, 338, 88, 400, 0, 270, 270, 0},
        // Exact change-point linkages (shortest + longest = the other two) at whole degrees.
        {"parallelogram, frame at 30°", 100, 200, 100, 200, 30, 0, 360, -1},
        {"crank-rocker at its change point, frame at 90°", 100, 300, 200, 200, 90, 0, 360, -1},
        {"crank 1, coupler 2, rocker 2, frame 3 at 60°", 100, 200, 200, 300, 60, 0, 360, -1},
        {"kite folded onto A", 100, 100, 400, 400, 0, 0, 360, -1},
    };
    for (const Case& C : Cases)
        for (int Side : {0, 1})
        {
            int Positions = 0, AtPi = 0;
            for (double Phi1 = C.From; Phi1 <= C.To; Phi1 += 1)
            {
                SCOPED_TRACE(testing::Message() << C.Name << ", side " << Side << " at " << Phi1);
                TclsVarnelCal Cal =
                    MakeSolver({C.L1, C.L2, C.L3, C.L4, Phi1, C.Phi4Deg * Pi / 180, 20, Side});
                try
                {
                    Cal.Calculate();
                }
                catch (const EVarnelError& E)
                {
                    ADD_FAILURE() << E.what();
                    continue;
                }
                if (Cal.NoPosition())
                    continue;
                ++Positions;
                AtPi += std::abs(Cal.FPhi3) == Pi;
                const TJoints J = JointsOf(Cal);
                const double Cbx = J.Cx - J.Bx, Cby = J.Cy - J.By;
                EXPECT_NEAR(std::hypot(Cbx, Cby), C.L2, 1e-9 * C.L4);
                const double Cross = (J.Dx - J.Bx) * Cby - (J.Dy - J.By) * Cbx;
                // Off the flat positions, where C lies on the line BD itself, C keeps its side.
                if (std::abs(Cross) > 1e-6 * C.L4 * C.L4)
                {
                    EXPECT_EQ(Cross > 0, Side == 0);
                }
            }
            EXPECT_GT(Positions, 0) << C.Name;
            if (C.SideAtPi >= 0)
            {
                EXPECT_EQ(AtPi, Side == C.SideAtPi) << C.Name;
            }
        }
}

// With L2 = 0 the loop closes only through rounding (D is −(|BD|² − L3²)²/4 exactly); where it does,
// the coupler's zero length is a zero divisor, never a result.
TEST(TclsVarnelCal, CouplerOfNoLengthRaisesWhereTheLoopCloses)
{
    int Raised = 0;
    for (double Phi1 = 0; Phi1 < 360; Phi1 += 0.1)
    {
        TclsVarnelCal Cal = MakeSolver({100, 0, 0, 400, Phi1, 0, 20, 0});
        const double P = Phi1 * Pi / 180;
        Cal.FL3 = std::hypot(400 - 100 * std::cos(P), 100 * std::sin(P));
        try
        {
            Cal.Calculate();
            EXPECT_TRUE(Cal.NoPosition()) << Phi1;
        }
        catch (const EZeroDivide&)
        {
            ++Raised;
        }
    }
    EXPECT_GT(Raised, 0);
}

// Values beyond the range of a double are not passed on as infinities or NaN.
TEST(TclsVarnelCal, NoInfinityOrNaNLeaves)
{
    TclsVarnelCal Fast;
    Fast.FOmega1 = 1e200;
    FillSentinels(Fast);
    EXPECT_THROW(Fast.Calculate(), EInvalidOp);
    ExpectSentinels(Fast);

    TclsVarnelCal Kept;
    Kept.FSide = 2;
    Kept.FPhi3 = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(Kept.Calculate(), EInvalidOp);
}

// A failure names the input that caused it where that can be told; the kind of error stays.
TEST(TclsVarnelCal, FailuresNameTheirCause)
{
    const struct
    {
        const char* Name;
        TLinkage Linkage;
        bool ZeroDivide;
        const char* Says;
    } Cases[] = {
        {"RockerOfNoLength", {130, 260, 0, 400, 60, 0, 20, 0}, false, ": the rocker L3 has no length"},
        {"CrankTooFast",
         {130, 260, 280, 400, 60, 0, 1e200, 0},
         false,
         ": the crank speed ω1 = 1E200 is so large"},
    };
    for (const auto& C : Cases)
    {
        TclsVarnelCal Cal = MakeSolver(C.Linkage);
        try
        {
            Cal.CalculateNamingTheCause();
            ADD_FAILURE() << C.Name << " solved";
        }
        catch (const EZeroDivide& E)
        {
            EXPECT_TRUE(C.ZeroDivide) << C.Name << ": " << E.what();
            EXPECT_NE(std::string(E.what()).find(C.Says), std::string::npos) << E.what();
        }
        catch (const EInvalidOp& E)
        {
            EXPECT_FALSE(C.ZeroDivide) << C.Name << ": " << E.what();
            EXPECT_NE(std::string(E.what()).find(C.Says), std::string::npos) << E.what();
        }
    }
}
