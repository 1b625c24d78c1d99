// The four-bar solver: closed-form position, velocity and acceleration analysis of the hinged four-bar
// linkage at one crank angle.
#include "kinematics/UnitclsVarnelCal.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"

#include <cmath>

namespace
{

// Called when a divisor is zero: 0/0 has no value at all, anything else over zero is a division by zero.
[[noreturn]] void RaiseZeroDivisor(double Numerator)
{
    if (Numerator == 0)
        throw EInvalidOp();
    throw EZeroDivide();
}

} // namespace

void TclsVarnelCal::Calculate()
{
    const double Phi1 = FPhi1 * Pi / 180;
    const double S1 = std::sin(Phi1), C1 = std::cos(Phi1);
    const double S4 = std::sin(FPhi4), C4 = std::cos(FPhi4);

    // Position. With C = D + L3·(cos φ3, sin φ3), |C − B| = L2 becomes A·cos φ3 + B·sin φ3 + U = 0 with
    //   A = L3·L4·cos φ4 − L1·L3·cos φ1,  B = L3·L4·sin φ4 − L1·L3·sin φ1,
    //   U = (A² + B² + L3⁴ − (L2·L3)²) / (2·L3²),
    // which meets the unit circle only when D = A² + B² − U² > 0.
    const double A = FL3 * FL4 * C4 - FL1 * FL3 * C1;
    const double B = FL3 * FL4 * S4 - FL1 * FL3 * S1;
    const double AB2 = A * A + B * B;
    const double L3Sq = FL3 * FL3;
    const double L2L3 = FL2 * FL3;
    const double UNum = AB2 + L3Sq * L3Sq - L2L3 * L2L3;
    const double UDen = 2 * L3Sq;
    if (UDen == 0) [[unlikely]]
        RaiseZeroDivisor(UNum);
    const double U = UNum / UDen;
    const double D = AB2 - U * U;
    if (!(D > 0))
    {
        FPhi2 = FPhi3 = FOmega2 = FOmega3 = FAlpha2 = FAlpha3 = 0;
        return;
    }

    double Phi3, S3, C3;
    if (FSide == 0 || FSide == 1)
    {
        // Half-angle substitution t = tan(φ3/2): (U − A)·t² + 2·B·t + (A + U) = 0, t = (B ± S)/(A − U),
        // the upper sign for side 0. The same root as a point of the unit circle is
        //   (cos φ3, sin φ3) = (−U·A ∓ B·S, −U·B ± A·S) / (A² + B²),
        // which costs no sine or cosine; A² + B² > U² ≥ 0 here.
        const double S = std::sqrt(D);
        const double Sigma = FSide == 0 ? 1.0 : -1.0;
        const double TNum = B + Sigma * S;
        const double TDen = A - U;
        if (TDen == 0) [[unlikely]]
            RaiseZeroDivisor(TNum);
        Phi3 = 2 * std::atan(TNum / TDen);
        const double InvAB2 = 1 / AB2;
        C3 = (-U * A - Sigma * B * S) * InvAB2;
        S3 = (-U * B + Sigma * A * S) * InvAB2;
    }
    else
    {
        Phi3 = FPhi3;
        S3 = std::sin(Phi3);
        C3 = std::cos(Phi3);
    }

    // The coupler from B to C. The reported φ2 is the principal value of arctan(Y/X), which the windows
    // and the curve continuity rules are built on; it is the coupler's direction only when X > 0.
    double X = FL3 * C3 + FL4 * C4 - FL1 * C1;
    double Y = FL3 * S3 + FL4 * S4 - FL1 * S1;
    const double Phi2 = X != 0 ? std::atan(Y / X) : 0.0;

    // Velocities and accelerations need the true direction θ2 = atan2(Y, X): with φ2 + π in its place
    // (X < 0) ω2 changes sign and α2, α3 are wrong. The sines and cosines of θ2 differences are taken
    // from (X, Y) = r·(cos θ2, sin θ2) unnormalised, so
    //   P12 = r·sin(φ1 − θ2), Q12 = r·cos(φ1 − θ2), P32 = r·sin(φ3 − θ2), Q32 = r·cos(φ3 − θ2).
    // A coupler of zero computed length has direction 0, as atan2(0, 0).
    double R = std::sqrt(X * X + Y * Y);
    if (R == 0) [[unlikely]]
    {
        X = 1;
        Y = 0;
        R = 1;
    }
    const double P12 = S1 * X - C1 * Y;
    const double Q12 = C1 * X + S1 * Y;
    const double P32 = S3 * X - C3 * Y;
    const double Q32 = C3 * X + S3 * Y;
    const double S13 = S1 * C3 - C1 * S3;
    const double C13 = C1 * C3 + S1 * S3;

    // Derivatives of the loop L1·e^{iφ1} + L2·e^{iθ2} = L4·e^{iφ4} + L3·e^{iφ3} with ω1 constant:
    //   ω3 = ω1·L1·sin(φ1 − θ2) / (L3·sin(φ3 − θ2))
    //   ω2 = −ω1·L1·sin(φ1 − φ3) / (L2·sin(θ2 − φ3))
    //   α3 = (ω2²·L2 + ω1²·L1·cos(φ1 − θ2) − ω3²·L3·cos(φ3 − θ2)) / (L3·sin(φ3 − θ2))
    //   α2 = (ω3²·L3 − ω1²·L1·cos(φ1 − φ3) − ω2²·L2·cos(θ2 − φ3)) / (L2·sin(θ2 − φ3))
    // The sines in the divisors vanish at the dead points, where coupler and rocker are in line.
    const double W1L1 = FOmega1 * FL1;
    const double Den3 = FL3 * P32; // r·L3·sin(φ3 − θ2)
    if (Den3 == 0) [[unlikely]]
        RaiseZeroDivisor(W1L1 * P12);
    const double Den2 = FL2 * P32; // −r·L2·sin(θ2 − φ3)
    if (Den2 == 0) [[unlikely]]
        RaiseZeroDivisor(W1L1 * S13);
    const double Inv3 = 1 / Den3;
    const double Inv2 = 1 / Den2;
    const double Omega3 = W1L1 * P12 * Inv3;
    const double Omega2 = W1L1 * S13 * R * Inv2;
    const double W1W1L1 = FOmega1 * W1L1;
    const double W2W2L2 = Omega2 * Omega2 * FL2;
    const double W3W3L3 = Omega3 * Omega3 * FL3;
    const double Alpha3 = (W2W2L2 * R + W1W1L1 * Q12 - W3W3L3 * Q32) * Inv3;
    const double Alpha2 = (W2W2L2 * Q32 - (W3W3L3 - W1W1L1 * C13) * R) * Inv2;

    // Only inputs far outside any drawable linkage (or a non-finite kept φ3) overflow here; what has no
    // finite value is not passed on.
    if (!(std::isfinite(Phi2) && std::isfinite(Phi3) && std::isfinite(Omega2) && std::isfinite(Omega3) &&
          std::isfinite(Alpha2) && std::isfinite(Alpha3))) [[unlikely]]
        throw EInvalidOp();

    FPhi2 = Phi2;
    FPhi3 = Phi3;
    FOmega3 = Omega3;
    FOmega2 = Omega2;
    FAlpha3 = Alpha3;
    FAlpha2 = Alpha2;
}
