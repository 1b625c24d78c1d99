// Speed of the four-bar solver: one position, a sweep of the crank over a full turn, and the floor of
// library calls that one position cannot do without.
#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace
{

// Crank angles near the default 60°, a little apart so that no two iterations see the same input.
constexpr int Positions = 256;

std::array<double, Positions> CrankAngles()
{
    std::array<double, Positions> Angles{};
    for (int I = 0; I < Positions; ++I)
        Angles[I] = 60 + 0.01 * I;
    return Angles;
}

// The arguments of the unavoidable library calls at one position: sine and cosine of the crank and
// frame angles, the square root of the discriminant D, the arctangents of t = tan(φ3/2) and of Y/X.
struct TFloorArgs
{
    double Phi1, Phi4, D, T, YOverX;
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
        Args[I] = {P1, Cal.FPhi4, A * A + B * B - U * U, std::tan(Cal.FPhi3 / 2), std::tan(Cal.FPhi2)};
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

void BM_Floor(benchmark::State& State)
{
    const auto Args = FloorArgs();
    int I = 0;
    for (auto _ : State)
    {
        TFloorArgs In = Args[I];
        I = (I + 1) & (Positions - 1);
        benchmark::DoNotOptimize(In);
        double S1 = std::sin(In.Phi1), C1 = std::cos(In.Phi1);
        double S4 = std::sin(In.Phi4), C4 = std::cos(In.Phi4);
        double S = std::sqrt(In.D);
        double Phi3 = 2 * std::atan(In.T);
        double Phi2 = std::atan(In.YOverX);
        benchmark::DoNotOptimize(S1);
        benchmark::DoNotOptimize(C1);
        benchmark::DoNotOptimize(S4);
        benchmark::DoNotOptimize(C4);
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

} // namespace
