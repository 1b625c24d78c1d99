// The crank sweep against the scalar solver run angle by angle on one solver: every lane width the
// processor has, random linkages on both sides, no-position ranges, the flat positions at D = 0, the
// rare branches and the errors with the angle they stop at.
#include "kinematics/UnitVarnelSweep.h"
#include "../TestSolver.h"
#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{

struct TLinkage
{
    const char* Name;
    double L1, L2, L3, L4, Phi4, Omega1;
    int Side;
};

// A failing case names its linkage.
void PrintTo(const TLinkage& K, std::ostream* Os)
{
    *Os << K.Name;
}

TclsVarnelCal MakeSolver(const TLinkage& K)
{
    return LoadedSolver(K.L1, K.L2, K.L3, K.L4, K.Phi4, K.Omega1, K.Side);
}

// The scalar sweep: one solver, one angle after the other, stopping at the first error.
struct TScalarSweep
{
    std::vector<TclsVarnelCal> Positions;
    std::string Error; // the first error's message, empty when none
    bool ZeroDivide = false;
};

TScalarSweep ScalarSweep(TclsVarnelCal Cal, const std::vector<double>& Angles, bool NameTheCause)
{
    TScalarSweep Out;
    for (double Angle : Angles)
    {
        Cal.FPhi1 = Angle;
        try
        {
            NameTheCause ? Cal.CalculateNamingTheCause() : Cal.Calculate();
        }
        catch (const EZeroDivide& E)
        {
            Out.Error = E.what();
            Out.ZeroDivide = true;
            break;
        }
        catch (const EInvalidOp& E)
        {
            Out.Error = E.what();
            break;
        }
        Out.Positions.push_back(Cal);
    }
    return Out;
}

std::vector<TSweepLanes> LaneWidths()
{
    std::vector<TSweepLanes> Widths{TSweepLanes::Plain};
    if (BestSweepLanes() == TSweepLanes::Avx2 || BestSweepLanes() == TSweepLanes::Avx512)
        Widths.push_back(TSweepLanes::Avx2);
    if (BestSweepLanes() == TSweepLanes::Avx512)
        Widths.push_back(TSweepLanes::Avx512);
    return Widths;
}

// Equal up to 1e-12 of the larger of the value and the column's typical size over the sweep (its median
// magnitude over the positions taken): relative where the value is large, absolute where it passes 0.
// The typical size is at least 1 radian for the angles, ω1·L1/min(L2, L3) for the angular velocities and
// ω1²·L1/min(L2, L3) for the accelerations, the linkage's own scale where a column is 0 throughout (the
// parallelogram's coupler does not turn) and holds nothing but rounding.
constexpr double Tolerance = 1e-12;

double TypicalSize(const std::vector<TclsVarnelCal>& Positions, double TclsVarnelCal::*Field, double Least)
{
    std::vector<double> Sizes;
    for (const TclsVarnelCal& P : Positions)
        if (!P.NoPosition())
            Sizes.push_back(std::fabs(P.*Field));
    if (Sizes.empty())
        return Least;
    std::nth_element(Sizes.begin(), Sizes.begin() + Sizes.size() / 2, Sizes.end());
    return std::max(Least, Sizes[Sizes.size() / 2]);
}

// Checks the sweep against the scalar one: the same count, error and flags, results within Tolerance.
void ExpectSameSweep(const TclsVarnelCal& Cal, const std::vector<double>& Angles, bool NameTheCause,
                     const std::string& Label)
{
    const TScalarSweep Want = ScalarSweep(Cal, Angles, NameTheCause);
    struct TColumn
    {
        const char* Name;
        double TclsVarnelCal::*Field;
        std::vector<double> TCrankSweep::*Column;
    };
    const TColumn Columns[] = {
        {"phi2", &TclsVarnelCal::FPhi2, &TCrankSweep::Phi2},
        {"phi3", &TclsVarnelCal::FPhi3, &TCrankSweep::Phi3},
        {"omega2", &TclsVarnelCal::FOmega2, &TCrankSweep::Omega2},
        {"omega3", &TclsVarnelCal::FOmega3, &TCrankSweep::Omega3},
        {"alpha2", &TclsVarnelCal::FAlpha2, &TCrankSweep::Alpha2},
        {"alpha3", &TclsVarnelCal::FAlpha3, &TCrankSweep::Alpha3},
    };
    const double Shorter = std::min(std::fabs(Cal.FL2), std::fabs(Cal.FL3));
    const double Speed = Shorter > 0 ? std::fabs(Cal.FOmega1 * Cal.FL1) / Shorter : 0;
    const double Least[6] = {
        1, 1, Speed, Speed, std::fabs(Cal.FOmega1) * Speed, std::fabs(Cal.FOmega1) * Speed};
    double Typical[6];
    for (int K = 0; K < 6; ++K)
        Typical[K] = TypicalSize(Want.Positions, Columns[K].Field, Least[K]);

    for (TSweepLanes Lanes : LaneWidths())
    {
        SCOPED_TRACE(Label + ", lanes " + std::to_string(static_cast<int>(Lanes)));
        const TCrankSweep Got = SolveCrankSweep(Cal, Angles.data(), Angles.size(), NameTheCause, Lanes);
        ASSERT_EQ(Got.Solved, Want.Positions.size());
        if (Want.Error.empty())
            EXPECT_FALSE(Got.Failure);
        else
        {
            ASSERT_TRUE(Got.Failure);
            try
            {
                std::rethrow_exception(Got.Failure);
            }
            catch (const EZeroDivide& E)
            {
                EXPECT_TRUE(Want.ZeroDivide);
                EXPECT_EQ(E.what(), Want.Error);
            }
            catch (const EInvalidOp& E)
            {
                EXPECT_FALSE(Want.ZeroDivide);
                EXPECT_EQ(E.what(), Want.Error);
            }
        }
        for (std::size_t I = 0; I < Got.Solved; ++I)
        {
            const TclsVarnelCal& W = Want.Positions[I];
            ASSERT_EQ(Got.Valid[I] != 0, !W.NoPosition()) << "at " << Angles[I];
            for (int K = 0; K < 6; ++K)
            {
                const double Expected = W.*Columns[K].Field, Actual = (Got.*Columns[K].Column)[I];
                ASSERT_LE(std::fabs(Actual - Expected), Tolerance * std::max(std::fabs(Expected), Typical[K]))
                    << Columns[K].Name << " at " << Angles[I] << ": " << Actual << " against " << Expected;
            }
        }
    }
}

std::vector<double> Accumulated(double From, double Step, int Steps)
{
    std::vector<double> Angles;
    double Phi = From;
    for (int I = 0; I <= Steps; ++I, Phi += Step)
        Angles.push_back(Phi);
    return Angles;
}

// Named linkages over a full turn and a little more, a tenth of a degree apart (not a whole count of
// lanes, so that the last pass is partial).
const TLinkage NamedLinkages[] = {
    {"crank-rocker", 130, 260, 280, 400, 0, 20, 0},
    {"crank-rocker, side 1", 130, 260, 280, 400, 0, 20, 1},
    {"turned frame, crank backwards", 130, 260, 280, 400, 2.5, -7, 0},
    {"non-Grashof, no-position ranges", 250, 150, 180, 260, 0.3, 10, 0},
    {"non-Grashof, side 1", 250, 150, 180, 260, 0.3, 10, 1},
    {"double crank", 400, 300, 350, 100, 0, 5, 1},
    {"parallelogram (change point)", 100, 300, 100, 300, 0, 20, 0},
    {"parallelogram (change point), side 1", 100, 300, 100, 300, 0, 20, 1},
    {"kite folded on its frame", 100, 100, 300, 300, 0, 20, 0},
    {"kite folded on its frame, side 1", 100, 100, 300, 300, 0, 20, 1},
    {"coupler and rocker equal", 120, 200, 200, 250, -1, 3, 0},
    {"small lengths", 1.3e-3, 2.6e-3, 2.8e-3, 4e-3, 0, 20, 0},
    {"large lengths and speed", 1.3e8, 2.6e8, 2.8e8, 4e8, 0, 2e4, 1},
    {"side other than 0 or 1 keeps φ3", 130, 260, 280, 400, 0, 20, 2},
};

class TCrankSweepNamed : public testing::TestWithParam<TLinkage>
{
};

TEST_P(TCrankSweepNamed, MatchesTheScalarSolver)
{
    TclsVarnelCal Cal = MakeSolver(GetParam());
    Cal.FPhi3 = 0.7; // where a side other than 0 or 1 starts
    ExpectSameSweep(Cal, Accumulated(-3, 0.1, 3631), true, GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(Linkages, TCrankSweepNamed, testing::ValuesIn(NamedLinkages));

TEST(TCrankSweep, MatchesTheScalarSolverOnRandomLinkages)
{
    std::mt19937_64 Random(20261217);
    std::uniform_real_distribution<double> Length(10, 500), Angle(-Pi, Pi), Speed(-50, 50);
    for (int N = 0; N < 300; ++N)
    {
        const TLinkage K{"random",       Length(Random), Length(Random), Length(Random),
                         Length(Random), Angle(Random),  Speed(Random),  int(Random() % 2)};
        const double Step = 0.05 + 0.5 * std::uniform_real_distribution<double>(0, 1)(Random);
        ExpectSameSweep(MakeSolver(K), Accumulated(Angle(Random) * 100, Step, int(400 / Step)), N % 2 == 0,
                        "random linkage " + std::to_string(N));
    }
}

// The crank angle at which a linkage of no full turn reaches its flat position (D = 0), by bisection on
// the sign of D between an angle that closes and one that does not.
double FlatPosition(const TclsVarnelCal& Cal, double Closes, double Opens)
{
    const auto D = [&](double Degrees)
    {
        const double Phi1 = Degrees * Pi / 180;
        TLoopClosure Loop;
        LoopClosure(Cal.FL1, Cal.FL2, Cal.FL3, Cal.FL4, std::sin(Phi1), std::cos(Phi1), std::sin(Cal.FPhi4),
                    std::cos(Cal.FPhi4), Loop);
        return Loop.D;
    };
    for (int I = 0; I < 200 && Closes != Opens; ++I)
    {
        const double Middle = (Closes + Opens) / 2;
        if (Middle == Closes || Middle == Opens)
            break;
        (D(Middle) > 0 ? Closes : Opens) = Middle;
    }
    return Closes;
}

TEST(TCrankSweep, MatchesTheScalarSolverAtTheFlatPositions)
{
    // The non-Grashof linkage closes at 0° and not at 180°; its flat positions lie between.
    for (int Side : {0, 1})
    {
        TclsVarnelCal Cal = MakeSolver({"", 250, 150, 180, 260, 0.3, 10, Side});
        const double Flat = FlatPosition(Cal, 60, 180);
        // Angles an ulp apart across D = 0, then ever wider steps out to a degree.
        std::vector<double> Angles;
        double Up = Flat, Down = Flat;
        for (int I = 0; I < 64; ++I)
        {
            Angles.push_back(Up);
            Angles.push_back(Down);
            Up = std::nextafter(Up, 360);
            Down = std::nextafter(Down, -360);
        }
        for (double Gap = 1e-13; Gap < 1; Gap *= 1.5)
        {
            Angles.push_back(Flat + Gap);
            Angles.push_back(Flat - Gap);
        }
        ExpectSameSweep(Cal, Angles, true, "side " + std::to_string(Side));
    }
}

TEST(TCrankSweep, ErrorsStopAtTheSameAngle)
{
    struct TCase
    {
        const char* Name;
        TLinkage Linkage;
        bool NameTheCause;
    };
    const TCase Cases[] = {
        // Raises where the loop first closes, not before.
        {"coupler of no length", {"", 250, 0, 180, 260, 0, 10, 0}, true},
        {"coupler of no length, unnamed", {"", 250, 0, 180, 260, 0, 10, 1}, false},
        {"rocker of no length", {"", 130, 260, 0, 400, 0, 20, 0}, true},
        // The accelerations overflow only near the flat positions, well into the sweep.
        {"crank speed that overflows near the flat positions", {"", 250, 150, 180, 260, 0.3, 1e151, 0}, true},
        {"crank speed that overflows everywhere", {"", 130, 260, 280, 400, 0, 1e300, 1}, true},
        {"frame angle of no finite value", {"", 130, 260, 280, 400, NAN, 20, 0}, true},
    };
    for (const TCase& C : Cases)
        ExpectSameSweep(MakeSolver(C.Linkage), Accumulated(0, 0.25, 1440), C.NameTheCause, C.Name);
}

TEST(TCrankSweep, AnglesOfNoFiniteValueGiveTheScalarResult)
{
    const double Inf = std::numeric_limits<double>::infinity();
    std::vector<double> Angles = Accumulated(0, 1, 40);
    Angles[5] = std::numeric_limits<double>::quiet_NaN();
    Angles[17] = Inf;
    Angles[18] = -Inf;
    Angles[30] = 1e300;
    ExpectSameSweep(MakeSolver(NamedLinkages[0]), Angles, false, "no finite angle");
}

TEST(TCrankSweep, EmptySweepSolvesNothing)
{
    const TCrankSweep Got = SolveCrankSweep(MakeSolver(NamedLinkages[0]), nullptr, 0, true);
    EXPECT_EQ(Got.Solved, 0u);
    EXPECT_FALSE(Got.Failure);
    EXPECT_TRUE(Got.Phi2.empty());
}

} // namespace
