// The redraw kept to its end: compared with the last one, it is drawn again only where the two
// pictures can differ, over the last picture that the rest of the image still shows.
#include "ui/canvas/UnitQtCanvas.h"

#include <algorithm>

void TQtCanvas::Record(TCanvasDamage::TKind Kind, std::initializer_list<int> Numbers, bool WithPen,
                       bool WithBrush, const std::string* Text, long long L, long long T, long long R,
                       long long B)
{
    if (!FTrackDamage && !FDeferring)
        return;
    FDamage.Add(Kind, Numbers, WithPen ? &Pen : nullptr, WithBrush ? &Brush.Color : nullptr,
                Text ? &Font : nullptr, Text, L, T, R, B);
    if (FDeferring && Text)
        FKeptTexts.emplace_back(Font, *Text);
}

namespace
{
// Whether the primitive's pixels inside a rectangle of whole device pixels can be drawn alone, exactly
// as a full drawing puts them there: fills and labels are copies of rectangles, and one-pixel lines
// along an edge are written into the image's rows by the canvas itself. The painter's outlines and
// strokes are drawn whole.
bool Cuttable(const TCanvasDamage::TDrawn& D)
{
    const int* N = D.Numbers;
    switch (D.Kind)
    {
    case TCanvasDamage::dkFillRect:
    case TCanvasDamage::dkTextOut:
        return true;
    case TCanvasDamage::dkLine:
        return D.Pen.Width <= 1 && D.Pen.Style == psSolid && (N[0] == N[2] || N[1] == N[3]);
    default:
        return false;
    }
}

// QRect's own tests, inline: a redraw asks them for every primitive.
bool Meet(const QRect& A, const QRect& B)
{
    return A.left() <= B.right() && B.left() <= A.right() && A.top() <= B.bottom() && B.top() <= A.bottom();
}

bool Holds(const QRect& Outer, const QRect& Inner)
{
    return Outer.left() <= Inner.left() && Inner.right() <= Outer.right() && Outer.top() <= Inner.top() &&
           Inner.bottom() <= Outer.bottom();
}
} // namespace

std::optional<QRect> TQtCanvas::RedrawArea()
{
    // The last picture must still be in the image, and the rows must be the canvas's to write.
    if (!FDamage.HasHistory() || !Writable())
        return std::nullopt;
    QRect Area = FDamage.Changed();
    if (Area.isEmpty())
        return Area; // the same picture again
    const long long Whole = static_cast<long long>(FLogical.width()) * FLogical.height();
    // A primitive that reaches into the area but cannot be cut at its edge is drawn whole: the area
    // grows to hold it, and may then reach others.
    for (int Pass = 0; Pass < 8; ++Pass)
    {
        // Over half the image, drawing all of it is as quick.
        if (2LL * Area.width() * Area.height() > Whole)
            return std::nullopt;
        bool Grown = false;
        for (const TCanvasDamage::TDrawn& D : FDamage.Drawn())
        {
            if (!Meet(D.Box, Area) || Holds(Area, D.Box) || Cuttable(D))
                continue;
            Area |= D.Box;
            Grown = true;
        }
        if (!Grown)
            return Area;
    }
    return std::nullopt;
}

void TQtCanvas::DrawKept()
{
    const std::optional<QRect> Area = RedrawArea();
    FLastRedrawn = Area ? *Area & FLogical : FLogical;
    FPartial = Area.has_value();
    if (FPartial && Area->isEmpty())
    {
        FKeptTexts.clear();
        FPartial = false;
        return;
    }
    if (FPartial)
    {
        // Whole device pixels to a logical one: the area's edges fall between device pixels.
        const int Ratio = static_cast<int>(FRatio);
        FClip = *Area;
        FDeviceClip =
            QRect(FClip.x() * Ratio, FClip.y() * Ratio, FClip.width() * Ratio, FClip.height() * Ratio) &
            QRect(0, 0, FDeviceWidth, FDeviceHeight);
    }
    // Pixels the area does not hold keep the last picture's colours; inside it every primitive that
    // reaches it is drawn again in its order, over the colours it had before the redraw as a full
    // redraw draws it, so that it ends with the colours of a full redraw.
    const TPen GivenPen = Pen;
    const TBrush GivenBrush = Brush;
    const TFont GivenFont = Font;
    std::size_t Texts = 0;
    for (const TCanvasDamage::TDrawn& K : FDamage.Drawn())
    {
        // The texts go with their primitives in order, drawn or not.
        const std::size_t Text = Texts;
        if (K.Kind == TCanvasDamage::dkTextOut || K.Kind == TCanvasDamage::dkTextRect)
            ++Texts;
        if (FPartial && !Meet(K.Box, FClip))
            continue;
        const int* N = K.Numbers;
        Pen = K.Pen;
        Brush.Color = K.Brush;
        switch (K.Kind)
        {
        case TCanvasDamage::dkLine:
            DrawLine(QLine(N[0], N[1], N[2], N[3]));
            break;
        case TCanvasDamage::dkEllipse:
            DrawEllipse(N[0], N[1], N[2], N[3]);
            break;
        case TCanvasDamage::dkArc:
            DrawArc(N[0], N[1], N[2], N[3], N[4], N[5], N[6], N[7]);
            break;
        case TCanvasDamage::dkRectangle:
            DrawRectangle(N[0], N[1], N[2], N[3]);
            break;
        case TCanvasDamage::dkFillRect:
            DrawFillRect(QRect(N[0], N[1], N[2], N[3]));
            break;
        case TCanvasDamage::dkTextOut:
            Font = FKeptTexts[Text].first;
            DrawTextOut(N[0], N[1], FKeptTexts[Text].second);
            break;
        case TCanvasDamage::dkTextRect:
            Font = FKeptTexts[Text].first;
            DrawTextRect({N[0], N[1], N[2], N[3]}, N[4], N[5], FKeptTexts[Text].second);
            break;
        }
    }
    Flush();
    FPartial = false;
    Pen = GivenPen;
    Brush = GivenBrush;
    Font = GivenFont;
    FKeptTexts.clear();
}

bool TQtCanvas::CutSpan(TSpan& S) const
{
    S.X0 = std::max(S.X0, FDeviceClip.left());
    S.X1 = std::min(S.X1, FDeviceClip.right());
    S.Y0 = std::max(S.Y0, FDeviceClip.top());
    S.Y1 = std::min(S.Y1, FDeviceClip.bottom());
    return S.X0 <= S.X1 && S.Y0 <= S.Y1;
}
