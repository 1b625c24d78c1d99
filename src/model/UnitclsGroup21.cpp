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

    // Law of cosines at B: cos f = (L1² + BD² − L2²) / (2·L1·BD), f the angle between BD and BC.
    double C = 0;
    if (FLength1 != 0 && FSpan != 0)
        C = (FLength1 * FLength1 + FSpan * FSpan - FLength2 * FLength2) / (2 * FLength1 * FSpan);
    if (std::fabs(C) > 1)
    {
        // The bars cannot meet: stretch the group along BD.
        FOutOfReach = 1;
        C = 1;
    }
    const double F = std::acos(C);
    const double G = AngleOfVector(DY - BY, DX - BX);

    double Direction; // from B to C
    if (FSide == 0)
    {
        FAngle1 = G + F + Pi;
        Direction = G + F;
    }
    else if (FSide == 1)
    {
        FAngle1 = G - (F + Pi);
        Direction = G - F;
    }
    else
    {
        FAngle2 = AngleOfLine(FJointX, FJointY, DX, DY);
        return;
    }
    FJointX = BX + FLength1 * std::cos(Direction);
    FJointY = BY + FLength1 * std::sin(Direction);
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
