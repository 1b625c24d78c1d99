// The four-bar figure: a linkage placed at a crank angle and drawn as its bars, joints, fixed pivots,
// frame, coupler point and names, in the look each picture asks for (the splash, the explanatory
// pictures, the report's drawing to scale).
#pragma once

#include "kinematics/UnitLinkage.h"
#include "ui/canvas/UnitPictureDrawer.h"

#include <QFont>
#include <QPen>
#include <QPointF>
#include <array>
#include <optional>
#include <vector>

// How the figure is drawn. Pens are in pixels, places in picture units. The defaults are the
// explanatory pictures' black line drawing.
struct TFigureLook
{
    // Crank AB, coupler BC, rocker DC.
    std::array<QPen, 3> Bars{QPen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap),
                             QPen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap),
                             QPen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap)};
    // The frame AD: thin and dash-dotted, none with Qt::NoPen.
    QPen Frame{Qt::black, 1.0, Qt::DashDotLine, Qt::RoundCap};
    // The fixed pivots under A and D, Depth picture units deep; none at 0.
    double PivotDepth = 0;
    Picture::TPivotLook Pivot;
    // The joints as small circles; Radius in pixels, the drawer's own size at 0.
    bool Joints = true;
    double JointRadius = 0;
    QPen JointPen{Qt::black, 1.2};
    // The coupler point E as a joint on the plate B–E–C, where the figure has one.
    bool CouplerPoint = false;
    QPen Plate{Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap};
    // E's path, where the figure has one.
    QPen Path{Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap};
    // The joints' names A, B, C, D (and E with the coupler point), each at its joint plus its offset.
    // Without a font they are the picture's upright symbols centred there; with one, text in NameFont
    // and NameColor whose baseline starts there.
    bool Names = false;
    std::array<QPointF, 5> NameOffsets{};
    std::optional<QFont> NameFont;
    QColor NameColor = Qt::black;
};

class TFourBarFigure
{
  public:
    // Linkage at crank angle Phi1 (degrees), A at Origin, in picture units with y up. C and E only where
    // the loop closes. With Flat, for a limit position, where the loop may just close flat and the
    // assembly test counts it out: C from the dyad whatever that test says, and no E.
    TFourBarFigure(const TLinkage& Linkage, double Phi1, QPointF Origin = {}, bool Flat = false);

    QPointF A, B, D;
    std::optional<QPointF> C, E;
    // E's path over the crank's motion, drawn under the links; closed where the crank turns fully.
    std::vector<QPointF> Path;
    bool PathClosed = false;

    // Path, frame, coupler plate, bars, pivots, joints and names, in this order, each over the last.
    void Draw(TPictureDrawer& W, const TFigureLook& Look) const;
};
