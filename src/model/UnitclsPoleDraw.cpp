// How a link draws itself (outline, view-list lines, key-point marks and their handle boxes) and the
// extent around it that selection uses.
#include "kinematics/UnitCommonMethod.h"
#include "model/UnitView.h"
#include "model/UnitclsPole.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"

namespace
{
void DrawCircle(TCanvas& C, const TView& View, double X, double Y, double R)
{
    double Left, Top, Right, Bottom;
    CircleBounds(X, Y, R, Left, Top, Right, Bottom);
    C.Ellipse(View.Column(Left), View.Row(Top), View.Column(Right), View.Row(Bottom));
}

// A value becomes the maximum when it reaches it and the minimum when it reaches that.
void Widen(double V, double& Max, double& Min)
{
    if (V >= Max)
        Max = V;
    if (V <= Min)
        Min = V;
}
} // namespace

void TclsPole::SetImage(TImage* Image)
{
    FImage = Image;
}

TCanvas& TclsPole::DrawingCanvas() const
{
    if (FImage == nullptr)
        throw EVarnelError("The link \"" + FFileName + "\" has no canvas to draw on");
    return FImage->Canvas();
}

TView TclsPole::CanvasView() const
{
    // A link's places are canvas units already: its view only flips y.
    TView View;
    View.Height = FImage->Height();
    return View;
}

void TclsPole::Draw()
{
    TCanvas& C = DrawingCanvas();
    C.Pen.Color = FFormColor;
    DrawForm();
    C.Pen.Color = FForeColor;
    DrawPoints();
}

void TclsPole::DrawForm()
{
    TCanvas& C = DrawingCanvas();
    const TView View = CanvasView();
    C.Pen.Width = FFormPenWidth;

    for (int I = 0; I < FCircleCount; ++I)
    {
        const TclsPoint& P = FCirclePoints[I];
        C.Pen.Color = FCircleColor[I];
        C.Pen.Width = FCircleWidth[I];
        DrawCircle(C, View, P.GetX(), P.GetY(), P.FSize);
    }

    for (int K = 1; K <= FLineCount; ++K)
    {
        const TclsPoint& S = FLinePoints[2 * K - 2];
        const TclsPoint& E = FLinePoints[2 * K - 1];
        C.Pen.Color = FLineColor[2 * K - 1];
        C.Pen.Width = FLineWidth[2 * K - 1];
        C.MoveTo(View.Column(S.GetX()), View.Row(S.GetY()));
        C.LineTo(View.Column(E.GetX()), View.Row(E.GetY()));
    }

    // An arc lies on the circle through its start point; its end point gives only the end radial.
    for (int A = 1; A <= FArcCount; ++A)
    {
        const double CX = FArcPoints[3 * A - 3].GetX(), CY = FArcPoints[3 * A - 3].GetY();
        const double PX = FArcPoints[3 * A - 2].GetX(), PY = FArcPoints[3 * A - 2].GetY();
        const double QX = FArcPoints[3 * A - 1].GetX(), QY = FArcPoints[3 * A - 1].GetY();
        C.Pen.Color = FArcColor[3 * A - 1];
        C.Pen.Width = FArcWidth[3 * A - 1];
        const double R = Distance(CX, CY, PX, PY);
        double X1, Y1, X2, Y2;
        ArcEndPoints(CX, CY, R, AngleOfLine(CX, CY, PX, PY), AngleOfLine(CX, CY, QX, QY), X1, Y1, X2, Y2);
        double Left, Top, Right, Bottom;
        CircleBounds(CX, CY, R, Left, Top, Right, Bottom);
        C.Arc(View.Column(Left), View.Row(Top), View.Column(Right), View.Row(Bottom), View.Column(X1),
              View.Row(Y1), View.Column(X2), View.Row(Y2));
    }
}

// The pen colour is the one Draw set.
void TclsPole::DrawPoints()
{
    TCanvas& C = DrawingCanvas();
    const TView View = CanvasView();
    C.Pen.Width = FViewPenWidth;

    for (int I = 0; I < FViewListCount; ++I)
    {
        const TclsPoint& From = KeyPoint(FViewList[I].From);
        const TclsPoint& To = KeyPoint(FViewList[I].To);
        C.MoveTo(View.Column(From.GetX()), View.Row(From.GetY()));
        C.LineTo(View.Column(To.GetX()), View.Row(To.GetY()));
    }

    // The handle is a 14-pixel square around the point whatever the radius of its mark.
    for (int I = 0; I < FPointCount; ++I)
    {
        const TclsPoint& P = KeyPoint(I);
        const double X = P.GetX(), Y = P.GetY();
        DrawCircle(C, View, X, Y, P.FSize);
        FHandleRect[I] = {PixelOffset(Round(X - 5), -2), PixelOffset(Round(Y + 5), 2),
                          PixelOffset(Round(X + 5), 2), PixelOffset(Round(Y - 5), -2)};
    }
}

// The extent of the key points, the lines and the circles; a circle counts with twice its radius, and
// arcs do not count. With nothing to measure the extent stays as it was.
void TclsPole::UpdateBounds()
{
    auto Start = [this](double X, double Y)
    {
        FMaxX = FMinX = X;
        FMaxY = FMinY = Y;
    };
    for (int I = 0; I < FPointCount; ++I)
        Start(KeyPoint(I).GetX(), KeyPoint(I).GetY());
    if (FLineCount > 0)
        Start(FLinePoints[0].GetX(), FLinePoints[0].GetY());
    if (FCircleCount > 0)
        Start(FCirclePoints[0].GetX(), FCirclePoints[0].GetY());

    for (int I = 0; I < FPointCount; ++I)
        Widen(KeyPoint(I).GetX(), FMaxX, FMinX);
    for (int I = 0; I < 2 * FLineCount; ++I)
        Widen(FLinePoints[I].GetX(), FMaxX, FMinX);
    for (int I = 0; I < FCircleCount; ++I)
    {
        const double X = FCirclePoints[I].GetX(), R = FCirclePoints[I].FSize;
        Widen(X - 2 * R, FMaxX, FMinX);
        Widen(X + 2 * R, FMaxX, FMinX);
    }

    for (int I = 0; I < FPointCount; ++I)
        Widen(KeyPoint(I).GetY(), FMaxY, FMinY);
    for (int I = 0; I < 2 * FLineCount; ++I)
        Widen(FLinePoints[I].GetY(), FMaxY, FMinY);
    for (int I = 0; I < FCircleCount; ++I)
    {
        const double Y = FCirclePoints[I].GetY(), R = FCirclePoints[I].FSize;
        Widen(Y + 2 * R, FMaxY, FMinY);
        Widen(Y - 2 * R, FMaxY, FMinY);
    }

    FBounds = {PixelOffset(Round(FMinX), -10), PixelOffset(Round(FMaxY), 10), PixelOffset(Round(FMaxX), 10),
               PixelOffset(Round(FMinY), -10)};
}

void TclsPole::GetBounds(TRect& R)
{
    UpdateBounds();
    R = FBounds;
}
