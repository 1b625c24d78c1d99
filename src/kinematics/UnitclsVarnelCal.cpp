// The four-bar solver: closed-form position, velocity and acceleration analysis of the hinged four-bar
// linkage at one crank angle.
#include "kinematics/UnitclsVarnelCal.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <string>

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

void CheckCrankAngle(double Degrees)
{
    if (!std::isfinite(Degrees))
        throw EVarnelError("The crank angle grows beyond the range of numbers");
    if (!std::isfinite(DegToRad(Degrees)))
        throw EVarnelError("The crank angle " + FloatToStr(Degrees) +
                           " is too large to be turned into radians");
}

ELengthSpan::ELengthSpan(double Longest, double Shortest)
    : EVarnelError("The longest length of the linkage, " + FloatToStr(Longest) +
                   ", is more than 1E12 times its shortest, " + FloatToStr(Shortest))
{
}

static_assert(MaxLengthSpan == 1e12, "the message names the span");

int LengthExponent(double L1, double L2, double L3, double L4)
{
    double Longest = 0, Shortest = 0;
    for (const double L : {L1, L2, L3, L4})
    {
        const double M = std::fabs(L);
        if (!(M > 0) || !std::isfinite(M))
            continue;
        Longest = std::max(Longest, M);
        Shortest = Shortest == 0 ? M : std::min(Shortest, M);
    }
    if (Longest == 0)
        return 0;
    if (Longest > MaxLengthSpan * Shortest)
        throw ELengthSpan(Longest, Shortest);
    return std::ilogb(Longest);
}

const TclsVarnelCal::TLinkageTerms& TclsVarnelCal::LinkageTerms()
{
    const std::uint64_t Bits[5] = {std::bit_cast<std::uint64_t>(FL1), std::bit_cast<std::uint64_t>(FL2),
                                   std::bit_cast<std::uint64_t>(FL3), std::bit_cast<std::uint64_t>(FL4),
                                   std::bit_cast<std::uint64_t>(FPhi4)};
    if (FTerms.Kept && Bits[0] == FTerms.Bits[0] && Bits[1] == FTerms.Bits[1] && Bits[2] == FTerms.Bits[2] &&
        Bits[3] == FTerms.Bits[3] && Bits[4] == FTerms.Bits[4]) [[likely]]
        return FTerms;
    TLinkageTerms& T = FTerms;
    T.Kept = false;
    const int E = LengthExponent(FL1, FL2, FL3, FL4);
    std::copy(std::begin(Bits), std::end(Bits), T.Bits);
    T.Exponent = E;
    T.L1 = std::ldexp(FL1, -E);
    T.L2 = std::ldexp(FL2, -E);
    T.L3 = std::ldexp(FL3, -E);
    T.L4 = std::ldexp(FL4, -E);
    T.S4 = std::sin(FPhi4);
    T.C4 = std::cos(FPhi4);
    T.L4C4 = T.L4 * T.C4;
    T.L4S4 = T.L4 * T.S4;
    T.Loop = LoopTerms(T.L1, T.L2, T.L3, T.L4, T.S4, T.C4);
    const double L3Sq = T.Loop.L3Sq;
    T.NoiseSum = L3Sq * (std::fabs(T.L3) * (std::fabs(T.L4) + std::fabs(T.L1)) + L3Sq + T.L2 * T.L2);
    T.L3OverL2 = T.L2 != 0 ? T.L3 / T.L2 : 0;
    T.Kept = true;
    return T;
}

void TclsVarnelCal::Calculate()
{
    const TLinkageTerms& K = LinkageTerms();
    const double Phi1 = DegToRad(FPhi1);
    const double S1 = std::sin(Phi1), C1 = std::cos(Phi1);
    // E = (pivot D) − (crank end B).
    const double Ex = K.L4C4 - K.L1 * C1;
    const double Ey = K.L4S4 - K.L1 * S1;

    // Position: A·cos φ3 + B·sin φ3 + U = 0, solvable when D > 0 (LoopClosure).
    TLoopClosure Loop;
    if (!LoopClosure(K.Loop, S1, C1, Loop)) [[unlikely]]
        RaiseZeroDivisor(Loop.UNum);
    const double A = Loop.A, B = Loop.B, AB2 = Loop.AB2, U = Loop.U, D = Loop.D;
    const double L3Sq = K.Loop.L3Sq;
    if (!(D > 0))
    {
        FPhi2 = FPhi3 = FOmega2 = FOmega3 = FAlpha2 = FAlpha3 = 0;
        return;
    }

    // (X, Y) = C − B, the coupler, of length r (L2 on the closed loop) and true direction
    // θ2 = atan2(Y, X). The reported φ2 = arctan(Y/X) (0 when X = 0) is that direction only when X > 0,
    // so φ2 never enters the derivatives: with φ2 + π in place of θ2, ω2 would change sign and α2, α3
    // would be wrong. The sines and cosines of differences with θ2 are taken from (X, Y) unnormalised,
    // as r·sin(φ1 − θ2) and so on; InvSin3 = 1/(r·L3·sin(φ3 − θ2)) and InvSin2 = 1/(r·L2·sin(φ3 − θ2)).
    const bool Solve = FSide == 0 || FSide == 1;
    const double W1L1 = FOmega1 * K.L1;
    double S3, C3, X, Y, R, InvSin3, InvSin2;
    double T = 0, YOverX = 0; // arguments of the two arctangents, taken last
    double Phi3AtPi = 0;      // ±1 where C lies at φ3 = ±π, t = tan(φ3/2) having no finite value
    if (Solve)
    {
        // Half-angle substitution t = tan(φ3/2): (U − A)·t² + 2·B·t + (A + U) = 0, t = (B ± S)/(A − U)
        // with S = √D, the upper sign for side 0. The same root as a point of the unit circle is
        //   (cos φ3, sin φ3) = (−U·A ∓ B·S, −U·B ± A·S) / (A² + B²),
        // A² + B² > U² ≥ 0 here, and so, with A = L3·Ex and B = L3·Ey,
        //   (X, Y) = L3·(cos φ3, sin φ3) + E = (Ex·G ∓ L3·B·S, Ey·G ± L3·A·S) / (A² + B²),
        //   G = A² + B² − L3²·U,
        // which gives arctan(Y/X) without waiting for cos φ3 and sin φ3.
        const double S = std::sqrt(D);
        const double Sigma = FSide == 0 ? 1.0 : -1.0;
        const double TNum = B + Sigma * S;
        const double TDen = A - U;
        // Where A − U = 0 the quadratic's leading coefficient vanishes: one root of t goes to infinity,
        // φ3 = ±π, and the other stays finite. With A = U, S = |B| and TNum = B + σ·|B|: on the side with
        // σ·B > 0, TNum = 2·B and C lies at φ3 = ±π, the limit of 2·atan(TNum / TDen); on the side with
        // σ·B < 0, TNum is 0 up to rounding, TNum / TDen is rounding noise over rounding noise, and the
        // root is the finite one of the conjugate form
        //   t = (B + σ·S) / (A − U) = −(A + U) / (B − σ·S),
        // whose divisor is at least S > 0 in magnitude. That side takes the conjugate form wherever A − U
        // lies within the rounding of A and U (TDenNoiseL3Sq / L3²: A rounds within terms of
        // L3·(L4 + L1), U within (A² + B² + L3⁴ + L2²·L3²) / (2·L3²); 2⁻⁴⁹ is 8 units in the last place).
        // A kite L1 = L2, L3 = L4 with its frame along x keeps one branch folded onto A, φ3 = π at every
        // crank angle, and its other branch lies there throughout. Everywhere else the quotient is as
        // before, bit for bit; D = 0, the flat position of a change-point linkage, stays the no-position
        // result above.
        const double TDenNoiseL3Sq = 0x1p-49 * (K.NoiseSum + AB2);
        if (Sigma * B < 0 && std::fabs(TDen) * L3Sq <= TDenNoiseL3Sq) [[unlikely]]
            T = -(A + U) / (B - Sigma * S);
        else if (TDen == 0) [[unlikely]]
            Phi3AtPi = TNum < 0 ? -1 : 1; // the limit of 2·atan(TNum / TDen), TDen → +0
        else
            T = TNum / TDen;
        const double G = AB2 - L3Sq * U;
        const double L3S = Sigma * K.L3 * S;
        const double XNum = Ex * G - B * L3S;
        const double YNum = Ey * G + A * L3S;
        if (XNum != 0)
            YOverX = YNum / XNum;
        const double InvAB2 = 1 / AB2;
        C3 = (-U * A - Sigma * B * S) * InvAB2;
        S3 = (-U * B + Sigma * A * S) * InvAB2;
        X = XNum * InvAB2;
        Y = YNum * InvAB2;
        // On the closed loop r = L2 and L3·(sin φ3·X − cos φ3·Y) = L3·(sin φ3·Ex − cos φ3·Ey) = σ·S:
        // the discriminant is the transmission sine, L2·L3·sin(φ3 − θ2) = σ·S, which D > 0 keeps off
        // zero. Only a coupler of no length leaves a zero divisor.
        if (K.L2 == 0) [[unlikely]]
            RaiseZeroDivisor(W1L1 * (S1 * C3 - C1 * S3));
        R = K.L2;
        InvSin3 = Sigma / S;
        InvSin2 = InvSin3 * K.L3OverL2;
    }
    else
    {
        // The kept φ3 need not close the loop: the coupler is what it is and its sines are taken as such.
        S3 = std::sin(FPhi3);
        C3 = std::cos(FPhi3);
        X = K.L3 * C3 + Ex;
        Y = K.L3 * S3 + Ey;
        if (X != 0)
            YOverX = Y / X;
        R = std::sqrt(X * X + Y * Y);
        // A coupler of zero computed length has direction 0, as atan2(0, 0).
        if (R == 0) [[unlikely]]
        {
            X = 1;
            Y = 0;
            R = 1;
        }
        const double P32 = S3 * X - C3 * Y; // r·sin(φ3 − θ2)
        const double Den3 = K.L3 * P32;
        if (Den3 == 0) [[unlikely]]
            RaiseZeroDivisor(W1L1 * (S1 * X - C1 * Y));
        const double Den2 = K.L2 * P32;
        if (Den2 == 0) [[unlikely]]
            RaiseZeroDivisor(W1L1 * (S1 * C3 - C1 * S3));
        InvSin3 = 1 / Den3;
        InvSin2 = 1 / Den2;
    }

    // Derivatives of the loop L1·e^{iφ1} + L2·e^{iθ2} = L4·e^{iφ4} + L3·e^{iφ3} with ω1 constant:
    //   ω3 = ω1·L1·sin(φ1 − θ2) / (L3·sin(φ3 − θ2))
    //   ω2 = −ω1·L1·sin(φ1 − φ3) / (L2·sin(θ2 − φ3))
    //   α3 = (ω2²·L2 + ω1²·L1·cos(φ1 − θ2) − ω3²·L3·cos(φ3 − θ2)) / (L3·sin(φ3 − θ2))
    //   α2 = (ω3²·L3 − ω1²·L1·cos(φ1 − φ3) − ω2²·L2·cos(θ2 − φ3)) / (L2·sin(θ2 − φ3))
    // with r·sin(φ1 − θ2) = P12, r·cos(φ1 − θ2) = Q12 and r·cos(φ3 − θ2) = Q32.
    const double S13 = S1 * C3 - C1 * S3;
    const double C13 = C1 * C3 + S1 * S3;
    const double P12 = S1 * X - C1 * Y;
    const double Q12 = C1 * X + S1 * Y;
    const double Q32 = C3 * X + S3 * Y;
    const double Omega3 = W1L1 * P12 * InvSin3;
    const double Omega2 = W1L1 * S13 * R * InvSin2;
    const double W1W1L1 = FOmega1 * W1L1;
    const double W2W2L2 = Omega2 * Omega2 * K.L2;
    const double W3W3L3 = Omega3 * Omega3 * K.L3;
    const double Alpha3 = (W2W2L2 * R + W1W1L1 * Q12 - W3W3L3 * Q32) * InvSin3;
    const double Alpha2 = (W2W2L2 * Q32 - (W3W3L3 - W1W1L1 * C13) * R) * InvSin2;

    const double Phi3 = !Solve ? FPhi3 : Phi3AtPi != 0 ? Phi3AtPi * Pi : 2 * std::atan(T);
    const double Phi2 = std::atan(YOverX);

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

namespace
{
// The input that makes Calculate fail, in words, or nothing where none can be named.
std::string FailureCause(const TclsVarnelCal& Cal)
{
    const struct
    {
        const char* Name;
        double Value;
    } Inputs[] = {{"the crank L1", Cal.FL1},          {"the coupler L2", Cal.FL2},
                  {"the rocker L3", Cal.FL3},         {"the frame L4", Cal.FL4},
                  {"the crank angle φ1", Cal.FPhi1},  {"the frame angle φ4", Cal.FPhi4},
                  {"the crank speed ω1", Cal.FOmega1}};
    for (const auto& Input : Inputs)
        if (!std::isfinite(Input.Value))
            return std::string(Input.Name) + " is no finite number";
    if (Cal.FL3 == 0)
        return "the rocker L3 has no length";
    if (Cal.FL2 == 0)
        return "the coupler L2 has no length";
    const auto Solves = [](TclsVarnelCal Copy)
    {
        try
        {
            Copy.Calculate();
            return true;
        }
        catch (const EVarnelError&)
        {
            return false;
        }
    };
    TclsVarnelCal Slow = Cal;
    Slow.FOmega1 = 1;
    if (Solves(Slow))
        return "the crank speed ω1 = " + FloatToStr(Cal.FOmega1) +
               " is so large that the angular velocities or accelerations overflow";
    const double Longest =
        std::max({std::fabs(Cal.FL1), std::fabs(Cal.FL2), std::fabs(Cal.FL3), std::fabs(Cal.FL4)});
    TclsVarnelCal Small = Slow;
    Small.FL1 /= Longest;
    Small.FL2 /= Longest;
    Small.FL3 /= Longest;
    Small.FL4 /= Longest;
    if (Longest > 1 && Solves(Small))
        return "the lengths are so large that their squares overflow";
    return {};
}
} // namespace

void TclsVarnelCal::CalculateNamingTheCause()
{
    try
    {
        Calculate();
    }
    catch (const EZeroDivide&)
    {
        const std::string Cause = FailureCause(*this);
        if (Cause.empty())
            throw;
        throw EZeroDivide(Cause);
    }
    catch (const EInvalidOp&)
    {
        const std::string Cause = FailureCause(*this);
        if (Cause.empty())
            throw;
        throw EInvalidOp(Cause);
    }
}
