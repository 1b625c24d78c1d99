// The linkage value's geometry: the dyad at C, the assembly test and the joints at a crank angle.
#include "kinematics/UnitLinkage.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitCouplerPoint.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"

#include <cmath>

TDyad Dyad(TPlanePoint B, TPlanePoint D, double L2, double L3, TSide Side)
{
    TDyad R;
    const double Span = Distance(B.X, B.Y, D.X, D.Y);
    // Law of cosines at B: cos F = (L2² + BD² − L3²) / (2·L2·BD), F the angle between B→D and B→C.
    double CosF = 0;
    if (L2 != 0 && Span != 0)
        CosF = (L2 * L2 + Span * Span - L3 * L3) / (2 * L2 * Span);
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

bool CanAssemble(const TLinkage& Linkage, double Phi1)
{
    const double P1 = DegToRad(Phi1);
    TLoopClosure Loop;
    if (!LoopClosure(Linkage.L1, Linkage.L2, Linkage.L3, Linkage.L4, std::sin(P1), std::cos(P1),
                     std::sin(Linkage.Phi4), std::cos(Linkage.Phi4), Loop))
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
    TLinkagePlace P;
    P.B = CrankEnd(Linkage, Phi1);
    P.D = FramePivot(Linkage);
    P.C = Dyad(P.B, P.D, Linkage.L2, Linkage.L3, Linkage.Side).C;
    // E on the coupler; B and C apart wherever the loop closes with a coupler of some length.
    const TPlanePoint R = CouplerOffset(P.B, P.C, Linkage.CouplerP, Linkage.CouplerQ).value_or(TPlanePoint{});
    P.E = {P.B.X + R.X, P.B.Y + R.Y};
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
