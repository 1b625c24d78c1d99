// The drawing primitives of the four-bar figures and pictures, in picture units scaled to their box.
#include "ui/canvas/UnitPictureDrawer.h"

#include "kinematics/UnitCommonMethod.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace Picture
{
double Rad(double Degrees)
{
    return DegToRad(Degrees);
}

QPointF Polar(QPointF Centre, double Radius, double Degrees)
{
    return Centre + QPointF(Radius * std::cos(Rad(Degrees)), Radius * std::sin(Rad(Degrees)));
}

double DegreesOf(QPointF From, QPointF To)
{
    return std::atan2(To.y() - From.y(), To.x() - From.x()) * 180.0 / Pi;
}
} // namespace Picture

using Picture::Rad;

TPictureDrawer::TPictureDrawer(QPainter& Painter, const QRectF& Box, const Picture::TBounds& Bounds,
                               double TextUnits)
    : P(Painter)
{
    FScale = std::min(Box.width() / (Bounds.MaxX - Bounds.MinX), Box.height() / (Bounds.MaxY - Bounds.MinY));
    FLeft = Box.center().x() - FScale * (Bounds.MinX + Bounds.MaxX) / 2.0;
    FBase = Box.center().y() + FScale * (Bounds.MinY + Bounds.MaxY) / 2.0;
    FTextPx = std::clamp(static_cast<int>(std::lround(FScale * TextUnits)), 9, 18);
}

void TPictureDrawer::Line(QPointF From, QPointF To, double Width, Qt::PenStyle Style, const QColor& Color)
{
    Line(From, To, QPen(Color, Width, Style, Qt::RoundCap));
}

void TPictureDrawer::Line(QPointF From, QPointF To, const QPen& Pen)
{
    P.setPen(Pen);
    P.drawLine(Map(From), Map(To));
}

void TPictureDrawer::Polyline(const std::vector<QPointF>& Points, const QPen& Pen, bool Closed)
{
    if (Points.empty())
        return;
    QPainterPath Path(Map(Points.front()));
    for (std::size_t I = 1; I < Points.size(); ++I)
        Path.lineTo(Map(Points[I]));
    if (Closed)
        Path.closeSubpath();
    P.setPen(Pen);
    P.setBrush(Qt::NoBrush);
    P.drawPath(Path);
}

void TPictureDrawer::ArrowHead(QPointF Tip, double Degrees)
{
    const double Length = std::max(5.0, Pixels(0.13)), Half = Length * 0.4;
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

void TPictureDrawer::Axis(QPointF From, QPointF To)
{
    Line(From, To, 1.0);
    ArrowHead(To, Picture::DegreesOf(From, To));
}

void TPictureDrawer::Arc(QPointF Centre, double Radius, double From, double To, bool Arrow)
{
    const double R = Pixels(Radius);
    const QPointF O = Map(Centre);
    P.setPen(QPen(Qt::black, 1.0));
    P.setBrush(Qt::NoBrush);
    // Qt's arc angles are in sixteenths of a degree, counter-clockwise on the screen as here.
    P.drawArc(QRectF(O.x() - R, O.y() - R, 2 * R, 2 * R), static_cast<int>(std::lround(From * 16)),
              static_cast<int>(std::lround((To - From) * 16)));
    if (Arrow)
        ArrowHead(Picture::Polar(Centre, Radius, To), To + 90.0);
}

void TPictureDrawer::FixedPivot(QPointF At, double Depth, const Picture::TPivotLook& Look)
{
    const double Half = Look.HalfBase * Depth, Overhang = Look.Overhang * Depth;
    const QPointF Left(At.x() - Half, At.y() - Depth), Right(At.x() + Half, At.y() - Depth);
    if (Look.Fill.style() != Qt::NoBrush)
    {
        P.setPen(Qt::NoPen);
        P.setBrush(Look.Fill);
        P.drawPolygon(QPolygonF({Map(At), Map(Left), Map(Right)}));
    }
    Line(At, Left, Look.Outline);
    Line(At, Right, Look.Outline);
    Line(Left - QPointF(Overhang, 0), Right + QPointF(Overhang, 0), Look.Outline);
    const double Reach = Look.HatchReach * Depth;
    for (int I = 0; I < Look.Hatches; ++I)
    {
        const double Along = Look.Hatches > 1 ? I * 2 * Reach / (Look.Hatches - 1) : Reach;
        const QPointF Top(At.x() - Reach + Along, Left.y());
        Line(Top, Top + Look.HatchStroke * Depth, Look.Hatch);
    }
}

double TPictureDrawer::JointRadius() const
{
    return std::max(2.5, Pixels(0.06));
}

void TPictureDrawer::Joint(QPointF At, double Radius, const QPen& Pen)
{
    P.setPen(Pen);
    P.setBrush(Qt::white);
    P.drawEllipse(Map(At), Radius, Radius);
}

void TPictureDrawer::Symbol(QPointF At, const QString& Letter, const QString& Index, bool Italic)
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

void TPictureDrawer::Text(QPointF At, const QString& Text, const QFont& Font, const QColor& Color)
{
    P.setFont(Font);
    P.setPen(Color);
    P.drawText(Map(At), Text);
}

void TPictureDrawer::LinkLabel(QPointF From, QPointF To, double Offset, const QString& Index)
{
    const double Angle = Rad(Picture::DegreesOf(From, To));
    const QPointF Middle = (From + To) / 2.0;
    Symbol(Middle + QPointF(-std::sin(Angle), std::cos(Angle)) * Offset, "l", Index);
}
