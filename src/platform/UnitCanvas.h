// The drawing surface the links, the mechanism and the curve plot paint on: colours, the pen, brush and
// font state, and the few primitives they use. The window layer implements it over its own painter.
#pragma once

#include "platform/UnitTypes.h"

#include <cstdint>
#include <string>

// A 24-bit colour: red + 256·green + 65536·blue.
using TColor = std::uint32_t;

// Each component is taken modulo 256, so a part file's out-of-range component cannot spill into its
// neighbour.
constexpr TColor RGB(int R, int G, int B)
{
    return static_cast<TColor>(R & 0xFF) | (static_cast<TColor>(G & 0xFF) << 8) |
           (static_cast<TColor>(B & 0xFF) << 16);
}
constexpr int ColorRed(TColor C)
{
    return static_cast<int>(C & 0xFF);
}
constexpr int ColorGreen(TColor C)
{
    return static_cast<int>((C >> 8) & 0xFF);
}
constexpr int ColorBlue(TColor C)
{
    return static_cast<int>((C >> 16) & 0xFF);
}

enum TPenStyle
{
    psSolid,
    psDot
};

// Lines and outlines. A width below 1 draws as 1 pixel.
struct TPen
{
    TColor Color = RGB(0, 0, 0);
    int Width = 1;
    TPenStyle Style = psSolid;
};

// Fill of ellipses, rectangles and text backgrounds.
struct TBrush
{
    TColor Color = RGB(255, 255, 255);
};

// Size is in points. The windows ask for "宋体"; the window layer maps it to a font it has.
struct TFont
{
    std::string Name = "宋体";
    int Size = 9;
    TColor Color = RGB(0, 0, 0);
};

// Screen pixels, x to the right and y down, integer coordinates. The primitives read Pen, Brush and Font
// at the moment they are called; a caller changes them between calls. Texts are UTF-8.
class TCanvas
{
  public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    // Where the next LineTo starts.
    TPoint PenPos;

    virtual void MoveTo(int X, int Y) { PenPos = {X, Y}; }
    // A line from PenPos to (X, Y) with the pen, its end pixel excluded; PenPos becomes (X, Y).
    virtual void LineTo(int X, int Y) = 0;
    // MoveTo (X1, Y1), then LineTo (X2, Y2).
    void Line(int X1, int Y1, int X2, int Y2)
    {
        MoveTo(X1, Y1);
        LineTo(X2, Y2);
    }
    // The ellipse inscribed in the box with corners (X1, Y1) and (X2, Y2), filled with the brush and
    // outlined with the pen.
    virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
    // Part of the outline of the ellipse in the box (X1, Y1)-(X2, Y2), drawn with the pen and counter-
    // clockwise as seen on the screen, from the ray that leaves the box's centre through (X3, Y3) to the
    // ray through (X4, Y4). When the two rays coincide the whole ellipse is drawn.
    virtual void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) = 0;
    // The box with corners (X1, Y1) and (X2, Y2), filled with the brush and outlined with the pen.
    virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;
    // R filled with the brush, no outline.
    virtual void FillRect(const TRect& R) = 0;
    // Text in the font with its top-left corner at (X, Y), on a background of the brush colour.
    virtual void TextOut(int X, int Y, const std::string& Text) = 0;
    // R filled with the brush, then the text as TextOut at (X, Y), clipped to R.
    virtual void TextRect(const TRect& R, int X, int Y, const std::string& Text) = 0;
    // Size in pixels the text takes in the current font.
    virtual int TextWidth(const std::string& Text) = 0;
    virtual int TextHeight(const std::string& Text) = 0;
};

// What a link or the mechanism draws on: a canvas of a given size in pixels.
class TImage
{
  public:
    virtual ~TImage() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual TCanvas& Canvas() = 0;
};
