// The unit of length: the same linkage at any scale at which its lengths are normal numbers gives the
// same angles, angular velocities and accelerations in every analysis, its positions scaled; lengths
// spanning more than the solver honours are refused alike by every analysis.
#include "kinematics/UnitLinkageAnalyses.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitVarnelSweep.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{

// Everything the analyses say of one linkage: flags (validity, kind, assembly), values that do not
// depend on the unit of length, and lengths (positions, velocities, accelerations of points).
struct TSnapshot
{
    std::vector<int> Flags;
    std::vector<double> Angles, Lengths;
    // The coupler point's path: its ends lie at the crank's range ends, exactly where the loop stops
    // closing, so an end point comes and goes with the rounding of the lengths.
    std::vector<TCouplerState> Path;
};

void AddRow(TSnapshot& S, const TMotionRow& R)
{
    S.Flags.push_back(R.Valid);
    S.Angles.insert(S.Angles.end(), {R.Phi1, R.Phi2, R.Phi3, R.Omega2, R.Omega3, R.Alpha2, R.Alpha3});
}

void AddPoint(TSnapshot& S, const std::optional<TCouplerState>& E)
{
    S.Flags.push_back(E.has_value());
    const TCouplerState P = E.value_or(TCouplerState{});
    S.Lengths.insert(S.Lengths.end(), {P.X, P.Y, P.VX, P.VY, P.AX, P.AY});
}

void AddOptional(TSnapshot& S, const std::optional<double>& V)
{
    S.Flags.push_back(V.has_value());
    S.Angles.push_back(V.value_or(0));
}

// Every analysis of L, and where they must agree with each other, that they do.
TSnapshot Analyse(const TLinkage& L)
{
    TSnapshot S;
    AddRow(S, Analysis::MotionAt(L, 60));
    const std::vector<TMotionRow> Table = Analysis::MotionTable(L, 0, 1, 360);
    const std::vector<TCouplerRow> Points = Analysis::CouplerTable(L, 0, 1, 360);
    const Analysis::TCurveSweep Curves = Analysis::SampleCurves(L, 0, 360);
    bool AnyValid = false;
    for (std::size_t I = 0; I < Table.size(); ++I)
    {
        const TMotionRow& R = Table[I];
        AddRow(S, R);
        AddPoint(S, Points[I].State);
        const std::optional<TLinkagePlace> Place = PlaceLinkage(L, R.Phi1);
        // One answer to whether the linkage takes the position, from every analysis.
        EXPECT_EQ(CanAssemble(L, R.Phi1), R.Valid) << R.Phi1;
        EXPECT_EQ(Place.has_value(), R.Valid) << R.Phi1;
        EXPECT_EQ(Points[I].State.has_value(), R.Valid) << R.Phi1;
        EXPECT_EQ(Curves.Valid[I] != 0, R.Valid) << R.Phi1;
        AnyValid = AnyValid || R.Valid;
        if (Place)
        {
            S.Lengths.insert(S.Lengths.end(), {Place->B.X, Place->B.Y, Place->C.X, Place->C.Y, Place->D.X,
                                               Place->D.Y, Place->E.X, Place->E.Y});
            // The placed coupler point is the table's.
            EXPECT_NEAR(Place->E.X, Points[I].State->X, 1e-9 * std::fabs(L.L4 + L.CouplerP + L.CouplerQ));
        }
    }
    // The sweep's lanes agree with the scalar solver.
    std::vector<double> Degrees(Table.size());
    for (std::size_t I = 0; I < Degrees.size(); ++I)
        Degrees[I] = Table[I].Phi1;
    const TclsVarnelCal Cal = SolverOf(L, 0);
    const TCrankSweep Plain = SolveCrankSweep(Cal, Degrees.data(), Degrees.size(), true, TSweepLanes::Plain);
    const TCrankSweep Best = SolveCrankSweep(Cal, Degrees.data(), Degrees.size(), true, TSweepLanes::Best);
    EXPECT_EQ(Plain.Valid, Best.Valid);
    for (std::size_t I = 0; I < Degrees.size(); ++I)
    {
        EXPECT_NEAR(Plain.Phi3[I], Best.Phi3[I], 1e-12);
        EXPECT_NEAR(Plain.Omega2[I], Best.Omega2[I], 1e-9 * (1 + std::fabs(Plain.Omega2[I])));
        EXPECT_NEAR(Plain.Alpha3[I], Best.Alpha3[I], 1e-9 * (1 + std::fabs(Plain.Alpha3[I])));
    }

    for (std::size_t I = 0; I < Curves.Samples.size(); ++I)
    {
        const TCurveSample& C = Curves.Samples[I];
        S.Angles.insert(S.Angles.end(), {C.Phi2, C.Phi3, C.Omega2, C.Omega3, C.Alpha2, C.Alpha3});
    }
    const auto Extremes = Analysis::CurveExtremes(Curves.Samples, Curves.Valid, TCurveKind::All);
    S.Flags.push_back(Extremes.has_value());
    if (Extremes)
    {
        S.Angles.insert(S.Angles.end(), {Extremes->Min, Extremes->Max});
        S.Flags.insert(S.Flags.end(), {int(Extremes->MinAt), int(Extremes->MaxAt)});
    }

    const TLinkageCharacteristics C = Analysis::Characteristics(L, 60);
    EXPECT_EQ(C.Assembles, AnyValid);
    S.Flags.insert(S.Flags.end(), {int(C.Kind), C.Grashof, C.ChangePoint, C.CrankFullTurn, C.RockerFullTurn,
                                   C.Assembles, C.Limit1.has_value(), C.Limit2.has_value(),
                                   C.GammaMin.has_value(), C.GammaMax.has_value()});
    for (const auto& V : {C.CrankFrom, C.CrankTo, C.SwingAngle, C.LimitAngle, C.TimeRatio, C.GammaNow})
        AddOptional(S, V);
    for (const auto& P : {C.Limit1, C.Limit2})
        if (P)
            S.Angles.insert(S.Angles.end(), {P->Phi1, P->Phi3});
    for (const auto& G : {C.GammaMin, C.GammaMax})
        if (G)
            S.Angles.insert(S.Angles.end(), {G->Gamma, G->Phi1});

    AddPoint(S, Analysis::CouplerAt(L, 60));
    const Analysis::TCouplerPath Path = Analysis::CouplerPath(L, 60);
    S.Flags.push_back(Path.Closed);
    S.Path = Path.Points;
    return S;
}

TLinkage Scaled(TLinkage L, double Scale)
{
    for (double* V : {&L.L1, &L.L2, &L.L3, &L.L4, &L.CouplerP, &L.CouplerQ})
        *V *= Scale;
    return L;
}

// Directions near 0° and 360° are the same direction.
double AngleGap(double A, double B)
{
    const double Gap = std::fabs(A - B);
    return std::fabs(Gap - 360) < Gap ? std::fabs(Gap - 360) : Gap;
}

// The snapshot at Scale against the unscaled one: flags alike, the rest to Tolerance relative to the
// value's size (and to 1 for small values), lengths after dividing by Scale.
void ExpectSame(const TSnapshot& Unit, const TSnapshot& At, double Scale, double Tolerance)
{
    ASSERT_EQ(Unit.Flags.size(), At.Flags.size());
    for (std::size_t I = 0; I < Unit.Flags.size(); ++I)
        ASSERT_EQ(Unit.Flags[I], At.Flags[I]) << "flag " << I << " of " << Unit.Flags.size();
    ASSERT_EQ(Unit.Angles.size(), At.Angles.size());
    ASSERT_EQ(Unit.Lengths.size(), At.Lengths.size());
    int Wrong = 0;
    for (std::size_t I = 0; I < Unit.Angles.size() && Wrong < 5; ++I)
        if (!(AngleGap(Unit.Angles[I], At.Angles[I]) <= Tolerance * std::max(1.0, std::fabs(Unit.Angles[I]))))
        {
            ADD_FAILURE() << "value " << I << ": " << Unit.Angles[I] << " against " << At.Angles[I];
            ++Wrong;
        }
    // The paths: where rounding lets an end point in at one scale and not at the other, one is shifted
    // against the other by that point. At the range's very ends ω2 has no finite limit, so only the
    // points within are compared, after the shift that matches the middle point.
    ASSERT_LE(std::max(Unit.Path.size(), At.Path.size()) - std::min(Unit.Path.size(), At.Path.size()), 2u);
    const auto Gap = [&](std::size_t I, long Shift)
    {
        const long J = long(I) + Shift;
        if (J < 0 || J >= long(At.Path.size()))
            return HUGE_VAL;
        return std::fabs(Unit.Path[I].X - At.Path[J].X / Scale) +
               std::fabs(Unit.Path[I].Y - At.Path[J].Y / Scale);
    };
    long Shift = 0;
    const std::size_t Middle = Unit.Path.size() / 2;
    if (!Unit.Path.empty())
        for (long S = -2; S <= 2; ++S)
            if (Gap(Middle, S) < Gap(Middle, Shift))
                Shift = S;
    for (std::size_t I = 2; I + 2 < Unit.Path.size() && Wrong < 5; ++I)
    {
        const long J = long(I) + Shift;
        if (J < 2 || J + 2 >= long(At.Path.size()))
            continue;
        const TCouplerState& A = Unit.Path[I];
        const TCouplerState& B = At.Path[J];
        const double U[] = {A.X, A.Y, A.VX, A.VY, A.AX, A.AY}, V[] = {B.X, B.Y, B.VX, B.VY, B.AX, B.AY};
        for (int K = 0; K < 6; ++K)
            if (!(std::fabs(U[K] - V[K] / Scale) <= Tolerance * std::max(1.0, std::fabs(U[K]))))
            {
                ADD_FAILURE() << "path point " << I << ": " << U[K] << " against " << V[K] / Scale;
                ++Wrong;
            }
    }
    for (std::size_t I = 0; I < Unit.Lengths.size() && Wrong < 5; ++I)
    {
        const double Back = At.Lengths[I] / Scale;
        if (!(std::fabs(Unit.Lengths[I] - Back) <= Tolerance * std::max(1.0, std::fabs(Unit.Lengths[I]))))
        {
            ADD_FAILURE() << "length " << I << ": " << Unit.Lengths[I] << " against " << Back;
            ++Wrong;
        }
    }
}

// Random linkages of lengths 20 to 100 (some closing everywhere, some on arcs, some nowhere), random
// frame angle, side, crank speed and coupler point, from a fixed seed.
std::vector<TLinkage> RandomLinkages(int Count)
{
    std::mt19937_64 Random(20251217);
    std::uniform_real_distribution<double> Length(20, 100), Angle(-3, 3), Speed(-30, 30), Offset(-100, 100);
    std::vector<TLinkage> Out;
    for (int I = 0; I < Count; ++I)
    {
        TLinkage L;
        L.L1 = Length(Random);
        L.L2 = Length(Random);
        L.L3 = Length(Random);
        L.L4 = Length(Random);
        L.Phi4 = Angle(Random);
        L.Side = I % 2 ? TSide::Lower : TSide::Upper;
        L.Omega1 = Speed(Random);
        L.CouplerP = Offset(Random);
        L.CouplerQ = Offset(Random);
        Out.push_back(L);
    }
    // The default crank-rocker too.
    Out.push_back(TLinkage{});
    return Out;
}

} // namespace

// Scaled by every power of ten from 1E-300 to 1E300 the results agree to rounding; scaled by powers of
// two they are the very same numbers, positions scaled exactly.
TEST(ScaleInvariance, EveryAnalysisGivesTheSameAnglesAtAnyScale)
{
    for (const TLinkage& L : RandomLinkages(5))
    {
        SCOPED_TRACE(testing::Message() << L.L1 << " " << L.L2 << " " << L.L3 << " " << L.L4);
        const TSnapshot Unit = Analyse(L);
        // The coupler point's velocities and accelerations are lengths per second and per second
        // squared: where they pass the largest number, the one refusal names the point. At the ends
        // of the crank's range they grow without bound, and an end point that rounding lets in at one
        // scale may hold values far beyond those of the unscaled path: the refusal is accepted within
        // 1E50 of the largest number.
        double Largest = 0;
        for (const double V : Unit.Lengths)
            Largest = std::max(Largest, std::fabs(V));
        for (const TCouplerState& E : Unit.Path)
            for (const double V : {E.X, E.Y, E.VX, E.VY, E.AX, E.AY})
                Largest = std::max(Largest, std::fabs(V));
        for (int K = -300; K <= 300; K += 1)
        {
            SCOPED_TRACE(K);
            const double Scale = std::pow(10.0, K);
            try
            {
                ExpectSame(Unit, Analyse(Scaled(L, Scale)), Scale, 1e-9);
            }
            catch (const EInvalidOp& E)
            {
                EXPECT_NE(std::string(E.what()).find(CouplerTooFar), std::string::npos) << E.what();
                EXPECT_GT(Largest * Scale, 1e258) << E.what();
            }
            if (HasFailure())
                return;
        }
        for (int K = -1000; K <= 1000; K += 50)
        {
            SCOPED_TRACE(testing::Message() << "2^" << K);
            const double Scale = std::ldexp(1.0, K);
            try
            {
                // Exact but for a point's coordinate that cancels to below the normal numbers.
                ExpectSame(Unit, Analyse(Scaled(L, Scale)), Scale, 1e-15);
            }
            catch (const EInvalidOp& E)
            {
                EXPECT_GT(Largest * Scale, 1e258) << E.what();
            }
            if (HasFailure())
                return;
        }
    }
}

// The default linkage in a unit 1E68 times smaller: φ2 = 33.04°, ω3 = 4.254, as at every day's scale.
TEST(ScaleInvariance, TinyLinkageSolvesAsTheOrdinaryOne)
{
    const TLinkage Tiny{.L1 = 1.3e-66, .L2 = 2.6e-66, .L3 = 2.8e-66, .L4 = 4e-66};
    const TMotionRow Row = Analysis::MotionAt(Tiny, 60);
    ASSERT_TRUE(Row.Valid);
    EXPECT_NEAR(RadToDeg(Row.Phi2), 33.04, 0.005);
    EXPECT_NEAR(Row.Omega3, 4.254, 0.0005);
    const TMotionRow Plain = Analysis::MotionAt(TLinkage{}, 60);
    EXPECT_NEAR(Row.Phi3, Plain.Phi3, 1e-12);
    EXPECT_NEAR(Row.Alpha3, Plain.Alpha3, 1e-9 * std::fabs(Plain.Alpha3));
}

// Lengths spanning more than 1E12 are refused, at any scale, by every analysis and by the solver, with
// the one error; lengths spanning less are solved.
TEST(ScaleInvariance, LengthsSpanningTooFarAreRefusedByEveryAnalysis)
{
    for (const double Scale : {1e-280, 1e-66, 1.0, 1e77, 1e280})
    {
        SCOPED_TRACE(Scale);
        // A crank of 1E-11 against lengths about 1: the span 4E11 is honoured.
        const TLinkage Near = Scaled(TLinkage{.L1 = 1e-11, .L2 = 2.6, .L3 = 2.8, .L4 = 4}, Scale);
        EXPECT_TRUE(Analysis::MotionAt(Near, 60).Valid);
        EXPECT_TRUE(Analysis::Characteristics(Near, 60).Assembles);
        const TLinkage Far = Scaled(TLinkage{.L1 = 1e-13, .L2 = 2.6, .L3 = 2.8, .L4 = 4}, Scale);
        const std::function<void()> Analyses[] = {
            [&] { Analysis::MotionAt(Far, 60); },
            [&] { Analysis::MotionTable(Far, 0, 1, 360); },
            [&] { Analysis::CouplerTable(Far, 0, 1, 360); },
            [&] { Analysis::SampleCurves(Far, 0, 360); },
            [&] { Analysis::CouplerAt(Far, 60); },
            [&] { Analysis::CouplerPath(Far, 60); },
            [&] { Analysis::Characteristics(Far, 60); },
            [&] { CanAssemble(Far, 60); },
            [&] { PlaceLinkage(Far, 60); },
            [&] { SolverOf(Far, 60).Calculate(); },
            [&]
            {
                const double Degrees[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
                const TCrankSweep Sweep = SolveCrankSweep(SolverOf(Far, 0), Degrees, 9, true);
                EXPECT_EQ(Sweep.Solved, 0u);
                if (Sweep.Failure)
                    std::rethrow_exception(Sweep.Failure);
            },
        };
        for (std::size_t A = 0; A < std::size(Analyses); ++A)
        {
            SCOPED_TRACE(A);
            try
            {
                Analyses[A]();
                ADD_FAILURE() << "no error";
            }
            catch (const ELengthSpan& E)
            {
                EXPECT_NE(std::string(E.what()).find("is more than 1E12 times its shortest"),
                          std::string::npos)
                    << E.what();
            }
        }
    }
}

// One rule for the lengths in every analysis over crank angles: a frame of no length (A on D), or any
// length that is not a positive finite number, is refused by name, as the characteristics refuse it.
TEST(ScaleInvariance, LengthsOfEveryAnalysisFollowOneRule)
{
    const struct
    {
        TLinkage Linkage;
        const char* Says;
    } Cases[] = {
        {TLinkage{.L4 = 0}, "The length L4 of the linkage must be a positive number, not 0"},
        {TLinkage{.L3 = 0}, "The length L3 of the linkage must be a positive number, not 0"},
        {TLinkage{.L1 = -130}, "The length L1 of the linkage must be a positive number, not -130"},
        {TLinkage{.L2 = std::nan("")}, "The length L2 of the linkage must be a positive number"},
        {TLinkage{.L2 = HUGE_VAL}, "The length L2 of the linkage must be a positive number"},
    };
    for (const auto& C : Cases)
    {
        const std::function<void()> Analyses[] = {
            [&] { Analysis::MotionAt(C.Linkage, 60); },
            [&] { Analysis::MotionTable(C.Linkage, 0, 1, 360); },
            [&] { Analysis::CouplerTable(C.Linkage, 0, 1, 360); },
            [&] { Analysis::SampleCurves(C.Linkage, 0, 360); },
            [&] { Analysis::CouplerAt(C.Linkage, 60); },
            [&] { Analysis::CouplerPath(C.Linkage, 60); },
            [&] { Analysis::Characteristics(C.Linkage, 60); },
        };
        for (std::size_t A = 0; A < std::size(Analyses); ++A)
        {
            SCOPED_TRACE(testing::Message() << C.Says << " " << A);
            try
            {
                Analyses[A]();
                ADD_FAILURE() << "no error";
            }
            catch (const ECrankAngleFailure&)
            {
                ADD_FAILURE() << "refused at a crank angle";
            }
            catch (const EVarnelError& E)
            {
                EXPECT_EQ(std::string(E.what()).rfind(C.Says, 0), 0u) << E.what();
            }
        }
    }
}
