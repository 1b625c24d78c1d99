// Speed of the four-bar solver: one position, a sweep of the crank over a full turn, and the floor of
// library calls that one position cannot do without; and the crank sweep over the motion table's
// largest count of angles, which `make bench` sets beside the same closed form in numpy
// (bench/numpy_sweep.py).
#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitVarnelSweep.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "support/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{

// One position costs at most one and a half times the library calls it cannot do without.
const bool CalculateGoal = AddBenchRatio({"BM_Calculate", "BM_Floor", 1.5});

// Crank angles near the default 60°, a little apart so that no two iterations see the same input.
constexpr int Positions = 256;

std::array<double, Positions> CrankAngles()
{
    std::array<double, Positions> Angles{};
    for (int I = 0; I < Positions; ++I)
        Angles[I] = 60 + 0.01 * I;
    return Angles;
}

// The arguments of the library calls one position cannot do without: sine and cosine of the crank angle
// (the frame's are kept while φ4 stays, as in any sweep), the square root of the discriminant D, the
// arctangents of t = tan(φ3/2) and of Y/X.
struct TFloorArgs
{
    double Phi1, D, T, YOverX;
};

std::array<TFloorArgs, Positions> FloorArgs()
{
    std::array<TFloorArgs, Positions> Args{};
    const auto Angles = CrankAngles();
    for (int I = 0; I < Positions; ++I)
    {
        TclsVarnelCal Cal;
        Cal.FPhi1 = Angles[I];
        Cal.Calculate();
        const double P1 = Cal.FPhi1 * Pi / 180;
        const double A = Cal.FL3 * Cal.FL4 * std::cos(Cal.FPhi4) - Cal.FL1 * Cal.FL3 * std::cos(P1);
        const double B = Cal.FL3 * Cal.FL4 * std::sin(Cal.FPhi4) - Cal.FL1 * Cal.FL3 * std::sin(P1);
        const double L3Sq = Cal.FL3 * Cal.FL3;
        const double U =
            (A * A + B * B + L3Sq * L3Sq - (Cal.FL2 * Cal.FL3) * (Cal.FL2 * Cal.FL3)) / (2 * L3Sq);
        Args[I] = {P1, A * A + B * B - U * U, std::tan(Cal.FPhi3 / 2), std::tan(Cal.FPhi2)};
    }
    return Args;
}

void BM_Calculate(benchmark::State& State)
{
    const auto Angles = CrankAngles();
    TclsVarnelCal Cal;
    int I = 0;
    for (auto _ : State)
    {
        Cal.FPhi1 = Angles[I];
        I = (I + 1) & (Positions - 1);
        Cal.Calculate();
        benchmark::DoNotOptimize(Cal);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Calculate);

// The calls in the order in which each waits for the one before: the square root for the crank's sine
// and cosine, the two arctangents for the square root. Adding Z − Z (+0 for the finite Z here) makes an
// argument wait for Z without changing it.
void BM_Floor(benchmark::State& State)
{
    const auto Args = FloorArgs();
    int I = 0;
    for (auto _ : State)
    {
        TFloorArgs In = Args[I];
        I = (I + 1) & (Positions - 1);
        benchmark::DoNotOptimize(In);
        const double S1 = std::sin(In.Phi1), C1 = std::cos(In.Phi1);
        const double S = std::sqrt(In.D + (S1 - S1) + (C1 - C1));
        const double Phi3 = 2 * std::atan(In.T + (S - S));
        const double Phi2 = std::atan(In.YOverX + (S - S));
        benchmark::DoNotOptimize(S1);
        benchmark::DoNotOptimize(C1);
        benchmark::DoNotOptimize(S);
        benchmark::DoNotOptimize(Phi3);
        benchmark::DoNotOptimize(Phi2);
    }
}
BENCHMARK(BM_Floor);

// The motion table and curves solve every degree of a full turn.
void BM_Sweep361(benchmark::State& State)
{
    TclsVarnelCal Cal;
    double Offset = 0;
    for (auto _ : State)
    {
        for (int Deg = 0; Deg <= 360; ++Deg)
        {
            Cal.FPhi1 = Deg + Offset;
            Cal.Calculate();
            benchmark::DoNotOptimize(Cal);
        }
        Offset = Offset < 0.5 ? Offset + 1e-3 : 0;
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * 361);
}
BENCHMARK(BM_Sweep361);

// The motion table's largest sweep, 50 001 angles of the default linkage accumulated over a full turn,
// through the crank sweep: in the widest lanes the processor has (Lanes:3) and through the scalar
// solver alone (Lanes:0).
void BM_CrankSweep(benchmark::State& State)
{
    const auto Count = static_cast<std::size_t>(State.range(0));
    const auto Lanes = static_cast<TSweepLanes>(State.range(1));
    std::vector<double> Angles(Count);
    const double Step = 360.0 / static_cast<double>(Count - 1);
    double Phi = 0;
    for (double& Angle : Angles)
    {
        Angle = Phi;
        Phi += Step;
    }
    const TclsVarnelCal Cal;
    // The columns keep their memory from one sweep to the next, as numpy's temporaries are kept in
    // the heap beside it: both are timed on their arithmetic, not on the first touch of fresh pages.
    TCrankSweep Sweep;
    for (auto _ : State)
    {
        SolveCrankSweep(Cal, Angles.data(), Count, false, Sweep, Lanes);
        benchmark::DoNotOptimize(Sweep.Alpha3.data());
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * static_cast<std::int64_t>(Count));
}
BENCHMARK(BM_CrankSweep)
    ->ArgNames({"N", "Lanes"})
    ->Args({50001, static_cast<int>(TSweepLanes::Best)})
    ->Args({50001, static_cast<int>(TSweepLanes::Plain)})
    ->Unit(benchmark::kMicrosecond);

} // namespace
