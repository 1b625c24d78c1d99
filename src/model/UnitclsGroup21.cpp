// Closing the four-bar loop at joint C and placing the coupler and rocker there.
#include "model/UnitclsGroup21.h"

#include "kinematics/UnitCommonMethod.h"
#include "model/UnitclsPole.h"
#include "platform/UnitErrors.h"

#include <cmath>

TclsGroup21::TclsGroup21()
{
    FPoint1.FSize = 0;
    FPoint2.FSize = 0;
}

void TclsGroup21::SetLinks(TclsPole* Link1, int Index1, TclsPole* Link2, int Index2)
{
    FLink1 = Link1;
    FPointIndex1 = Index1;
    FLink2 = Link2;
    FPointIndex2 = Index2;
}

void TclsGroup21::SetEndPoints(TclsPole& Pole1, int Index1, TclsPole& Pole2, int Index2)
{
    Pole1.GetPoint(Index1, FPoint1.FX0, FPoint1.FY0);
    Pole2.GetPoint(Index2, FPoint2.FX0, FPoint2.FY0);
}

void TclsGroup21::Solve()
{
    if (!FLink1 || !FLink2)
        throw EVarnelError("The class-II group has no links to place");
    FOutOfReach = 0;
    FPointIndex1 = 1;
    FPointIndex2 = 1;
    FLength1 = FLink1->GetPointDistance(FPointIndex1);
    FLength2 = FLink2->GetPointDistance(FPointIndex2);
    const double BX = FPoint1.FX0, BY = FPoint1.FY0, DX = FPoint2.FX0, DY = FPoint2.FY0;
    FSpan = Distance(BX, BY, DX, DY);

    // C by the law of cosines at B; a group out of reach is stretched along BD.
    const TDyad Joint = Dyad({BX, BY}, {DX, DY}, FLength1, FLength2, Side());
    FOutOfReach = Joint.Reach ? 0 : 1;
    const double G = Joint.Toward;
    if (FSide == static_cast<int>(TSide::Upper))
        FAngle1 = G + Joint.Opening + Pi;
    else if (FSide == static_cast<int>(TSide::Lower))
        FAngle1 = G - (Joint.Opening + Pi);
    else
    {
        FAngle2 = AngleOfLine(FJointX, FJointY, DX, DY);
        return;
    }
    FJointX = Joint.C.X;
    FJointY = Joint.C.Y;
    // Where C falls on D within rounding (a group stretched exactly onto its pivot, a rocker of no
    // length), the direction from C to D is rounding noise that the last bits of B would turn anywhere:
    // the rocker then carries on along the line from B through D.
    const double Scale = std::fabs(DX) + std::fabs(DY) + std::fabs(FLength1) + std::fabs(FLength2);
    if (Distance(FJointX, FJointY, DX, DY) <= 0x1p-40 * Scale)
        FAngle2 = G;
    else
        FAngle2 = AngleOfLine(FJointX, FJointY, DX, DY);
}

void TclsGroup21::Place()
{
    Solve();
    // Each bar's key point 1 must point from C towards its outer joint.
    FLink1->SetAngle(FAngle1 - FLink1->GetPointAngle(FPointIndex1));
    FLink2->SetAngle(FAngle2 - FLink2->GetPointAngle(FPointIndex2));
    FLink1->SetOrigin(FJointX, FJointY);
    FLink2->SetOrigin(FJointX, FJointY);
}

void TclsGroup21::Update()
{
    Place();
    FLink1->Draw();
    FLink2->Draw();
}

void TclsGroup21::SetImage(TImage* Image)
{
    if (FLink1)
        FLink1->SetImage(Image);
    if (FLink2)
        FLink2->SetImage(Image);
}
