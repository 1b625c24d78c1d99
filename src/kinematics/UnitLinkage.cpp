// The linkage value's geometry: the dyad at C, the assembly test and the joints at a crank angle.
#include "kinematics/UnitLinkage.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitCouplerPoint.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"

#include <algorithm>
#include <cmath>

TDyad Dyad(TPlanePoint B, TPlanePoint D, double L2, double L3, TSide Side)
{
    TDyad R;
    const double Span = Distance(B.X, B.Y, D.X, D.Y);
    // Law of cosines at B: cos F = (L2² + BD² − L3²) / (2·L2·BD), F the angle between B→D and B→C.
    double CosF = 0;
    if (L2 != 0 && Span != 0)
    {
        // A ratio of lengths: taken over a power of two where the squares would leave the normal numbers.
        const int E = SquareSafeExponent(std::max({std::fabs(L2), Span, std::fabs(L3)}));
        const double S2 = std::ldexp(L2, -E), SS = std::ldexp(Span, -E), S3 = std::ldexp(L3, -E);
        CosF = (S2 * S2 + SS * SS - S3 * S3) / (2 * S2 * SS);
    }
    if (std::fabs(CosF) > 1)
    {
        // The bars cannot meet: stretched along B→D.
        R.Reach = false;
        CosF = 1;
    }
    R.Opening = std::acos(CosF);
    R.Toward = AngleOfVector(D.Y - B.Y, D.X - B.X);
    R.Direction = Side == TSide::Lower ? R.Toward - R.Opening : R.Toward + R.Opening;
    R.C.X = B.X + L2 * std::cos(R.Direction);
    R.C.Y = B.Y + L2 * std::sin(R.Direction);
    return R;
}

namespace
{
// The linkage in its lengths over 2^Exponent (see LengthExponent): the coupler point too, so that
// positions scale back exactly.
TLinkage Normalised(const TLinkage& Linkage, int& Exponent)
{
    Exponent = LengthExponent(Linkage.L1, Linkage.L2, Linkage.L3, Linkage.L4);
    TLinkage N = Linkage;
    for (double* L : {&N.L1, &N.L2, &N.L3, &N.L4, &N.CouplerP, &N.CouplerQ})
        *L = std::ldexp(*L, -Exponent);
    return N;
}

TPlanePoint Scaled(TPlanePoint P, int Exponent)
{
    return {std::ldexp(P.X, Exponent), std::ldexp(P.Y, Exponent)};
}
} // namespace

bool CanAssemble(const TLinkage& Linkage, double Phi1)
{
    int Exponent = 0;
    const TLinkage N = Normalised(Linkage, Exponent);
    const double P1 = DegToRad(Phi1);
    TLoopClosure Loop;
    if (!LoopClosure(N.L1, N.L2, N.L3, N.L4, std::sin(P1), std::cos(P1), std::sin(N.Phi4), std::cos(N.Phi4),
                     Loop))
        throw EZeroDivide();
    // Lengths so large that the squares overflow give no answer at all, rather than "cannot be assembled".
    if (!std::isfinite(Loop.D))
        throw EInvalidOp();
    return Loop.D > 0;
}

std::optional<TLinkagePlace> PlaceLinkage(const TLinkage& Linkage, double Phi1)
{
    if (!CanAssemble(Linkage, Phi1))
        return std::nullopt;
    // Placed in the normalised lengths, where no square overflows or vanishes, and scaled back.
    int Exponent = 0;
    const TLinkage N = Normalised(Linkage, Exponent);
    TLinkagePlace P;
    P.B = CrankEnd(N, Phi1);
    P.D = FramePivot(N);
    P.C = Dyad(P.B, P.D, N.L2, N.L3, N.Side).C;
    // E on the coupler; B and C apart wherever the loop closes with a coupler of some length.
    const TPlanePoint R = CouplerOffset(P.B, P.C, N.CouplerP, N.CouplerQ).value_or(TPlanePoint{});
    P.E = {P.B.X + R.X, P.B.Y + R.Y};
    for (TPlanePoint* Q : {&P.A, &P.B, &P.C, &P.D, &P.E})
        *Q = Scaled(*Q, Exponent);
    if (!std::isfinite(P.E.X) || !std::isfinite(P.E.Y))
        throw EInvalidOp(CouplerTooFar);
    return P;
}

TPlanePoint CrankEnd(const TLinkage& Linkage, double Phi1)
{
    const double P1 = DegToRad(Phi1);
    return {Linkage.L1 * std::cos(P1), Linkage.L1 * std::sin(P1)};
}

TPlanePoint FramePivot(const TLinkage& Linkage)
{
    return {Linkage.L4 * std::cos(Linkage.Phi4), Linkage.L4 * std::sin(Linkage.Phi4)};
}

void LoadLinkage(TclsVarnelCal& Cal, const TLinkage& Linkage)
{
    Cal.FL1 = Linkage.L1;
    Cal.FL2 = Linkage.L2;
    Cal.FL3 = Linkage.L3;
    Cal.FL4 = Linkage.L4;
    Cal.FPhi4 = Linkage.Phi4;
    Cal.FSide = static_cast<int>(Linkage.Side);
    Cal.FOmega1 = Linkage.Omega1;
}

TclsVarnelCal SolverOf(const TLinkage& Linkage, double Phi1)
{
    TclsVarnelCal Cal;
    LoadLinkage(Cal, Linkage);
    Cal.FPhi1 = Phi1;
    return Cal;
}

TLinkage LinkageOf(const TclsVarnelCal& Cal)
{
    TLinkage L;
    L.L1 = Cal.FL1;
    L.L2 = Cal.FL2;
    L.L3 = Cal.FL3;
    L.L4 = Cal.FL4;
    L.Phi4 = Cal.FPhi4;
    L.Side = static_cast<TSide>(Cal.FSide);
    L.Omega1 = Cal.FOmega1;
    return L;
}
