// The four-bar diagram of the curve window: A at the origin, D on the x axis, the links numbered 1 to 4
// and the angles of the curves.
#include "ui/canvas/UnitCurvePicture.h"

#include "ui/canvas/UnitFourBarFigure.h"
#include "ui/canvas/UnitPictureDrawer.h"

#include <QPainter>

namespace
{
using Picture::DegreesOf;
using Picture::Polar;

// The linkage in picture units, y up: A at the origin, D on the x axis at (2.7, 0), C at (2, 2). The
// crank stands steep and the rocker leans back, so that every marked angle opens wide enough for its
// label.
constexpr double Phi1Deg = 60.0;
const TLinkage Shown{.L1 = 1.05, .L2 = 1.8344, .L3 = 2.119, .L4 = 2.7, .Phi4 = 0};
// What the picture covers, labels included.
constexpr Picture::TBounds Bounds{-0.45, 3.55, -0.45, 2.45};
constexpr double MaxX = Bounds.MaxX, MaxY = Bounds.MaxY;

const QString PhiLetter = QString(QChar(0x03C6));
const QString OmegaLetter = QString(QChar(0x03C9));
} // namespace

TCurvePicture::TCurvePicture(QWidget* Parent) : QWidget(Parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCurvePicture::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    P.fillRect(rect(), Qt::white);
    P.setRenderHint(QPainter::Antialiasing, true);
    P.setRenderHint(QPainter::TextAntialiasing, true);
    TPictureDrawer W(P, QRectF(rect()).adjusted(4, 4, -4, -4), Bounds, 0.24);

    const TFourBarFigure Figure(Shown, Phi1Deg);
    const QPointF A = Figure.A, B = Figure.B, C = *Figure.C, D = Figure.D;

    // The frame: A at the origin, D on the x axis, so that the frame AD (link 4) lies along it.
    W.Axis({-0.35, 0}, {MaxX - 0.1, 0});
    W.Axis({0, -0.4}, {0, MaxY - 0.05});
    W.Symbol({MaxX - 0.15, -0.22}, "x");
    W.Symbol({-0.2, MaxY - 0.15}, "y");

    // The horizontal through B that φ2 is measured from; φ3 is measured from the x axis itself.
    const double Phi2Deg = DegreesOf(B, C), Phi3Deg = DegreesOf(D, C);
    W.Line(B, B + QPointF(0.8, 0), 1.0, Qt::DashLine);

    TFigureLook Look;
    Look.Frame = QPen(Qt::gray, 3.0, Qt::SolidLine, Qt::RoundCap);
    Look.PivotDepth = 0.2;
    Look.Names = true;
    Look.NameOffsets = {QPointF(-0.2, 0.16), QPointF(-0.18, 0.14), QPointF(0, 0.22), QPointF(0.32, -0.2)};
    Figure.Draw(W, Look);

    W.Arc(A, 0.3, 0, Phi1Deg);
    W.Symbol(Polar(A, 0.47, Phi1Deg / 2 - 6), PhiLetter, "1");
    // The crank's sense of turning, counter-clockwise across the crank, named where it starts.
    W.Arc(A, 0.62, Phi1Deg - 25, Phi1Deg + 20, true);
    W.Symbol(Polar(A, 0.8, Phi1Deg - 32), OmegaLetter);
    W.Arc(B, 0.42, 0, Phi2Deg);
    W.Symbol(Polar(B, 0.62, Phi2Deg / 2), PhiLetter, "2");
    W.Arc(D, 0.3, 0, Phi3Deg);
    W.Symbol(Polar(D, 0.5, Phi3Deg / 2), PhiLetter, "3");

    // Link numbers beside the middle of each link.
    W.Symbol(A + (B - A) * 0.75 + QPointF(-0.15, 0.09), "1", {}, false);
    W.Symbol((B + C) / 2.0 + QPointF(-0.08, 0.18), "2", {}, false);
    W.Symbol((D + C) / 2.0 + QPointF(0.18, 0.08), "3", {}, false);
    W.Symbol((A + D) / 2.0 + QPointF(0, 0.16), "4", {}, false);
}
