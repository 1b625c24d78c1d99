// The four-bar diagram drawn with QPainter, so that it stays crisp at any size and screen density.
#include "ui/UnitLinkagePicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979324;

double Rad(double Degrees)
{
    return Degrees * Pi / 180.0;
}

// The linkage in picture units with y up. The angles are chosen so that every marked angle opens wide
// enough to hold its label, and C lies well above the line BD.
constexpr double Phi1Deg = 62.0, L1 = 0.95;
constexpr double Phi4Deg = 20.0, L4 = 3.1;
const QPointF A(0.0, 0.0);
const QPointF B(L1* std::cos(Rad(Phi1Deg)), L1* std::sin(Rad(Phi1Deg)));
const QPointF C(2.2, 2.1);
const QPointF D(L4* std::cos(Rad(Phi4Deg)), L4* std::sin(Rad(Phi4Deg)));
// What the picture covers, labels included.
constexpr double MinX = -0.55, MaxX = 3.75, MinY = -0.5, MaxY = 2.55;

double DegreesOf(QPointF From, QPointF To)
{
    return std::atan2(To.y() - From.y(), To.x() - From.x()) * 180.0 / Pi;
}

QPointF Polar(QPointF Centre, double Radius, double Degrees)
{
    return Centre + QPointF(Radius * std::cos(Rad(Degrees)), Radius * std::sin(Rad(Degrees)));
}

// Picture units to the painter's pixels (y down).
class TMapping
{
  public:
    TMapping(const QRectF& Box)
    {
        FScale = std::min(Box.width() / (MaxX - MinX), Box.height() / (MaxY - MinY));
        FLeft = Box.center().x() - FScale * (MinX + MaxX) / 2.0;
        FBase = Box.center().y() + FScale * (MinY + MaxY) / 2.0;
    }
    QPointF operator()(QPointF P) const { return {FLeft + FScale * P.x(), FBase - FScale * P.y()}; }
    double Pixels(double Units) const { return FScale * Units; }

  private:
    double FScale = 1, FLeft = 0, FBase = 0;
};

class TPictureDrawer
{
  public:
    TPictureDrawer(QPainter& Painter, const QRectF& Box) : P(Painter), M(Box)
    {
        FTextPx = std::clamp(static_cast<int>(std::lround(M.Pixels(0.27))), 9, 18);
    }

    void Line(QPointF From, QPointF To, double Width, Qt::PenStyle Style = Qt::SolidLine)
    {
        P.setPen(QPen(Qt::black, Width, Style, Qt::RoundCap));
        P.drawLine(M(From), M(To));
    }

    // Counter-clockwise from From to To degrees; with an arrowhead at the end when asked.
    void Arc(QPointF Centre, double Radius, double From, double To, bool Arrow = false)
    {
        const double R = M.Pixels(Radius);
        const QPointF O = M(Centre);
        P.setPen(QPen(Qt::black, 1.0));
        P.setBrush(Qt::NoBrush);
        // Qt's arc angles are in sixteenths of a degree, counter-clockwise on the screen as here.
        P.drawArc(QRectF(O.x() - R, O.y() - R, 2 * R, 2 * R), static_cast<int>(std::lround(From * 16)),
                  static_cast<int>(std::lround((To - From) * 16)));
        if (Arrow)
            ArrowHead(M(Polar(Centre, Radius, To)), To + 90.0);
    }

    // A filled head whose tip is at Tip, pointing along Degrees (y up).
    void ArrowHead(QPointF Tip, double Degrees)
    {
        const double Length = std::max(5.0, M.Pixels(0.13)), Half = Length * 0.4;
        const double C = std::cos(Rad(Degrees)), S = -std::sin(Rad(Degrees)); // screen y is down
        const QPointF Back = Tip - QPointF(C, S) * Length;
        const QPointF Across(-S * Half, C * Half);
        QPainterPath Head;
        Head.moveTo(Tip);
        Head.lineTo(Back + Across);
        Head.lineTo(Back - Across);
        Head.closeSubpath();
        P.setPen(Qt::NoPen);
        P.setBrush(Qt::black);
        P.drawPath(Head);
    }

    void Joint(QPointF At)
    {
        const double R = std::max(2.5, M.Pixels(0.06));
        P.setPen(QPen(Qt::black, 1.2));
        P.setBrush(Qt::white);
        P.drawEllipse(M(At), R, R);
    }

    // A fixed pivot: a short ground line below the joint with hatching under it.
    void Ground(QPointF At)
    {
        const double Depth = 0.16, Half = 0.17;
        const QPointF Left(At.x() - Half, At.y() - Depth), Right(At.x() + Half, At.y() - Depth);
        Line(At, Left + QPointF(Half * 0.45, 0), 1.2);
        Line(At, Right - QPointF(Half * 0.45, 0), 1.2);
        Line(Left, Right, 1.2);
        for (int I = 0; I < 4; ++I)
        {
            const QPointF Top(Left.x() + 0.04 + I * (2 * Half - 0.04) / 3.0, Left.y());
            Line(Top, Top - QPointF(0.09, 0.09), 1.0);
        }
    }

    // A symbol such as φ1 or l2: the letter in italics, the index as a lowered smaller digit, the whole
    // centred on At.
    void Symbol(QPointF At, const QString& Letter, const QString& Index = {}, bool Italic = true)
    {
        QFont Main = P.font();
        Main.setPixelSize(FTextPx);
        Main.setItalic(Italic);
        QFont Small = Main;
        Small.setItalic(false);
        Small.setPixelSize(std::max(7, FTextPx * 2 / 3));
        const QFontMetricsF MainMetrics(Main), SmallMetrics(Small);
        const double Width = MainMetrics.horizontalAdvance(Letter) +
                             (Index.isEmpty() ? 0.0 : SmallMetrics.horizontalAdvance(Index) + 1.0);
        const QPointF Centre = M(At);
        const double Left = Centre.x() - Width / 2.0;
        const double Baseline = Centre.y() + (MainMetrics.ascent() - MainMetrics.descent()) / 2.0;
        P.setPen(Qt::black);
        P.setFont(Main);
        P.drawText(QPointF(Left, Baseline), Letter);
        if (!Index.isEmpty())
        {
            P.setFont(Small);
            P.drawText(QPointF(Left + MainMetrics.horizontalAdvance(Letter) + 1.0, Baseline + FTextPx * 0.25),
                       Index);
        }
    }

    // The label of a link: beside its middle, Offset units to the left of the direction From → To.
    void LinkLabel(QPointF From, QPointF To, double Offset, const QString& Index)
    {
        const double Angle = Rad(DegreesOf(From, To));
        const QPointF Middle = (From + To) / 2.0;
        Symbol(Middle + QPointF(-std::sin(Angle), std::cos(Angle)) * Offset, "l", Index);
    }

  private:
    QPainter& P;
    TMapping M;
    int FTextPx = 12;
};
} // namespace

void DrawLinkagePicture(QPainter& Painter, const QRectF& Box, const TLinkageLabels& Labels)
{
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setRenderHint(QPainter::TextAntialiasing, true);
    TPictureDrawer W(Painter, Box);

    if (Labels.Axes)
    {
        W.Line({MinX + 0.1, 0}, {MaxX - 0.12, 0}, 1.0);
        W.ArrowHead(TMapping(Box)({MaxX - 0.12, 0}), 0);
        W.Line({0, MinY + 0.1}, {0, MaxY - 0.12}, 1.0);
        W.ArrowHead(TMapping(Box)({0, MaxY - 0.12}), 90);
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
    W.Line(A, D, 1.0, Qt::DashDotLine);
    W.Line(A, B, 2.4);
    W.Line(B, C, 2.4);
    W.Line(D, C, 2.4);
    W.Ground(A);
    W.Ground(D);
    for (QPointF J : {A, B, C, D})
        W.Joint(J);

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
    if (Labels.Points)
    {
        W.Symbol(A + QPointF(-0.22, -0.24), "A", {}, false);
        W.Symbol(B + QPointF(-0.2, 0.12), "B", {}, false);
        W.Symbol(C + QPointF(0, 0.24), "C", {}, false);
        W.Symbol(D + QPointF(0.26, -0.22), "D", {}, false);
    }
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
