// The four-bar solver loaded for a test case: the lengths, φ4 in radians, ω1 and the side, which may be
// any integer, as the solver takes it; the crank angle stays the solver's default until a test sets it.
#pragma once

#include "kinematics/UnitclsVarnelCal.h"

inline TclsVarnelCal LoadedSolver(double L1, double L2, double L3, double L4, double Phi4, double Omega1, int Side)
{
    TclsVarnelCal Cal;
    Cal.FL1 = L1;
    Cal.FL2 = L2;
    Cal.FL3 = L3;
    Cal.FL4 = L4;
    Cal.FPhi4 = Phi4;
    Cal.FOmega1 = Omega1;
    Cal.FSide = Side;
    return Cal;
}
