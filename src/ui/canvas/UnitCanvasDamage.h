// Where a redraw changed the picture: the canvas notes each primitive it draws, and each redraw is
// compared with the one before it, so that the window repaints only that part.
#pragma once

#include "platform/UnitCanvas.h"

#include <QRect>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class TCanvasDamage
{
  public:
    enum TKind
    {
        dkLine,
        dkEllipse,
        dkArc,
        dkRectangle,
        dkFillRect,
        dkTextOut,
        dkTextRect
    };

    // A redraw begins on an image of this size, in logical pixels; one of another size has nothing to
    // compare with.
    void Begin(const QRect& Image)
    {
        if (Image != FImage)
            Forget();
        FImage = Image;
    }
    // One primitive of the redraw: the numbers that place it, the pen, brush and font that show in it
    // (null where they do not), its text, and the box (inclusive) that holds its pixels.
    void Add(TKind Kind, std::initializer_list<int> Numbers, const TPen* Pen, const TColor* Brush,
             const TFont* Font, const std::string* Text, long long Left, long long Top, long long Right,
             long long Bottom);
    // Where this redraw's picture can differ from the last one's, in logical pixels: the boxes of the
    // primitives between the beginning and the end the two redraws share. The whole image when there is
    // no last redraw to compare with.
    QRect Changed();
    // Whether the last redraw made the image's pixels, so that this one can be compared with it.
    bool HasHistory() const { return FHistory; }
    // This redraw's primitives so far, in the order they came: each with the numbers that place it, the
    // pen and brush it showed (a pen of width 0 and brush 0 where they did not show) and its box
    // (inclusive, logical pixels).
    struct TDrawn
    {
        TKind Kind;
        int Numbers[8];
        TPen Pen;
        TColor Brush;
        std::uint64_t Text; // the text with its font, hashed; 0 without text
        QRect Box;
    };
    const std::vector<TDrawn>& Drawn() const { return FDrawn; }
    // The redraw is over: what differs from the one before joins the damage.
    void End();
    // The image's pixels no longer follow from the last redraw: the next one damages the whole image.
    void Forget();
    // The damage gathered since the last call, in logical pixels.
    QRect Take();

  private:
    static bool Same(const TDrawn& A, const TDrawn& B);

    QRect FImage;
    // This redraw's primitives and the last one's; FHistory when the last one made the image's pixels.
    std::vector<TDrawn> FDrawn, FBefore;
    bool FHistory = false;
    QRect FDamage;
    // Changed() of this redraw, once it is asked for.
    bool FCompared = false;
    QRect FChanged;
};
