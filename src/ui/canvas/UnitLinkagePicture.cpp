// The four-bar diagram of the property and simple-calculation windows.
#include "ui/canvas/UnitLinkagePicture.h"

#include "ui/canvas/UnitFourBarFigure.h"
#include "ui/canvas/UnitPictureDrawer.h"

#include <QPaintEvent>
#include <QPainter>

namespace
{
using Picture::DegreesOf;
using Picture::Polar;
using Picture::Rad;

// The linkage in picture units with y up. The angles are chosen so that every marked angle opens wide
// enough to hold its label, and C lies well above the line BD, at (2.2, 2.1).
constexpr double Phi1Deg = 62.0, Phi4Deg = 20.0;
TLinkage Shown(bool FrameAlongX)
{
    // D on the x axis lies a little nearer to A, so that its label stays clear of the axis name x.
    if (FrameAlongX)
        return {.L1 = 0.95, .L2 = 2.1604, .L3 = 2.2136, .L4 = 2.9, .Phi4 = 0};
    return {.L1 = 0.95, .L2 = 2.1604, .L3 = 1.2607, .L4 = 3.1, .Phi4 = Rad(Phi4Deg)};
}
// What the picture covers, labels included.
constexpr Picture::TBounds Bounds{-0.55, 3.75, -0.5, 2.55};
constexpr double MaxX = Bounds.MaxX, MinX = Bounds.MinX, MaxY = Bounds.MaxY, MinY = Bounds.MinY;

} // namespace

void DrawLinkagePicture(QPainter& Painter, const QRectF& Box, const TLinkageLabels& Labels)
{
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setRenderHint(QPainter::TextAntialiasing, true);
    TPictureDrawer W(Painter, Box, Bounds, 0.27);
    const TFourBarFigure Figure(Shown(Labels.FrameAlongX), Phi1Deg);
    const QPointF A = Figure.A, B = Figure.B, C = *Figure.C, D = Figure.D;

    if (Labels.Axes)
    {
        W.Axis({MinX + 0.1, 0}, {MaxX - 0.12, 0});
        W.Axis({0, MinY + 0.1}, {0, MaxY - 0.12});
        W.Symbol({MaxX - 0.15, -0.22}, "x");
        W.Symbol({0.18, MaxY - 0.2}, "y");
    }

    // The horizontals the coupler and rocker angles are measured from.
    const double BAngle = DegreesOf(B, C), DAngle = DegreesOf(D, C);
    if (Labels.Phi2)
        W.Line(B, B + QPointF(0.85, 0), 1.0, Qt::DashLine);
    if (Labels.Phi3)
        W.Line(D, D + QPointF(0.6, 0), 1.0, Qt::DashLine);

    // The frame is a thin line; the moving links are bars.
    TFigureLook Look;
    Look.PivotDepth = 0.16;
    Look.Names = Labels.Points;
    Look.NameOffsets = {QPointF(-0.22, -0.24), QPointF(-0.2, 0.12), QPointF(0, 0.24), QPointF(0.26, -0.22)};
    Figure.Draw(W, Look);

    if (Labels.Phi1)
    {
        W.Arc(A, 0.36, 0, Phi1Deg);
        W.Symbol(Polar(A, 0.58, Phi1Deg / 2 - 6), QString(QChar(0x03C6)), "1");
    }
    if (Labels.Phi4)
    {
        W.Arc(A, 1.0, 0, Phi4Deg);
        W.Symbol(Polar(A, 1.22, Phi4Deg / 2), QString(QChar(0x03C6)), "4");
    }
    if (Labels.Omega)
    {
        // Around A, across the crank and clear of the φ1 mark.
        W.Arc(A, 0.72, Phi1Deg - 16, Phi1Deg + 24, true);
        W.Symbol(Polar(A, 0.74, Phi1Deg + 42), QString(QChar(0x03C9)));
    }
    if (Labels.Phi2)
    {
        W.Arc(B, 0.46, 0, BAngle);
        W.Symbol(Polar(B, 0.66, BAngle / 2), QString(QChar(0x03C6)), "2");
    }
    if (Labels.Phi3)
    {
        W.Arc(D, 0.3, 0, DAngle);
        W.Symbol(Polar(D, 0.5, 55), QString(QChar(0x03C6)), "3");
    }
    if (Labels.L1)
        W.LinkLabel(A, B, 0.2, "1");
    if (Labels.L2)
        W.LinkLabel(B, C, 0.2, "2");
    if (Labels.L3)
        W.LinkLabel(D, C, -0.2, "3");
    if (Labels.L4)
        W.LinkLabel(A, D, 0.2, "4"); // above the frame: φ4 takes the room below it
    Painter.restore();
}

TLinkagePicture::TLinkagePicture(const TLinkageLabels& Labels, QWidget* Parent)
    : QWidget(Parent), FLabels(Labels)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLinkagePicture::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    P.fillRect(rect(), Qt::white);
    DrawLinkagePicture(P, QRectF(rect()).adjusted(2, 2, -2, -2), FLabels);
}
