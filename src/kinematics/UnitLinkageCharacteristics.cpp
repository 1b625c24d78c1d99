// The characteristics of the hinged four-bar linkage, in closed form.
//
// Everything follows from two triangles. The diagonal BD = d closes the crank side (A, B, D: sides L1,
// L4, d, the crank angle u = φ1 − φ4 at A) and the rocker side (B, C, D: sides L2, L3, d, the angle μ
// between coupler and rocker at C). As u runs from 0 to 180°, d grows from |L1 − L4| to L1 + L4; as d
// grows, μ grows. The loop closes where |L2 − L3| ≤ d ≤ L2 + L3, whichever side C takes, so the crank's
// range, μ and the transmission angle γ = min(μ, 180° − μ) depend on d alone and their extremes lie
// where d is extreme on the crank's range: at u = 0 or 180° (crank and frame in line) or at an end of
// the range (coupler and rocker in line, μ = 0 or 180°), with γ = 90° where d² = L2² + L3².
// The rocker's limit positions close the triangle A, D, C with |AC| = L1 + L2 or |L2 − L1|.
// Every angle of a triangle is taken by the half-angle form of the law of cosines, which keeps its
// full precision where the triangle is nearly flat, as it is near a change point.
#include "kinematics/UnitLinkageCharacteristics.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double DegPerRad = 180 / Pi;

// The angle of a triangle between its sides A and B, opposite its side C, in radians in [0, π]:
//   tan(γ/2) = √((C − A + B)·(C + A − B) / ((A + B − C)·(A + B + C))).
// A factor below 0, a triangle that does not quite close, counts as 0.
double TriangleAngle(double A, double B, double C)
{
    const double P = std::max(0.0, C - A + B), Q = std::max(0.0, C + A - B);
    const double R = std::max(0.0, A + B - C), S = A + B + C;
    return 2 * std::atan2(std::sqrt(P) * std::sqrt(Q), std::sqrt(R) * std::sqrt(S));
}

// A direction in radians as degrees in [0, 360).
double Direction(double Radians)
{
    double Deg = std::fmod(Radians * DegPerRad, 360.0);
    if (Deg < 0)
        Deg += 360;
    // −1E-17 + 360 rounds up to 360.
    return Deg >= 360 ? 0 : Deg;
}

// The angle between two directions, radians in [0, π].
double AngleBetween(double A, double B)
{
    return std::fabs(std::remainder(A - B, TwoPi));
}

void CheckLength(double L, const char* Name)
{
    if (!(L > 0) || !std::isfinite(L))
        throw EVarnelError(std::string("The length ") + Name +
                           " of the linkage must be a positive number, not " + FloatToStr(L));
}

TLinkageCharacteristics Compute(double L1, double L2, double L3, double L4, double Phi4, int Side,
                                double Phi1Deg)
{
    CheckLinkageLengths(L1, L2, L3, L4);
    if (!std::isfinite(Phi4))
        throw EVarnelError("The frame angle of the linkage must be a finite number");
    CheckCrankAngle(Phi1Deg);
    if (Side != 0 && Side != 1)
        throw EVarnelError("The side of joint C must be 0 or 1, not " + IntToStr(Side));
    // Every angle is that of the lengths over a power of two near the longest: exact, and no sum
    // below overflows.
    const int Exponent = LengthExponent(L1, L2, L3, L4);
    L1 = std::ldexp(L1, -Exponent);
    L2 = std::ldexp(L2, -Exponent);
    L3 = std::ldexp(L3, -Exponent);
    L4 = std::ldexp(L4, -Exponent);

    TLinkageCharacteristics Out;

    // Sums and differences that are equal in exact arithmetic count as equal when they differ by
    // rounding only: lengths in real units come out of canvas lengths and the view scale, of a design's
    // computation, of a file's scale times its canvas length read back.
    const double Tol = GrashofTolerance * std::max({L1, L2, L3, L4});
    double Sorted[4] = {L1, L2, L3, L4};
    std::sort(Sorted, Sorted + 4);
    const double Excess = (Sorted[0] + Sorted[3]) - (Sorted[1] + Sorted[2]);
    Out.Grashof = Excess <= Tol;
    Out.ChangePoint = std::fabs(Excess) <= Tol;

    // The crank turns fully when every crank angle closes the loop: d's range [|L1 − L4|, L1 + L4]
    // lies within [|L2 − L3|, L2 + L3]; the rocker likewise with the diagonal AC, of range
    // [|L4 − L3|, L4 + L3], within [|L1 − L2|, L1 + L2].
    const double DMin = std::fabs(L1 - L4), DMax = L1 + L4;
    const double Inner = std::fabs(L2 - L3), Outer = L2 + L3;
    const bool FarCut = DMax > Outer + Tol;  // the loop opens around u = 180°
    const bool NearCut = DMin < Inner - Tol; // the loop opens around u = 0
    Out.CrankFullTurn = !FarCut && !NearCut;
    Out.RockerFullTurn = std::fabs(L4 - L3) >= std::fabs(L1 - L2) - Tol && L4 + L3 <= L1 + L2 + Tol;
    Out.Kind = Out.CrankFullTurn && Out.RockerFullTurn   ? TLinkageKind::DoubleCrank
               : Out.CrankFullTurn || Out.RockerFullTurn ? TLinkageKind::CrankRocker
                                                         : TLinkageKind::DoubleRocker;

    Out.Assembles = DMin <= Outer + Tol && DMax >= Inner - Tol;
    if (!Out.Assembles)
        return Out;

    // The present crank angle from the frame, in [−π, π].
    const double U0 = std::remainder(DegToRad(Phi1Deg) - Phi4, TwoPi);

    // The crank's range as u from ULo to UHi (counter-clockwise), with d's extremes on it and where
    // they lie. A = the u where d = L2 + L3, B = the u where d = |L2 − L3|, both in [0, π].
    double ULo = -Pi, UHi = Pi;
    double UAtDMin = 0, UAtDMax = Pi;
    double RangeDMin = DMin, RangeDMax = DMax;
    // On the upper arc (u ≥ 0) or its mirror image.
    const double Upper = U0 >= 0 ? 1.0 : -1.0;
    if (FarCut && NearCut)
    {
        // Two arcs, [B, A] and [−A, −B], mirror images in the frame line: the one the crank is on.
        const double A = TriangleAngle(L1, L4, Outer), B = TriangleAngle(L1, L4, Inner);
        ULo = Upper > 0 ? B : -A;
        UHi = Upper > 0 ? A : -B;
        UAtDMin = Upper * B;
        UAtDMax = Upper * A;
        RangeDMin = Inner;
        RangeDMax = Outer;
    }
    else if (FarCut)
    {
        const double A = TriangleAngle(L1, L4, Outer);
        ULo = -A;
        UHi = A;
        UAtDMax = A;
        RangeDMax = Outer;
    }
    else if (NearCut)
    {
        const double B = TriangleAngle(L1, L4, Inner);
        ULo = B;
        UHi = TwoPi - B;
        UAtDMin = B;
        RangeDMin = Inner;
    }
    if (!Out.CrankFullTurn)
    {
        Out.CrankFrom = Direction(Phi4 + ULo);
        Out.CrankTo = Direction(Phi4 + UHi);
    }

    // The transmission angle: μ grows with d, γ = min(μ, 180° − μ) rises to 90° and falls again, so
    // its least value is at one end of d's range and its greatest at d² = L2² + L3² when that lies
    // within, otherwise at the end nearer 90°.
    // At an end of the crank's range coupler and rocker lie in line, μ = 0 or 180° exactly.
    const double MuMin = NearCut ? 0 : TriangleAngle(L2, L3, RangeDMin);
    const double MuMax = FarCut ? Pi : TriangleAngle(L2, L3, RangeDMax);
    if (MuMin <= Pi - MuMax)
        Out.GammaMin = TGammaExtreme{MuMin * DegPerRad, Direction(Phi4 + UAtDMin)};
    else
        Out.GammaMin = TGammaExtreme{(Pi - MuMax) * DegPerRad, Direction(Phi4 + UAtDMax)};
    if (MuMin <= HalfPi && MuMax >= HalfPi)
    {
        // Where the crank makes d = √(L2² + L3²): on the arc the crank is on, either one for a range
        // symmetric about the frame line.
        const double U90 = TriangleAngle(L1, L4, std::hypot(L2, L3));
        const double Sign = FarCut && NearCut ? Upper : 1.0;
        Out.GammaMax = TGammaExtreme{90, Direction(Phi4 + Sign * U90)};
    }
    else if (MuMax < HalfPi)
        Out.GammaMax = TGammaExtreme{MuMax * DegPerRad, Direction(Phi4 + UAtDMax)};
    else
        Out.GammaMax = TGammaExtreme{(Pi - MuMin) * DegPerRad, Direction(Phi4 + UAtDMin)};

    // A change point's flat positions: crank and frame in line (u = 0 or 180°) with coupler and rocker
    // in line too. The solver takes no position there, so nothing below is named as one.
    if (Out.ChangePoint)
    {
        if (std::fabs(DMin - Inner) <= Tol || std::fabs(DMin - Outer) <= Tol)
            Out.FlatPositions.push_back(Direction(Phi4));
        if (std::fabs(DMax - Outer) <= Tol || std::fabs(DMax - Inner) <= Tol)
            Out.FlatPositions.push_back(Direction(Phi4 + Pi));
    }
    // A triangle flat to within the tolerance has angles of about its square root: a limit position of
    // lengths that are a change point only to rounding lies within a hundredth of a degree of the flat one.
    const auto IsFlat = [&Out](double Phi1)
    {
        for (const double F : Out.FlatPositions)
            if (std::fabs(std::remainder(Phi1 - F, 360.0)) <= 0.01)
                return true;
        return false;
    };
    Out.GammaMin->Flat = IsFlat(Out.GammaMin->Phi1);

    // Now: d from the crank's present position, where the solver's own test closes the loop.
    const double DNow = std::hypot(L4 - L1 * std::cos(U0), L1 * std::sin(U0));
    const double P1 = DegToRad(Phi1Deg);
    TLoopClosure Loop;
    const bool ClosesNow =
        LoopClosure(L1, L2, L3, L4, std::sin(P1), std::cos(P1), std::sin(Phi4), std::cos(Phi4), Loop) &&
        Loop.D > 0;
    if (ClosesNow)
    {
        const double Mu = TriangleAngle(L2, L3, DNow);
        Out.GammaNow = std::min(Mu, Pi - Mu) * DegPerRad;
    }

    // The rocker's limit positions: crank and coupler in line, C at |AC| = L1 + L2 (stretched) or
    // |L2 − L1| (folded), on the linkage's side. With B on the line AC, C lies on the same side of
    // B→D as of A→D when B − A points the way of C − A, and on the other side when it points away:
    // stretched always, folded when L1 > L2 (which never happens with the crank turning fully and the
    // rocker not; the sign is kept general all the same).
    if (Out.CrankFullTurn && !Out.RockerFullTurn && L1 != L2)
    {
        const double Sigma = Side == 0 ? 1.0 : -1.0; // C to the left of B→D: counter-clockwise from AD
        const double AC1 = L1 + L2, AC2 = std::fabs(L2 - L1);
        const double Sigma2 = L2 > L1 ? Sigma : -Sigma;
        // Directions of AC and of DC: AC turned from AD by the angle at A, DC turned from DA by the
        // angle at D the other way.
        const double Dir1 = Phi4 + Sigma * TriangleAngle(L4, AC1, L3);
        const double Dir2 = Phi4 + Sigma2 * TriangleAngle(L4, AC2, L3);
        const double AtD1 = TriangleAngle(L4, L3, AC1), AtD2 = TriangleAngle(L4, L3, AC2);
        const double Phi3Limit1 = Phi4 + Pi - Sigma * AtD1;
        const double Phi3Limit2 = Phi4 + Pi - Sigma2 * AtD2;
        // The crank points along AC when stretched, and away from C when folded with L2 > L1.
        const double Phi1Limit2 = L2 > L1 ? Dir2 + Pi : Dir2;
        Out.Limit1 = TLimitPosition{Direction(Dir1), Direction(Phi3Limit1)};
        Out.Limit2 = TLimitPosition{Direction(Phi1Limit2), Direction(Phi3Limit2)};
        Out.Limit1->Flat = IsFlat(Out.Limit1->Phi1);
        Out.Limit2->Flat = IsFlat(Out.Limit2->Phi1);
        Out.SwingAngle = AngleBetween(Sigma * AtD1, Sigma2 * AtD2) * DegPerRad;
        const double Theta = AngleBetween(Dir1, Dir2) * DegPerRad;
        Out.LimitAngle = Theta;
        if (Theta < 180)
            Out.TimeRatio = (180 + Theta) / (180 - Theta);
    }
    return Out;
}

} // namespace

void CheckLinkageLengths(double L1, double L2, double L3, double L4)
{
    CheckLength(L1, "L1");
    CheckLength(L2, "L2");
    CheckLength(L3, "L3");
    CheckLength(L4, "L4");
    LengthExponent(L1, L2, L3, L4);
}

const char* LinkageKindName(TLinkageKind Kind)
{
    switch (Kind)
    {
    case TLinkageKind::CrankRocker:
        return "曲柄摇杆机构";
    case TLinkageKind::DoubleCrank:
        return "双曲柄机构";
    case TLinkageKind::DoubleRocker:
        break;
    }
    return "双摇杆机构";
}

const char* LinkageKindCsvName(TLinkageKind Kind)
{
    switch (Kind)
    {
    case TLinkageKind::CrankRocker:
        return "crank-rocker";
    case TLinkageKind::DoubleCrank:
        return "double-crank";
    case TLinkageKind::DoubleRocker:
        break;
    }
    return "double-rocker";
}

TLinkageCharacteristics LinkageCharacteristics(double L1, double L2, double L3, double L4, double Phi4,
                                               int Side, double Phi1)
{
    if (!std::isfinite(Phi4))
        throw EVarnelError("The frame angle of the linkage must be a finite number");
    return Compute(L1, L2, L3, L4, DegToRad(Phi4), Side, Phi1);
}

TLinkageCharacteristics LinkageCharacteristics(const TclsVarnelCal& Cal)
{
    return Compute(Cal.FL1, Cal.FL2, Cal.FL3, Cal.FL4, Cal.FPhi4, Cal.FSide, Cal.FPhi1);
}
