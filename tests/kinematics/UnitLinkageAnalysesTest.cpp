// The analyses of a linkage value: they agree with the one position and the one assembly test, their
// errors carry the crank angle they failed at, and the curves' extremes count only the positions the
// linkage can take.
#include "kinematics/UnitLinkageAnalyses.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitVarnelSweep.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

// The default crank-rocker (130, 260, 280, 400), a double-rocker that closes on two arcs only, and one
// that closes nowhere.
const TLinkage CrankRocker = TLinkage{};
const TLinkage DoubleRocker = TLinkage{.L1 = 250, .L2 = 150, .L3 = 180, .L4 = 260};
const TLinkage NeverCloses = TLinkage{.L2 = 10, .L3 = 10};

} // namespace

// Every row of the table, the curves and the coupler point's table is valid exactly where the one
// assembly test says the loop closes, and holds the one position's values there.
TEST(LinkageAnalyses, TablesAgreeWithTheOnePositionAndTheAssemblyTest)
{
    for (const TLinkage& L : {CrankRocker, DoubleRocker, NeverCloses,
                              TLinkage{.L1 = 100, .L2 = 300, .L3 = 250, .L4 = 350, .Side = TSide::Lower}})
    {
        SCOPED_TRACE(L.L1);
        const std::vector<TMotionRow> Rows = Analysis::MotionTable(L, -30, 0.5, 900);
        const std::vector<TCouplerRow> Points = Analysis::CouplerTable(L, -30, 0.5, 900);
        ASSERT_EQ(Rows.size(), 901u);
        ASSERT_EQ(Points.size(), 901u);
        for (std::size_t I = 0; I < Rows.size(); ++I)
        {
            const TMotionRow& R = Rows[I];
            ASSERT_EQ(R.Phi1, Points[I].Phi1);
            const bool Closes = CanAssemble(L, R.Phi1);
            ASSERT_EQ(R.Valid, Closes) << R.Phi1;
            ASSERT_EQ(Points[I].State.has_value(), Closes) << R.Phi1;
            const TMotionRow One = Analysis::MotionAt(L, R.Phi1);
            ASSERT_EQ(One.Valid, Closes);
            for (double TMotionRow::*F : {&TMotionRow::Phi2, &TMotionRow::Phi3, &TMotionRow::Omega2,
                                          &TMotionRow::Omega3, &TMotionRow::Alpha2, &TMotionRow::Alpha3})
                ASSERT_NEAR(R.*F, One.*F, 1e-9 * (1 + std::fabs(One.*F))) << R.Phi1;
            if (!Closes)
                continue;
            // E on the coupler as the placed joints put it.
            const auto Place = PlaceLinkage(L, R.Phi1);
            ASSERT_TRUE(Place);
            ASSERT_NEAR(Points[I].State->X, Place->E.X, 1e-9);
            ASSERT_NEAR(Points[I].State->Y, Place->E.Y, 1e-9);
            const auto E = Analysis::CouplerAt(L, R.Phi1);
            ASSERT_TRUE(E);
            ASSERT_NEAR(E->X, Points[I].State->X, 1e-9);
        }
        const Analysis::TCurveSweep Curves = Analysis::SampleCurves(L, 0, 360);
        ASSERT_EQ(Curves.Samples.size(), 361u);
        for (std::size_t I = 0; I < Curves.Samples.size(); ++I)
            ASSERT_EQ(Curves.Valid[I] != 0, CanAssemble(L, Curves.Samples[I].Phi1));
    }
}

// The sweep's vector lanes decide "the loop closes" as the one assembly test does, at every lane width,
// on random linkages of every kind and at the flat positions of change-point linkages.
TEST(LinkageAnalyses, SweepLanesAssembleWhereTheAssemblyTestSays)
{
    std::mt19937_64 Random(24);
    std::uniform_real_distribution<double> Length(1, 500), Angle(-3.2, 3.2);
    std::vector<TLinkage> Linkages;
    for (int K = 0; K < 200; ++K)
    {
        Linkages.push_back(TLinkage{.L1 = Length(Random),
                                    .L2 = Length(Random),
                                    .L3 = Length(Random),
                                    .L4 = Length(Random),
                                    .Phi4 = Angle(Random),
                                    .Side = K % 2 ? TSide::Lower : TSide::Upper});
    }
    // Change points: 100 + 400 = 200 + 300 flattens at 0° and 180°; a parallelogram folds.
    Linkages.push_back(TLinkage{.L1 = 100, .L2 = 300, .L3 = 200, .L4 = 400});
    Linkages.push_back(TLinkage{.L1 = 100, .L2 = 400, .L3 = 100, .L4 = 400});
    Linkages.push_back(TLinkage{.L1 = 100, .L2 = 100, .L3 = 400, .L4 = 400, .Side = TSide::Lower});
    std::vector<double> Degrees;
    for (double D = -180; D <= 540; D += 0.25)
        Degrees.push_back(D);
    for (TSweepLanes Lanes : {TSweepLanes::Plain, TSweepLanes::Avx2, TSweepLanes::Avx512})
        for (const TLinkage& L : Linkages)
        {
            const TCrankSweep Sweep =
                SolveCrankSweep(SolverOf(L, 0), Degrees.data(), Degrees.size(), true, Lanes);
            ASSERT_FALSE(Sweep.Failure);
            for (std::size_t I = 0; I < Degrees.size(); ++I)
                ASSERT_EQ(Sweep.Valid[I] != 0, CanAssemble(L, Degrees[I]))
                    << "lanes " << static_cast<int>(Lanes) << ", L " << L.L1 << " " << L.L2 << " " << L.L3
                    << " " << L.L4 << ", at " << Degrees[I];
        }
}

// A failure names its crank angle and keeps the solver's kind and message: the first angle of a rocker
// of no length, the first position that closes when the crank is too fast for its velocities.
TEST(LinkageAnalyses, FailuresCarryTheirCrankAngle)
{
    TLinkage TooFast = DoubleRocker;
    TooFast.Omega1 = 1e300;
    double FirstClosing = 0;
    while (!CanAssemble(TooFast, FirstClosing))
        ++FirstClosing;
    ASSERT_GT(FirstClosing, 0);

    struct TCase
    {
        const char* Name;
        TLinkage Linkage;
        double Phi1;
    };
    // A length of 0 is refused before any crank angle is solved (LengthsOfEveryAnalysisFollowOneRule).
    const TCase Cases[] = {{"too fast", TooFast, FirstClosing}};
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // What the solver alone raises there.
        std::string Message;
        bool ZeroDivide = false;
        try
        {
            SolverOf(C.Linkage, C.Phi1).CalculateNamingTheCause();
        }
        catch (const EVarnelError& E)
        {
            Message = E.what();
            ZeroDivide = dynamic_cast<const EZeroDivide*>(&E) != nullptr;
        }
        ASSERT_FALSE(Message.empty());
        const std::function<void()> Analyses[] = {
            [&] { Analysis::MotionTable(C.Linkage, 0, 1, 360); },
            [&] { Analysis::CouplerTable(C.Linkage, 0, 1, 360); },
            [&] { Analysis::SampleCurves(C.Linkage, 0, 360); },
            [&] { Analysis::MotionAt(C.Linkage, C.Phi1); },
            [&] { Analysis::CouplerAt(C.Linkage, C.Phi1); },
        };
        for (std::size_t A = 0; A < std::size(Analyses); ++A)
        {
            SCOPED_TRACE(A);
            try
            {
                Analyses[A]();
                ADD_FAILURE() << "no error";
            }
            catch (const ECrankAngleFailure& F)
            {
                EXPECT_EQ(F.FPhi1, C.Phi1);
                EXPECT_EQ(F.Cause(), Message);
                EXPECT_EQ(dynamic_cast<const EZeroDivide*>(&F) != nullptr, ZeroDivide);
                EXPECT_EQ(dynamic_cast<const EInvalidOp*>(&F) != nullptr, !ZeroDivide);
            }
        }
    }
    // An angle refused before the solver sees it is no failure of the solver.
    EXPECT_THROW(Analysis::MotionAt(CrankRocker, std::numeric_limits<double>::infinity()), EVarnelError);
    try
    {
        Analysis::MotionTable(CrankRocker, 1e308, 1e308, 3);
        ADD_FAILURE() << "no error";
    }
    catch (const ECrankAngleFailure&)
    {
        ADD_FAILURE() << "an angle with no value is not the solver's failure";
    }
    catch (const EVarnelError&)
    {
    }
}

// The extremes of each curve over the positions the linkage can take: the double-rocker's φ3 least at
// 20°, not the 0 of a position it cannot take; none at all where it closes nowhere.
TEST(LinkageAnalyses, CurveExtremesCountOnlyThePositionsTheLinkageTakes)
{
    const Analysis::TCurveSweep Rocker = Analysis::SampleCurves(DoubleRocker, 0, 360);
    const auto Phi3 = Analysis::CurveExtremes(Rocker.Samples, Rocker.Valid, TCurveKind::Phi3);
    ASSERT_TRUE(Phi3);
    EXPECT_NEAR(Phi3->Min, 50.13, 0.005);
    EXPECT_EQ(Rocker.Samples[Phi3->MinAt].Phi1, 20);
    EXPECT_TRUE(Rocker.Valid[Phi3->MinAt] && Rocker.Valid[Phi3->MaxAt]);
    for (int K = 1; K <= 7; ++K)
    {
        SCOPED_TRACE(K);
        const TCurveKind Kind = CurveKindOf(K);
        const auto E = Analysis::CurveExtremes(Rocker.Samples, Rocker.Valid, Kind);
        ASSERT_TRUE(E);
        EXPECT_TRUE(Rocker.Valid[E->MinAt] && Rocker.Valid[E->MaxAt]);
        const Analysis::TCurveSweep Never = Analysis::SampleCurves(NeverCloses, 0, 360);
        EXPECT_FALSE(Analysis::CurveExtremes(Never.Samples, Never.Valid, Kind));
        // Without the validity every sample counts, the zeros included.
        EXPECT_TRUE(Analysis::CurveExtremes(Never.Samples, {}, Kind));
    }
    EXPECT_THROW(CurveKindOf(0), EVarnelError);
    EXPECT_THROW(CurveKindOf(8), EVarnelError);
}

// Ties go to the later sample; all six curves are searched together, one curve alone by itself.
TEST(LinkageAnalyses, CurveExtremesTiesAndKinds)
{
    const std::vector<TCurveSample> S = {
        {0, 1, 5, 0, 0, 0, -2}, {1, 5, 1, 0, 0, 0, 0}, {2, 1, 1, 0, 0, 0, -2}, {3, 9, -7, 0, 0, 0, 0}};
    const std::vector<int> Valid = {1, 1, 1, 0};
    struct TCase
    {
        TCurveKind Kind;
        double Min;
        std::size_t MinAt;
        double Max;
        std::size_t MaxAt;
    };
    const TCase Cases[] = {
        {TCurveKind::All, -2, 2, 5, 1},   {TCurveKind::Phi2, 1, 2, 5, 1},    {TCurveKind::Phi3, 1, 2, 5, 0},
        {TCurveKind::Omega2, 0, 2, 0, 2}, {TCurveKind::Alpha3, -2, 2, 0, 1},
    };
    for (const TCase& C : Cases)
    {
        SCOPED_TRACE(static_cast<int>(C.Kind));
        const auto E = Analysis::CurveExtremes(S, Valid, C.Kind);
        ASSERT_TRUE(E);
        EXPECT_EQ(E->Min, C.Min);
        EXPECT_EQ(E->MinAt, C.MinAt);
        EXPECT_EQ(E->Max, C.Max);
        EXPECT_EQ(E->MaxAt, C.MaxAt);
    }
    EXPECT_EQ(Analysis::CurveExtremes(S, {}, TCurveKind::Phi3)->MinAt, 3u);
}

// The coupler point's path: closed over the full turn of a crank-rocker's crank, over the crank's range
// of a double-rocker (each point where the loop closes), nothing where it closes nowhere.
TEST(LinkageAnalyses, CouplerPathFollowsTheCranksMotion)
{
    const Analysis::TCouplerPath Full = Analysis::CouplerPath(CrankRocker, 60);
    EXPECT_TRUE(Full.Closed);
    ASSERT_EQ(Full.Points.size(), 361u);
    EXPECT_NEAR(Full.Points.front().X, Full.Points.back().X, 1e-9);
    const auto At0 = PlaceLinkage(CrankRocker, 0);
    ASSERT_TRUE(At0);
    EXPECT_NEAR(Full.Points.front().X, At0->E.X, 1e-9);
    EXPECT_NEAR(Full.Points.front().Y, At0->E.Y, 1e-9);

    const Analysis::TCouplerPath Range = Analysis::CouplerPath(DoubleRocker, 90);
    EXPECT_FALSE(Range.Closed);
    EXPECT_GT(Range.Points.size(), 300u);

    const Analysis::TCouplerPath None = Analysis::CouplerPath(NeverCloses, 0);
    EXPECT_TRUE(None.Points.empty());
}
