// The four-bar solver: coupler and rocker angles, angular velocities and angular accelerations of the
// hinged four-bar linkage ABCD at one crank angle, in closed form.
#pragma once

#include "platform/UnitErrors.h"

#include <cstdint>

// A is the origin, B = L1·e^{iφ1}, D = L4·e^{iφ4} and C = B + L2·e^{iθ2} = D + L3·e^{iφ3}, θ2 being the
// coupler's direction, which FPhi2 gives modulo π.
// Callers assign the inputs and call Calculate; a sweep changes only FPhi1 between calls. All six
// outputs exactly 0 is the no-position result: the loop cannot close at that crank angle.
// The solver turns the crank angle into radians; beyond about 5.7E307 degrees that overflows, and it would
// then report a linkage that cannot be assembled instead of a failure. Raises EVarnelError for a crank
// angle in degrees that, or whose value in radians, is no finite number.
void CheckCrankAngle(double Degrees);

// Angles, angular velocities and angular accelerations do not depend on the unit of length, so every
// analysis works in the lengths divided by a power of two near the longest (1 ≤ longest < 2): a
// multiplication by a power of two is exact, which keeps the results of lengths of every day bit for bit
// and lets lengths of any scale, from the smallest normal number to the largest, give the same angles.
// The lengths' squares and fourth powers must then stay normal numbers: a linkage whose longest length
// is more than MaxLengthSpan times its shortest non-zero one is refused.
constexpr double MaxLengthSpan = 1e12;

// The longest of the lengths' magnitudes is more than MaxLengthSpan times the shortest non-zero one.
class ELengthSpan : public EVarnelError
{
  public:
    ELengthSpan(double Longest, double Shortest);
};

// The exponent E with |L|·2^−E in [1, 2) for the longest of the four lengths (0 where none is a finite
// non-zero number), after checking their span: lengths spanning more than MaxLengthSpan raise
// ELengthSpan. Non-finite lengths are left to the solver's own checks.
int LengthExponent(double L1, double L2, double L3, double L4);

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

// The terms of the loop-closure equation that depend on the linkage alone (lengths and φ4), in the
// order the equation forms them, so that a sweep forms them once.
struct TLoopTerms
{
    double L3L4C4, L3L4S4; // L3·L4·cos φ4, L3·L4·sin φ4
    double L1L3, L3Sq;     // L1·L3, L3²
    double L3Sq2, L2L3Sq2; // L3⁴, (L2·L3)²
    double UDen, InvUDen;  // 2·L3² and its reciprocal (0 when it is 0)
};

inline TLoopTerms LoopTerms(double L1, double L2, double L3, double L4, double S4, double C4)
{
    TLoopTerms T;
    T.L3L4C4 = L3 * L4 * C4;
    T.L3L4S4 = L3 * L4 * S4;
    T.L1L3 = L1 * L3;
    T.L3Sq = L3 * L3;
    const double L2L3 = L2 * L3;
    T.L3Sq2 = T.L3Sq * T.L3Sq;
    T.L2L3Sq2 = L2L3 * L2L3;
    T.UDen = 2 * T.L3Sq;
    T.InvUDen = T.UDen != 0 ? 1 / T.UDen : 0;
    return T;
}

// Fills Out from the linkage's terms and the sine and cosine of φ1. Returns false, with A, B, AB2 and
// UNum set, when the rocker has no length and U has a zero divisor.
inline bool LoopClosure(const TLoopTerms& T, double S1, double C1, TLoopClosure& Out)
{
    Out.A = T.L3L4C4 - T.L1L3 * C1;
    Out.B = T.L3L4S4 - T.L1L3 * S1;
    Out.AB2 = Out.A * Out.A + Out.B * Out.B;
    Out.UNum = Out.AB2 + T.L3Sq2 - T.L2L3Sq2;
    if (T.UDen == 0) [[unlikely]]
        return false;
    Out.U = Out.UNum * T.InvUDen;
    Out.D = Out.AB2 - Out.U * Out.U;
    return true;
}

// The same from the lengths and the sines and cosines of φ1 and φ4.
inline bool LoopClosure(double L1, double L2, double L3, double L4, double S1, double C1, double S4,
                        double C4, TLoopClosure& Out)
{
    return LoopClosure(LoopTerms(L1, L2, L3, L4, S4, C4), S1, C1, Out);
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
    // What a position needs of the linkage alone (lengths and φ4), formed as the position's own
    // arithmetic forms it and kept while those inputs keep their bits (−0 against +0 too): a sweep
    // changes only the crank angle.
    struct TLinkageTerms
    {
        std::uint64_t Bits[5] = {};
        bool Kept = false;
        double S4 = 0, C4 = 1, L4C4 = 0, L4S4 = 0;
        TLoopTerms Loop{};
        // L3²·(|L3|·(|L4| + |L1|) + L3² + L2²): what A − U is rounded against, less A² + B².
        double NoiseSum = 0;
        double L3OverL2 = 0;                   // L3 / L2, 0 for a coupler of no length
        double L1 = 0, L2 = 0, L3 = 0, L4 = 0; // the lengths over 2^Exponent
        int Exponent = 0;
    };
    TLinkageTerms FTerms;
    const TLinkageTerms& LinkageTerms();
};
