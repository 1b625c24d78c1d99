// The mechanism's view on the canvas: the scale from real lengths to canvas units, the centre, and the
// canvas's height, which turns the model's upward y into the screen's downward rows and back.
#pragma once

#include "platform/UnitNumbers.h"
#include "platform/UnitTypes.h"

#include <algorithm>
#include <climits>

// Pixel offsets on a rounded coordinate, saturating at the ends of the int range like the rounding.
inline int PixelOffset(int Pixel, long long By)
{
    return static_cast<int>(std::clamp<long long>(Pixel + By, INT_MIN, INT_MAX));
}

// Inline throughout: every point of every link's drawing passes here at each redraw.
struct TView
{
    double Scale = 1.0; // canvas units per real unit
    double CenterX = 0, CenterY = 0;
    int Height = 0; // of the canvas, pixels

    // Real lengths to canvas units and back.
    double ToCanvas(double Real) const { return Real * Scale; }
    double ToReal(double Canvas) const { return Canvas / Scale; }
    // The screen pixel of a canvas point: column Round(X), row Height − Round(Y). A point far off the
    // canvas rounds to an end of the int range and stays there rather than overflowing.
    int Column(double X) const { return Round(X); }
    int Row(double Y) const { return PixelOffset(Height, -static_cast<long long>(Round(Y))); }
    TPoint Pixel(double X, double Y) const { return {Column(X), Row(Y)}; }
    // The canvas y of a screen row, as a press or a move of the mouse reports it.
    double CanvasY(double ScreenRow) const { return Height - ScreenRow; }
};
