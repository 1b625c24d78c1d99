// The four-bar diagram of the curve window, drawn with QPainter so that it stays crisp at any screen
// density: A at the origin, D on the x axis, the links numbered 1 to 4 and the angles of the curves.
#include "ui/UnitCurvePicture.h"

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

QPointF Polar(QPointF Centre, double Radius, double Degrees)
{
    return Centre + QPointF(Radius * std::cos(Rad(Degrees)), Radius * std::sin(Rad(Degrees)));
}

double DegreesOf(QPointF From, QPointF To)
{
    return std::atan2(To.y() - From.y(), To.x() - From.x()) * 180.0 / Pi;
}

// The linkage in picture units, y up. The crank stands steep and the rocker leans back, so that every
// marked angle opens wide enough for its label.
constexpr double Phi1Deg = 60.0;
const QPointF A(0.0, 0.0);
const QPointF B = Polar(A, 1.05, Phi1Deg);
const QPointF C(2.0, 2.0);
const QPointF D(2.7, 0.0);
// What the picture covers, labels included.
constexpr double MinX = -0.45, MaxX = 3.55, MinY = -0.45, MaxY = 2.45;

class TDrawer
{
  public:
    TDrawer(QPainter& Painter, const QRectF& Box) : P(Painter)
    {
        FScale = std::min(Box.width() / (MaxX - MinX), Box.height() / (MaxY - MinY));
        FLeft = Box.center().x() - FScale * (MinX + MaxX) / 2.0;
        FBase = Box.center().y() + FScale * (MinY + MaxY) / 2.0;
        FTextPx = std::clamp(static_cast<int>(std::lround(FScale * 0.24)), 9, 18);
    }

    QPointF Map(QPointF At) const { return {FLeft + FScale * At.x(), FBase - FScale * At.y()}; }

    void Line(QPointF From, QPointF To, double Width, Qt::PenStyle Style = Qt::SolidLine,
              const QColor& Color = Qt::black)
    {
        P.setPen(QPen(Color, Width, Style, Qt::RoundCap));
        P.drawLine(Map(From), Map(To));
    }

    // A filled head whose tip is at Tip (picture units), pointing along Degrees.
    void ArrowHead(QPointF Tip, double Degrees)
    {
        const double Length = std::max(6.0, FScale * 0.14), Half = Length * 0.38;
        const QPointF Screen = Map(Tip);
        const QPointF Along(std::cos(Rad(Degrees)), -std::sin(Rad(Degrees))); // screen y is down
        const QPointF Across(-Along.y(), Along.x());
        QPainterPath Head;
        Head.moveTo(Screen);
        Head.lineTo(Screen - Along * Length + Across * Half);
        Head.lineTo(Screen - Along * Length - Across * Half);
        Head.closeSubpath();
        P.setPen(Qt::NoPen);
        P.setBrush(Qt::black);
        P.drawPath(Head);
    }

    void Axis(QPointF From, QPointF To)
    {
        Line(From, To, 1.0);
        ArrowHead(To, DegreesOf(From, To));
    }

    // Counter-clockwise from From to To degrees, optionally ending in an arrowhead.
    void Arc(QPointF Centre, double Radius, double From, double To, bool Arrow = false)
    {
        const double R = FScale * Radius;
        const QPointF O = Map(Centre);
        P.setPen(QPen(Qt::black, 1.0));
        P.setBrush(Qt::NoBrush);
        // Qt's arc angles are sixteenths of a degree, counter-clockwise on the screen as here.
        P.drawArc(QRectF(O.x() - R, O.y() - R, 2 * R, 2 * R), static_cast<int>(std::lround(From * 16)),
                  static_cast<int>(std::lround((To - From) * 16)));
        if (Arrow)
            ArrowHead(Polar(Centre, Radius, To), To + 90.0);
    }

    void Joint(QPointF At)
    {
        const double R = std::max(2.5, FScale * 0.06);
        P.setPen(QPen(Qt::black, 1.2));
        P.setBrush(Qt::white);
        P.drawEllipse(Map(At), R, R);
    }

    // A fixed pivot: a triangle under the joint standing on a hatched ground line.
    void Support(QPointF At)
    {
        const double Depth = 0.2, Half = 0.15;
        const QPointF Left(At.x() - Half, At.y() - Depth), Right(At.x() + Half, At.y() - Depth);
        Line(At, Left, 1.2);
        Line(At, Right, 1.2);
        Line(Left - QPointF(0.07, 0), Right + QPointF(0.07, 0), 1.2);
        for (int I = 0; I < 5; ++I)
        {
            const QPointF Top(Left.x() - 0.03 + I * (2 * Half + 0.06) / 4.0, Left.y());
            Line(Top, Top - QPointF(0.08, 0.08), 1.0);
        }
    }

    // A symbol such as φ1: the letter in italics and its index as a lowered smaller digit, the whole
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
        const QPointF Centre = Map(At);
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

  private:
    QPainter& P;
    double FScale = 1, FLeft = 0, FBase = 0;
    int FTextPx = 12;
};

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
    TDrawer W(P, QRectF(rect()).adjusted(4, 4, -4, -4));

    // The frame: A at the origin, D on the x axis, so that the frame AD (link 4) lies along it.
    W.Axis({-0.35, 0}, {MaxX - 0.1, 0});
    W.Axis({0, -0.4}, {0, MaxY - 0.05});
    W.Symbol({MaxX - 0.15, -0.22}, "x");
    W.Symbol({-0.2, MaxY - 0.15}, "y");
    W.Line(A, D, 3.0, Qt::SolidLine, Qt::gray);

    // The horizontal through B that φ2 is measured from; φ3 is measured from the x axis itself.
    const double Phi2Deg = DegreesOf(B, C), Phi3Deg = DegreesOf(D, C);
    W.Line(B, B + QPointF(0.8, 0), 1.0, Qt::DashLine);

    W.Line(A, B, 2.4);
    W.Line(B, C, 2.4);
    W.Line(D, C, 2.4);
    W.Support(A);
    W.Support(D);
    for (QPointF J : {A, B, C, D})
        W.Joint(J);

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

    W.Symbol(A + QPointF(-0.2, 0.16), "A", {}, false);
    W.Symbol(B + QPointF(-0.18, 0.14), "B", {}, false);
    W.Symbol(C + QPointF(0, 0.22), "C", {}, false);
    W.Symbol(D + QPointF(0.32, -0.2), "D", {}, false);
}
