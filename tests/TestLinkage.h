// Linkages for the tests: a value made from its four lengths, with the frame's direction in degrees,
// the side of C and the coupler point after them when a test needs them.
#pragma once

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitLinkage.h"

inline TLinkage MakeLinkage(double L1, double L2, double L3, double L4, double Phi4Deg = 0,
                            TSide Side = TSide::Upper, double P = 130, double Q = 80)
{
    TLinkage L;
    L.L1 = L1;
    L.L2 = L2;
    L.L3 = L3;
    L.L4 = L4;
    L.Phi4 = DegToRad(Phi4Deg);
    L.Side = Side;
    L.CouplerP = P;
    L.CouplerQ = Q;
    return L;
}
