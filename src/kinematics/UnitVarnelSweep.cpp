// The crank sweep: the lanes chosen for the processor at run time, the scalar solver for the angles
// they leave, in order, so that the first failing angle raises its error as a scalar sweep would.
#include "kinematics/UnitVarnelSweep.h"

#include "kinematics/UnitVarnelSweepLanes.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{

// The widest lanes this build and this processor share, narrowed by VARNEL_SWEEP_LANES.
TSweepLanes DetectLanes()
{
    TSweepLanes Widest = TSweepLanes::Plain;
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        Widest = TSweepLanes::Avx512;
    else if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        Widest = TSweepLanes::Avx2;
#endif
    const char* Asked = std::getenv("VARNEL_SWEEP_LANES");
    if (Asked && std::strcmp(Asked, "plain") == 0)
        return TSweepLanes::Plain;
    if (Asked && std::strcmp(Asked, "avx2") == 0 && Widest == TSweepLanes::Avx512)
        return TSweepLanes::Avx2;
    return Widest;
}

// The lanes asked for, narrowed to what the processor has.
TSweepLanes Usable(TSweepLanes Asked)
{
    const TSweepLanes Best = BestSweepLanes();
    if (Asked == TSweepLanes::Best || static_cast<int>(Asked) > static_cast<int>(Best))
        return Best;
    return Asked;
}

// Whether the lanes apply to the linkage at all: a side of 0 or 1 (any other keeps φ3 from one angle
// to the next), a rocker and a coupler of some length, and every input finite. Anything else goes
// through the scalar solver angle by angle, which raises or solves as it always has.
bool LanesApply(const TclsVarnelCal& Cal)
{
    return (Cal.FSide == 0 || Cal.FSide == 1) && Cal.FL2 != 0 && Cal.FL3 != 0 && std::isfinite(Cal.FL1) &&
           std::isfinite(Cal.FL2) && std::isfinite(Cal.FL3) && std::isfinite(Cal.FL4) &&
           std::isfinite(Cal.FPhi4) && std::isfinite(Cal.FOmega1);
}

// The lanes' constants, each formed as Calculate forms it, from the lengths over 2^Exponent.
TSweepLanesInput LanesInput(const TclsVarnelCal& Cal, int Exponent, const double* Degrees, std::size_t Count)
{
    TSweepLanesInput In;
    In.Degrees = Degrees;
    In.Count = Count;
    const double L1 = std::ldexp(Cal.FL1, -Exponent), L2 = std::ldexp(Cal.FL2, -Exponent);
    const double L3 = std::ldexp(Cal.FL3, -Exponent), L4 = std::ldexp(Cal.FL4, -Exponent);
    In.L1 = L1;
    In.L2 = L2;
    In.L3 = L3;
    In.S4 = std::sin(Cal.FPhi4);
    In.C4 = std::cos(Cal.FPhi4);
    In.L4C4 = L4 * In.C4;
    In.L4S4 = L4 * In.S4;
    In.L3L4 = L3 * L4;
    In.L1L3 = L1 * L3;
    In.L3Sq = L3 * L3;
    In.L3Sq2 = In.L3Sq * In.L3Sq;
    const double L2L3 = L2 * L3;
    In.L2L3Sq2 = L2L3 * L2L3;
    In.InvUDen = 1 / (2 * In.L3Sq);
    In.NoiseSum = In.L3Sq * (std::fabs(L3) * (std::fabs(L4) + std::fabs(L1)) + In.L3Sq + L2 * L2);
    In.Sigma = Cal.FSide == 0 ? 1.0 : -1.0;
    In.SigmaL3 = In.Sigma * L3;
    In.W1L1 = Cal.FOmega1 * L1;
    In.W1W1L1 = Cal.FOmega1 * In.W1L1;
    In.L3OverL2 = L3 / L2;
    return In;
}

void StoreScalar(TCrankSweep& Out, std::size_t I, const TclsVarnelCal& Cal)
{
    Out.Phi2[I] = Cal.FPhi2;
    Out.Phi3[I] = Cal.FPhi3;
    Out.Omega2[I] = Cal.FOmega2;
    Out.Omega3[I] = Cal.FOmega3;
    Out.Alpha2[I] = Cal.FAlpha2;
    Out.Alpha3[I] = Cal.FAlpha3;
    Out.Valid[I] = !Cal.NoPosition();
}

// One angle through the scalar solver; false, with the error kept, when it fails.
bool SolveScalar(TclsVarnelCal& Cal, double Degrees, bool NameTheCause, TCrankSweep& Out, std::size_t I)
{
    Cal.FPhi1 = Degrees;
    try
    {
        if (NameTheCause)
            Cal.CalculateNamingTheCause();
        else
            Cal.Calculate();
    }
    catch (...)
    {
        Out.Failure = std::current_exception();
        Out.Solved = I;
        return false;
    }
    StoreScalar(Out, I, Cal);
    return true;
}

// Angles per pass of the lanes: the scalar solver then mends the pass's flagged angles in order, while
// its outputs are still in the cache.
constexpr std::size_t PassLength = 512;

} // namespace

TSweepLanes BestSweepLanes()
{
    static const TSweepLanes Best = DetectLanes();
    return Best;
}

TCrankSweep SolveCrankSweep(const TclsVarnelCal& Linkage, const double* Degrees, std::size_t Count,
                            bool NameTheCause, TSweepLanes Lanes)
{
    TCrankSweep Out;
    SolveCrankSweep(Linkage, Degrees, Count, NameTheCause, Out, Lanes);
    return Out;
}

void SolveCrankSweep(const TclsVarnelCal& Linkage, const double* Degrees, std::size_t Count,
                     bool NameTheCause, TCrankSweep& Out, TSweepLanes Lanes)
{
    for (auto* Column : {&Out.Phi2, &Out.Phi3, &Out.Omega2, &Out.Omega3, &Out.Alpha2, &Out.Alpha3})
        Column->resize(Count);
    Out.Valid.resize(Count);
    Out.Solved = Count;
    Out.Failure = nullptr;
    // The scalar solver runs on one copy throughout, as a scalar sweep runs on one solver: with a side
    // other than 0 or 1 each angle starts from the φ3 the one before left.
    TclsVarnelCal Cal = Linkage;

    void (*Solve)(const TSweepLanesInput&, const TSweepLanesOutput&) = nullptr;
#if defined(__x86_64__)
    switch (Usable(Lanes))
    {
    case TSweepLanes::Avx512:
        Solve = SolveSweepLanesAvx512;
        break;
    case TSweepLanes::Avx2:
        Solve = SolveSweepLanesAvx2;
        break;
    default:
        break;
    }
#else
    (void)Usable(Lanes);
#endif
    // Lengths spanning too far are refused by the scalar solver at the first angle, as a scalar sweep
    // would be.
    int Exponent = 0;
    bool Spans = true;
    try
    {
        Exponent = LengthExponent(Linkage.FL1, Linkage.FL2, Linkage.FL3, Linkage.FL4);
    }
    catch (const ELengthSpan&)
    {
        Spans = false;
    }
    if (!Solve || !Spans || !LanesApply(Linkage))
    {
        for (std::size_t I = 0; I < Count; ++I)
            if (!SolveScalar(Cal, Degrees[I], NameTheCause, Out, I))
                break;
        return;
    }

    TSweepLanesInput In = LanesInput(Linkage, Exponent, Degrees, Count);
    unsigned char Redo[PassLength];
    for (std::size_t First = 0; First < Count; First += PassLength)
    {
        const std::size_t N = Count - First < PassLength ? Count - First : PassLength;
        In.Degrees = Degrees + First;
        In.Count = N;
        const TSweepLanesOutput Lanes{Out.Phi2.data() + First,   Out.Phi3.data() + First,
                                      Out.Omega2.data() + First, Out.Omega3.data() + First,
                                      Out.Alpha2.data() + First, Out.Alpha3.data() + First,
                                      Out.Valid.data() + First,  Redo};
        Solve(In, Lanes);
        for (std::size_t J = 0; J < N; ++J)
            if (Redo[J] && !SolveScalar(Cal, Degrees[First + J], NameTheCause, Out, First + J))
                return;
    }
}

void LoadSweepPosition(TclsVarnelCal& Cal, const TCrankSweep& Sweep, std::size_t I, double Degrees)
{
    Cal.FPhi1 = Degrees;
    Cal.FPhi2 = Sweep.Phi2[I];
    Cal.FPhi3 = Sweep.Phi3[I];
    Cal.FOmega2 = Sweep.Omega2[I];
    Cal.FOmega3 = Sweep.Omega3[I];
    Cal.FAlpha2 = Sweep.Alpha2[I];
    Cal.FAlpha3 = Sweep.Alpha3[I];
}
