// The four-bar solver: coupler and rocker angles, angular velocities and angular accelerations of the
// hinged four-bar linkage ABCD at one crank angle, in closed form.
#pragma once

#include <cstdint>

// A is the origin, B = L1·e^{iφ1}, D = L4·e^{iφ4} and C = B + L2·e^{iθ2} = D + L3·e^{iφ3}, θ2 being the
// coupler's direction, which FPhi2 gives modulo π.
// Callers assign the inputs and call Calculate; a sweep changes only FPhi1 between calls. All six
// outputs exactly 0 is the no-position result: the loop cannot close at that crank angle.
// The solver turns the crank angle into radians; beyond about 5.7E307 degrees that overflows, and it would
// then report a linkage that cannot be assembled instead of a failure. Raises EVarnelError for a crank
// angle in degrees that, or whose value in radians, is no finite number.
void CheckCrankAngle(double Degrees);

// The loop-closure equation at one crank angle. With C = D + L3·(cos φ3, sin φ3), |C − B| = L2 reads
// A·cos φ3 + B·sin φ3 + U = 0 with
//   A = L3·L4·cos φ4 − L1·L3·cos φ1,  B = L3·L4·sin φ4 − L1·L3·sin φ1,
//   U = (A² + B² + L3⁴ − (L2·L3)²) / (2·L3²),
// which meets the unit circle, on either side of C, only when D = A² + B² − U² > 0. The solver and the
// property window's assembly test both decide with this one routine.
struct TLoopClosure
{
    double A, B;
    double AB2;  // A² + B²
    double UNum; // the numerator of U
    double U, D; // set only where LoopClosure returns true
};

// Fills Out from the lengths and the sines and cosines of φ1 and φ4. Returns false, with A, B, AB2 and
// UNum set, when the rocker has no length and U has a zero divisor.
inline bool LoopClosure(double L1, double L2, double L3, double L4, double S1, double C1, double S4,
                        double C4, TLoopClosure& Out)
{
    Out.A = L3 * L4 * C4 - L1 * L3 * C1;
    Out.B = L3 * L4 * S4 - L1 * L3 * S1;
    Out.AB2 = Out.A * Out.A + Out.B * Out.B;
    const double L3Sq = L3 * L3;
    const double L2L3 = L2 * L3;
    Out.UNum = Out.AB2 + L3Sq * L3Sq - L2L3 * L2L3;
    const double UDen = 2 * L3Sq;
    if (UDen == 0) [[unlikely]]
        return false;
    Out.U = Out.UNum * (1 / UDen);
    Out.D = Out.AB2 - Out.U * Out.U;
    return true;
}

class TclsVarnelCal
{
  public:
    double FL1 = 130.0;  // crank AB
    double FL2 = 260.0;  // coupler BC
    double FL3 = 280.0;  // rocker DC, from D to C
    double FL4 = 400.0;  // frame AD
    double FPhi1 = 60.0; // crank angle, degrees
    double FPhi2 = 0;    // coupler angle, radians, principal value in (-π/2, π/2)
    double FPhi3 = 0;    // rocker angle, radians, in [-π, π]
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

    // Calculate, with the input that made it fail named in the error where it can be told: a coupler or
    // rocker of no length, an input that is no finite number, a crank speed so large that the velocities
    // or accelerations overflow, lengths so large that their squares do. The error's kind stays.
    void CalculateNamingTheCause();

    // The no-position result: all six outputs exactly 0.
    bool NoPosition() const
    {
        return FPhi2 == 0 && FPhi3 == 0 && FOmega2 == 0 && FOmega3 == 0 && FAlpha2 == 0 && FAlpha3 == 0;
    }

  private:
    // The frame's sine and cosine, kept for the φ4 of the bits FFrameBits once FFrameKept: a sweep
    // changes only the crank angle. A φ4 of other bits (−0 against +0 too) takes them afresh.
    std::uint64_t FFrameBits = 0;
    bool FFrameKept = false;
    double FFrameSin = 0, FFrameCos = 1;
};
