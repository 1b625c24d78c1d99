// Editing the mechanism on the canvas: hit tests, the selection frame and key-point handles, dragging
// supports and joints, panning the whole linkage and zooming the view about support A.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitNumbers.h"

#include <cmath>

namespace
{
// Zoom steps change the view scale by this much.
constexpr double ZoomStep = 0.2;
constexpr double ZoomTolerance = 1e-9;
// A press selects a bar within this distance of one of its lines.
constexpr double BarHitDistance = 10;
// Length of each stroke of a selection-frame corner, in pixels.
constexpr int FrameStroke = 10;
// Relative distance from the line BD within which joint C counts as lying on it.
constexpr double OnLineTolerance = 1e-9;

TPoint RoundedPoint(double X, double Y)
{
    return {Round(X), Round(Y)};
}
} // namespace

bool TclsAnalyse::HitTest(double X, double Y)
{
    const TPoint P = RoundedPoint(X, Y);
    // The full redraw also removes the marks of an earlier selection.
    UpdateAndDraw();
    FSelIndex = -1;
    FSelKind = SelNone;

    // The coupler point first, as it lies on the coupler; it is marked by its handle alone.
    if (FCouplerShown && Group21.FOutOfReach != 1 && HitCouplerPoint(X, Y))
    {
        FSelIndex = CouplerPointIndex;
        FSelKind = SelCouplerPoint;
        FSelPoint = 0;
        DrawCouplerHandle();
        return true;
    }
    // Supports first, then the bars: where two links overlap the earlier one wins.
    for (int I : {SupportALink, SupportDLink})
    {
        TRect R;
        PP[I].GetBounds(R);
        if (PointInRect(P, R))
        {
            FSelIndex = I;
            FSelKind = SelSupport;
            SelectLink(I, SelSupport);
            return true;
        }
    }
    for (int I : {CrankLink, CouplerLink, RockerLink})
    {
        TclsPole& Link = PP[I];
        for (int J = 0; J < Link.FViewListCount; ++J)
        {
            // Distance to the infinite line through the two key points the view-list line joins.
            const TViewPair& Line = Link.FViewList[J];
            const double D = PointToLineDistance(X, Y, Link.GetPointX(Line.From), Link.GetPointY(Line.From),
                                                 Link.GetPointX(Line.To), Link.GetPointY(Line.To));
            TRect R;
            Link.GetBounds(R);
            if (PointInRect(P, R) && D < BarHitDistance)
            {
                FSelIndex = I;
                FSelKind = SelBar;
                SelectLink(I, SelBar);
                return true;
            }
        }
    }
    return false;
}

// Kind tells a support from a bar for the caller; both are marked alike.
void TclsAnalyse::SelectLink(int Index, int /*Kind*/)
{
    TRect R;
    PP[Index].GetBounds(R);
    DrawSelectionFrame(R);
    DrawKeyPointMarks(Index);
}

void TclsAnalyse::DrawSelectionFrame(TRect R)
{
    TCanvas& C = DrawingCanvas();
    const TView V = View();
    C.Pen.Color = FFrameColor;
    C.Pen.Width = 1;
    // Screen corners (y down): the top edge is the row of R.Top.
    const int L = V.Column(R.Left), T = V.Row(R.Top), Rt = V.Column(R.Right), B = V.Row(R.Bottom);
    const int S = FrameStroke;
    // Each corner gets two strokes pointing into the rectangle.
    C.Line(L, T, L + S, T);
    C.Line(L, T, L, T + S);
    C.Line(Rt, T, Rt - S, T);
    C.Line(Rt, T, Rt, T + S);
    C.Line(L, B, L + S, B);
    C.Line(L, B, L, B - S);
    C.Line(Rt, B, Rt - S, B);
    C.Line(Rt, B, Rt, B - S);
}

void TclsAnalyse::DrawKeyPointMarks(int Index)
{
    TCanvas& C = DrawingCanvas();
    const TView V = View();
    const TclsPole& Link = PP[Index];
    for (int K = 0; K < Link.FPointCount; ++K)
    {
        // Key point 0, the link's origin, is marked grey; the others in the mark colour.
        const TColor Color = K == 0 ? RGB(100, 100, 100) : FMarkColor;
        C.Pen.Color = Color;
        C.Brush.Color = Color;
        const TRect& R = Link.FHandleRect[K];
        C.Rectangle(V.Column(R.Left), V.Row(R.Top), V.Column(R.Right), V.Row(R.Bottom));
        // The redraw clears the canvas with the brush, so it goes back to white.
        C.Pen.Color = RGB(0, 0, 0);
        C.Brush.Color = RGB(255, 255, 255);
    }
}

bool TclsAnalyse::HitCouplerPoint(double X, double Y) const
{
    double EX, EY;
    CouplerPointOnCanvas(EX, EY);
    return std::fabs(X - EX) <= CouplerHandleHalf && std::fabs(Y - EY) <= CouplerHandleHalf;
}

void TclsAnalyse::DrawCouplerHandle()
{
    TCanvas& C = DrawingCanvas();
    double EX, EY;
    CouplerPointOnCanvas(EX, EY);
    const TPoint E = View().Pixel(EX, EY);
    C.Pen.Color = FMarkColor;
    C.Brush.Color = FMarkColor;
    C.Rectangle(E.X - CouplerHandleHalf, E.Y - CouplerHandleHalf, E.X + CouplerHandleHalf,
                E.Y + CouplerHandleHalf);
    C.Pen.Color = RGB(0, 0, 0);
    C.Brush.Color = RGB(255, 255, 255);
}

bool TclsAnalyse::HitKeyPoint(double X, double Y)
{
    if (FSelIndex == CouplerPointIndex)
        return FCouplerShown && HitCouplerPoint(X, Y);
    if (FSelIndex < 0 || FSelIndex > 4)
        return false;
    const TPoint P = RoundedPoint(X, Y);
    const TclsPole& Link = PP[FSelIndex];
    bool Hit = false;
    // Where handles overlap the last one wins.
    for (int K = 0; K < Link.FPointCount; ++K)
        if (PointInRect(P, Link.FHandleRect[K]))
        {
            FSelPoint = K;
            Hit = true;
        }
    return Hit;
}

void TclsAnalyse::DragSupport(double DownX, double DownY, double X, double Y)
{
    // The support keeps its offset from the cursor: snapshot + (cursor − press point). A place on the
    // other support would leave the frame no length and is skipped.
    if (FSelIndex == SupportALink || FSelIndex == SupportDLink)
        MoveSupport(FSelIndex, FStored[FSelIndex].X0 + (X - DownX), FStored[FSelIndex].Y0 + (Y - DownY));
}

void TclsAnalyse::MoveSupport(int Index, double X, double Y)
{
    const TclsPole& Other = Index == SupportALink ? SupportD() : SupportA();
    if (X == Other.GetX0() && Y == Other.GetY0())
        return;
    PP[Index].SetOrigin(X, Y);
    // The crank turns about A, so its base moves with the support.
    if (Index == SupportALink)
        Crank().SetOrigin(X, Y);
    SetModified(true);
    UpdateAndDraw();
}

int TclsAnalyse::SideOfJoint(double CX, double CY) const
{
    const double BX = Crank().GetPointX(1), BY = Crank().GetPointY(1);
    const double DX = SupportD().GetX0(), DY = SupportD().GetY0();
    // C on the line BD (to rounding) lies on neither side: |BD × BC| ≤ ε·|BD|·|BC|.
    const double Cross = (DX - BX) * (CY - BY) - (DY - BY) * (CX - BX);
    if (std::fabs(Cross) <= OnLineTolerance * Distance(BX, BY, DX, DY) * Distance(BX, BY, CX, CY))
        return Group21.FSide;
    // Seen from C, B within the half-turn counter-clockwise from D puts C to the right of B→D.
    return InHalfTurn(BX, BY, CX, CY, DX, DY) ? 1 : 0;
}

// The press point is not needed: a grabbed key point goes where the cursor is. A place that would give a
// link no length (a joint on the other end of its link) is skipped: the link keeps its last length.
void TclsAnalyse::DragKeyPoint(double X, double Y, double /*DownX*/, double /*DownY*/)
{
    if (FSelIndex == SupportALink || FSelIndex == SupportDLink)
        MoveSupport(FSelIndex, X, Y);
    else if (FSelIndex == CrankLink && FSelPoint == 1)
    {
        // The crank end B follows the cursor: its length is |AB| (a bar is 100 × its scale) and its
        // angle the direction from A.
        double Len, Deg;
        DistanceAndAngle(Crank().GetX0(), Crank().GetY0(), X, Y, Len, Deg);
        if (!(Len > 0))
            return;
        Crank().SetScale(Len / 100);
        Crank().SetAngle(DegToRad(Deg));
        SetModified(true);
        UpdateAndDraw();
    }
    else if (FSelIndex == CouplerPointIndex)
    {
        // E follows the cursor on the coupler: P and Q are the cursor's place from B along B→C and to
        // its left, in real lengths.
        const double BX = Crank().GetPointX(1), BY = Crank().GetPointY(1);
        const double CX = Group21.FJointX, CY = Group21.FJointY;
        const double Length = Distance(BX, BY, CX, CY);
        if (!(Length > 0) || Group21.FOutOfReach == 1)
            return;
        const double UX = (CX - BX) / Length, UY = (CY - BY) / Length;
        const double RX = X - BX, RY = Y - BY;
        CheckScale();
        FCouplerP = View().ToReal(RX * UX + RY * UY);
        FCouplerQ = View().ToReal(RY * UX - RX * UY);
        SetModified(true);
        UpdateAndDraw();
        DrawCouplerHandle();
    }
    else if (FSelIndex == CouplerLink && FSelPoint == 0)
    {
        // Joint C: the coupler becomes |BC| and the rocker |DC| long, and the side is the one C is on,
        // so the group closes the loop at the cursor.
        const double BX = Crank().GetPointX(1), BY = Crank().GetPointY(1);
        const double DX = SupportD().GetX0(), DY = SupportD().GetY0();
        const double CouplerLength = Distance(BX, BY, X, Y), RockerLength = Distance(DX, DY, X, Y);
        if (!(CouplerLength > 0) || !(RockerLength > 0))
            return;
        Group21.FSide = SideOfJoint(X, Y);
        Coupler().SetOrigin(X, Y);
        Coupler().SetScale(CouplerLength / 100);
        Rocker().SetScale(RockerLength / 100);
        SetModified(true);
        UpdateAndDraw();
    }
}

void TclsAnalyse::Pan(double DownX, double DownY, double X, double Y)
{
    // The linkage moves rigidly from where it was at the last snapshot.
    const double DX = X - DownX, DY = Y - DownY;
    for (int I = 0; I < 5; ++I)
        PP[I].SetOrigin(FStored[I].X0 + DX, FStored[I].Y0 + DY);
    UpdateAndDraw();
}

void TclsAnalyse::ZoomIn()
{
    const double D = Distance(SupportA().GetX0(), SupportA().GetY0(), SupportD().GetX0(), SupportD().GetY0());
    if (D > MaxZoomInFrame)
        return;
    CheckScale();
    if (FScale + ZoomStep > MaxViewScale)
        return;
    const double K = (FScale + ZoomStep) / FScale;
    FScale = FScale + ZoomStep;
    ApplyScale(K);
    FRunning = false;
    UpdateAndDraw();
    // The next support drag starts from the rescaled places.
    StorePositions();
}

void TclsAnalyse::ZoomOut()
{
    const double D = Distance(SupportA().GetX0(), SupportA().GetY0(), SupportD().GetX0(), SupportD().GetY0());
    if (D < MinZoomOutFrame)
        return;
    CheckScale();
    // A long frame would let the scale reach 0 and below; the view stops at the smallest scale.
    if (FScale - ZoomStep < MinViewScale - ZoomTolerance)
        return;
    const double K = (FScale - ZoomStep) / FScale;
    FScale = FScale - ZoomStep;
    ApplyScale(K);
    FRunning = false;
    UpdateAndDraw();
    StorePositions();
}

void TclsAnalyse::ApplyScale(double Factor)
{
    // Every point P moves to P' = A + Factor·(P − A), so the linkage grows about A and each bar's
    // canvas length is multiplied by Factor.
    const double AX = SupportA().GetX0(), AY = SupportA().GetY0();
    auto Scaled = [&](double PX, double PY, double& X, double& Y)
    { PointOnSegment(AX, AY, PX, PY, Factor, X, Y); };

    double DX, DY;
    Scaled(SupportD().GetX0(), SupportD().GetY0(), DX, DY);
    SupportD().SetOrigin(DX, DY);

    // The crank keeps its angle; only its length changes.
    double BX, BY;
    Scaled(Crank().GetPointX(1), Crank().GetPointY(1), BX, BY);
    Crank().SetScale(Distance(AX, AY, BX, BY) / 100);

    double CX, CY;
    Scaled(Coupler().GetX0(), Coupler().GetY0(), CX, CY);
    Coupler().SetOrigin(CX, CY);
    Coupler().SetScale(Distance(CX, CY, BX, BY) / 100);
    Rocker().SetOrigin(CX, CY);
    Rocker().SetScale(Distance(CX, CY, DX, DY) / 100);

    CloseLoop();
}
