// The canvas's pens as the painter draws them, shared by the canvas's units.
#pragma once

#include "platform/UnitCanvas.h"
#include "ui/canvas/UnitQtCanvas.h"

#include <QPen>
#include <algorithm>

inline bool SamePen(const TPen& A, const TPen& B)
{
    return A.Color == B.Color && A.Width == B.Width && A.Style == B.Style;
}

inline QPen ToQPen(const TPen& Pen)
{
    QPen P(ToQColor(Pen.Color));
    // A one-pixel pen is drawn as a cosmetic pen, which the raster engine draws on its fast path.
    P.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);
    P.setStyle(Pen.Style == psDot ? Qt::DotLine : Qt::SolidLine);
    P.setCapStyle(Qt::FlatCap);
    P.setJoinStyle(Qt::MiterJoin);
    return P;
}

// Room around an ellipse's box for the half of a wide pen that lies outside it.
inline int PenMargin(const TPen& Pen)
{
    return std::max(Pen.Width, 1) + 1;
}
