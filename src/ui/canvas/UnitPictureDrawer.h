// Drawing in picture units (y up) scaled to fit a box: the lines, arcs, arrowheads, joints, pivots and
// symbols the four-bar figures and the explanatory pictures are made of. Drawn with QPainter, so they
// stay crisp at any size and screen density.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace Picture
{
double Rad(double Degrees);
// The point Radius away from Centre in the direction Degrees.
QPointF Polar(QPointF Centre, double Radius, double Degrees);
// The direction of From → To in degrees.
double DegreesOf(QPointF From, QPointF To);

// What a picture covers, labels included, in picture units.
struct TBounds
{
    double MinX, MaxX, MinY, MaxY;
};

// How a fixed pivot is drawn: a triangle under the joint standing on a hatched ground line, its measures
// in parts of its depth. The explanatory pictures' thin black outline is the default.
struct TPivotLook
{
    double HalfBase = 0.75;          // half the triangle's base
    double Overhang = 0.35;          // of the ground line beyond the base, either side
    int Hatches = 5;                 // strokes under the ground line, evenly spread
    double HatchReach = 0.9;         // the outermost strokes start this far either side of the joint
    QPointF HatchStroke{-0.4, -0.4}; // each stroke, from the ground line down and to the left
    QPen Outline{Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap};
    QPen Hatch{Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap};
    QBrush Fill = Qt::NoBrush; // of the triangle
};
} // namespace Picture

class TPictureDrawer
{
  public:
    // TextUnits is the height of the symbols in picture units (kept between 9 and 18 pixels).
    TPictureDrawer(QPainter& Painter, const QRectF& Box, const Picture::TBounds& Bounds, double TextUnits);

    // Picture units to the painter's pixels (y down).
    QPointF Map(QPointF At) const { return {FLeft + FScale * At.x(), FBase - FScale * At.y()}; }
    double Pixels(double Units) const { return FScale * Units; }

    void Line(QPointF From, QPointF To, double Width, Qt::PenStyle Style = Qt::SolidLine,
              const QColor& Color = Qt::black);
    void Line(QPointF From, QPointF To, const QPen& Pen);
    // One stroke through Points, closed back to the first when asked, so that a dotted pen keeps its
    // rhythm along the whole line.
    void Polyline(const std::vector<QPointF>& Points, const QPen& Pen, bool Closed = false);
    // A filled head whose tip is at Tip, pointing along Degrees.
    void ArrowHead(QPointF Tip, double Degrees);
    // A line ending in an arrowhead.
    void Axis(QPointF From, QPointF To);
    // Counter-clockwise from From to To degrees; with an arrowhead at the end when asked.
    void Arc(QPointF Centre, double Radius, double From, double To, bool Arrow = false);
    // A joint: a circle of Radius pixels drawn with Pen on white.
    void Joint(QPointF At, double Radius, const QPen& Pen);
    // The joints' usual size in pixels, which grows with the picture.
    double JointRadius() const;
    // A fixed pivot: a triangle Depth units high under the joint, standing on a hatched ground line.
    void FixedPivot(QPointF At, double Depth, const Picture::TPivotLook& Look = {});
    // A symbol such as φ1 or l2: the letter (in italics unless told otherwise), the index as a lowered
    // smaller digit, the whole centred on At.
    void Symbol(QPointF At, const QString& Letter, const QString& Index = {}, bool Italic = true);
    // Text in Font and Color, its baseline starting at At.
    void Text(QPointF At, const QString& Text, const QFont& Font, const QColor& Color);
    // The label l<Index> of a link: beside its middle, Offset units to the left of the direction From → To.
    void LinkLabel(QPointF From, QPointF To, double Offset, const QString& Index);

  private:
    QPainter& P;
    double FScale = 1, FLeft = 0, FBase = 0;
    int FTextPx = 12;
};
