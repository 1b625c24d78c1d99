// The crank sweep: the four-bar solver over many crank angles of one linkage at once, in the widest
// vector lanes the processor has, with the scalar solver wherever the lanes cannot vouch for its result.
#pragma once

#include "kinematics/UnitclsVarnelCal.h"

#include <cstddef>
#include <exception>
#include <vector>

// The solver's six results at each crank angle of a sweep, column by column, and whether the linkage
// takes the position there (false: the no-position result, all six 0).
struct TCrankSweep
{
    std::vector<double> Phi2, Phi3, Omega2, Omega3, Alpha2, Alpha3;
    std::vector<unsigned char> Valid;
    // The angles solved, from the first on; fewer than asked when the solver failed at the next one,
    // whose error Failure then holds.
    std::size_t Solved = 0;
    std::exception_ptr Failure;
};

// How the lanes are computed: the scalar solver alone, or four or eight angles at once. Best is the
// widest the processor offers; a wider choice than it offers falls back to the widest it has.
enum class TSweepLanes
{
    Plain,
    Avx2,
    Avx512,
    Best
};

// The lanes Best stands for on this processor. The environment variable VARNEL_SWEEP_LANES set to
// "plain" or "avx2" narrows them, so that a machine with wider lanes can run everything through the
// narrower ones too.
TSweepLanes BestSweepLanes();

// Solves Linkage (lengths, φ4, ω1 and side as its inputs, FPhi3 as the start of a side other than 0
// or 1) at the crank angles Degrees[0 .. Count), in that order, as Calculate would one after the other
// on one solver (CalculateNamingTheCause when NameTheCause): the same no-position results, the same
// errors at the same first failing angle, and results equal to the scalar solver's up to rounding
// (the lanes' sines and arctangents are within an ulp of the library's). Linkage is not changed.
TCrankSweep SolveCrankSweep(const TclsVarnelCal& Linkage, const double* Degrees, std::size_t Count,
                            bool NameTheCause, TSweepLanes Lanes = TSweepLanes::Best);
// The same into Out, whose columns keep their memory from one sweep to the next: fresh memory costs a
// page fault per page on first touch, more than the solving itself on some machines.
void SolveCrankSweep(const TclsVarnelCal& Linkage, const double* Degrees, std::size_t Count,
                     bool NameTheCause, TCrankSweep& Out, TSweepLanes Lanes = TSweepLanes::Best);

// The solver's fields as a scalar sweep would leave them after the angle I of Sweep: FPhi1 that
// angle and the six results those of Sweep there.
void LoadSweepPosition(TclsVarnelCal& Cal, const TCrankSweep& Sweep, std::size_t I, double Degrees);
