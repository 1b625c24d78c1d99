// The four-bar solver: coupler and rocker angles, angular velocities and angular accelerations of the
// hinged four-bar linkage ABCD at one crank angle, in closed form.
#pragma once

// A is the origin, B = L1·e^{iφ1}, D = L4·e^{iφ4} and C = B + L2·e^{iθ2} = D + L3·e^{iφ3}, θ2 being the
// coupler's direction, which FPhi2 gives modulo π.
// Callers assign the inputs and call Calculate; a sweep changes only FPhi1 between calls. All six
// outputs exactly 0 is the no-position result: the loop cannot close at that crank angle.
// The solver turns the crank angle into radians; beyond about 5.7E307 degrees that overflows, and it would
// then report a linkage that cannot be assembled instead of a failure. Raises EVarnelError for a crank
// angle in degrees that, or whose value in radians, is no finite number.
void CheckCrankAngle(double Degrees);

class TclsVarnelCal
{
  public:
    double FL1 = 130.0;  // crank AB
    double FL2 = 260.0;  // coupler BC
    double FL3 = 280.0;  // rocker DC, from D to C
    double FL4 = 400.0;  // frame AD
    double FPhi1 = 60.0; // crank angle, degrees
    double FPhi2 = 0;    // coupler angle, radians, principal value in (-π/2, π/2)
    double FPhi3 = 0;    // rocker angle, radians, in (-π, π)
    double FPhi4 = 0.0;  // frame angle, radians
    double FOmega1 = 20.0;
    double FOmega2 = 0;
    double FOmega3 = 0;
    double FAlpha2 = 0;
    double FAlpha3 = 0;
    // 0: C to the left of the directed line B→D ("上"), 1: to the right ("下"). Any other value keeps
    // FPhi3 as it is and solves the rest from it.
    int FSide = 0;

    // A zero divisor throws EZeroDivide; 0/0, or a result with no finite value, throws EInvalidOp. Either
    // way every output stays as it was.
    void Calculate();

    // The no-position result: all six outputs exactly 0.
    bool NoPosition() const
    {
        return FPhi2 == 0 && FPhi3 == 0 && FOmega2 == 0 && FOmega3 == 0 && FAlpha2 == 0 && FAlpha3 == 0;
    }
};
