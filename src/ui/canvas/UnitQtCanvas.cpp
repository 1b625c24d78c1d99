// Canvas primitives on a QImage.
#include "ui/canvas/UnitQtCanvas.h"

#include "kinematics/UnitCommonMethod.h"
#include "ui/canvas/UnitQtPen.h"

#include "ui/app/UnitQtText.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

QColor ToQColor(TColor C)
{
    return QColor(ColorRed(C), ColorGreen(C), ColorBlue(C));
}

namespace
{
// A box given by two corners as the toolkit's inclusive rectangle, right and bottom edges excluded.
QRect BoxOf(int X1, int Y1, int X2, int Y2)
{
    const int L = std::min(X1, X2), R = std::max(X1, X2), T = std::min(Y1, Y2), B = std::max(Y1, Y2);
    return QRect(L, T, std::max(R - L, 1), std::max(B - T, 1));
}

bool SameFont(const TFont& A, const TFont& B)
{
    return A.Name == B.Name && A.Size == B.Size && A.Color == B.Color;
}

// Room around any outline for the pixels of its pen, for the damage boxes: more than enough. An
// ellipse or arc drawn in a box of no width or no height is a path folded on itself, and the miter
// joins of a wide pen stick out twice its width from it.
long long ReachOf(const TPen& Pen, bool Folded = false)
{
    return static_cast<long long>(std::max(Pen.Width, 1)) * (Folded ? 2 : 1) + 2;
}

// Fills N pixels of a row with one colour. wmemset writes 32-bit units, with the widest stores the
// processor has: a plain loop here stores a pixel at a time, several times slower over a whole image.
void FillRow(uchar* Row, int N, QRgb Colour)
{
    static_assert(sizeof(wchar_t) == sizeof(QRgb));
    std::wmemset(reinterpret_cast<wchar_t*>(Row), static_cast<wchar_t>(Colour), static_cast<std::size_t>(N));
}

// Columns of fewer rows are written as they come, taller ones row by row with the rest of the batch.
constexpr int ShortColumn = 32;

// Pens made for the painter before the oldest are dropped.
constexpr std::size_t MaxPens = 32;
} // namespace

TQtCanvas::TQtCanvas(QImage* Image) : FTarget(Image) {}

TQtCanvas::~TQtCanvas()
{
    End();
}

void TQtCanvas::SetTarget(QImage* Image)
{
    End();
    FTarget = Image;
    // What was drawn before says nothing about the new pixels.
    FDamage.Forget();
    FLeftKey = 0;
}

void TQtCanvas::End()
{
    if (FOpen && FDeferring)
        DrawKept();
    Flush();
    if (FOpen)
    {
        FPainter.end();
        FOpen = false;
        if (FTrackDamage || FDeferring)
            FDamage.End();
        else
            FDamage.Forget();
        FDeferring = false;
        // Any later change of the pixels but ours changes the image's key.
        FLeftKey = FTarget->cacheKey();
        FLeftSize = FTarget->size();
        FLeftRatio = FTarget->devicePixelRatio();
    }
    FPenValid = FBrushValid = FFontValid = false;
}

QRect TQtCanvas::TakeDamage()
{
    const QRect Damage = FDamage.Take();
    return FTrackDamage ? Damage : QRect();
}

QPainter& TQtCanvas::Painter()
{
    if (!FOpen && FTarget && !FTarget->isNull())
    {
        // Read before the painter takes the image's pixels for writing, which changes its key.
        const bool Untouched = FTarget->cacheKey() == FLeftKey && FTarget->size() == FLeftSize &&
                               FTarget->devicePixelRatio() == FLeftRatio;
        FOpen = FPainter.begin(FTarget);
        if (!FOpen)
            return FPainter;
        // Pixel-exact drawing: the model's coordinates are whole pixels.
        FPainter.setRenderHint(QPainter::Antialiasing, false);
        FPenValid = FBrushValid = FFontValid = false;
        FRatio = FTarget->devicePixelRatio();
        FDeviceWidth = FTarget->width();
        FDeviceHeight = FTarget->height();
        FLogical = QRect(0, 0, qRound(FDeviceWidth / FRatio), qRound(FDeviceHeight / FRatio));
        FReach = FLogical.adjusted(-8, -8, 8, 8);
        if (!Untouched)
            FDamage.Forget();
        FDamage.Begin(FLogical);
        FDeferring = FShortcuts;
        if (OnBeginPaint)
            OnBeginPaint();
    }
    return FPainter;
}

bool TQtCanvas::Writable() const
{
    // Direct writes need the painter's own buffer, which the image keeps as long as nothing else shares
    // it, and whole device pixels to a logical one: at a fractional ratio the painter's rounding of a
    // line's ends is its own.
    return FRatio == std::floor(FRatio) && FTarget->isDetached() &&
           (FTarget->format() == QImage::Format_RGB32 ||
            FTarget->format() == QImage::Format_ARGB32_Premultiplied);
}

bool TQtCanvas::CoversImage(const QRect& Box) const
{
    return Box.left() <= 0 && Box.top() <= 0 &&
           (static_cast<qreal>(Box.left()) + Box.width()) * FRatio >= FDeviceWidth &&
           (static_cast<qreal>(Box.top()) + Box.height()) * FRatio >= FDeviceHeight;
}

void TQtCanvas::WritePendingFill()
{
    if (!FFillPending)
        return;
    FFillPending = false;
    FPainter.fillRect(FPartial ? FFillRect & FClip : FFillRect, FFillColour);
}

inline bool TQtCanvas::DeviceSpan(const QLine& L, TSpan& S) const
{
    const int DW = FDeviceWidth, DH = FDeviceHeight;
    // One device pixel thick, as a cosmetic pen draws it: the pixel at the right or bottom end is left
    // out, unless the line is a single point.
    const int Left = std::min(L.x1(), L.x2()), Right = std::max(L.x1(), L.x2());
    const int Top = std::min(L.y1(), L.y2()), Bottom = std::max(L.y1(), L.y2());
    // A logical coordinate in device pixels, kept just beyond the image so that no far-off end overflows.
    int DLeft, DRight, DTop, DBottom;
    if (FRatio == 1.0)
    {
        DLeft = std::clamp(Left, -1, DW);
        DRight = std::clamp(Right, -1, DW);
        DTop = std::clamp(Top, -1, DH);
        DBottom = std::clamp(Bottom, -1, DH);
    }
    else
    {
        const auto Device = [this](int Logical, int Limit)
        { return static_cast<int>(std::clamp(Logical * FRatio, -1.0, static_cast<double>(Limit))); };
        DLeft = Device(Left, DW);
        DRight = Device(Right, DW);
        DTop = Device(Top, DH);
        DBottom = Device(Bottom, DH);
    }
    S.X0 = std::max(0, DLeft);
    S.X1 = std::min(DW - 1, DRight - (Right > Left ? 1 : 0));
    S.Y0 = std::max(0, DTop);
    S.Y1 = std::min(DH - 1, DBottom - (Bottom > Top ? 1 : 0));
    return S.X0 <= S.X1 && S.Y0 <= S.Y1;
}

void TQtCanvas::Flush()
{
    FlushLines();
    WritePendingFill();
}

void TQtCanvas::FlushLines()
{
    if (FPendingLines.empty())
        return; // a waiting fill goes on waiting: a change of pen is no reason to write it
    // Most lines of a redraw are grid lines and ruler ticks: one pixel wide, solid and parallel to an
    // edge. Those are written straight into the image's rows, the rest go to the painter in one batch.
    const auto AxisParallel = [](const QLine& L) { return L.x1() == L.x2() || L.y1() == L.y2(); };
    const bool Direct = FShortcuts && FPenValid && FAppliedPen.Width <= 1 && FAppliedPen.Style == psSolid &&
                        std::any_of(FPendingLines.cbegin(), FPendingLines.cend(), AxisParallel) && Writable();
    if (!Direct)
    {
        WritePendingFill();
        // Short strokes of a wide pen, such as a fixed pivot's stand, come from kept pictures as the
        // joints do: the painter's stroker costs more than the whole stand's picture.
        if (FShortcuts && FRatio == 1.0 && FPenValid && FAppliedPen.Width > 1 && FAppliedPen.Width <= 8 &&
            FAppliedPen.Style == psSolid)
            std::erase_if(FPendingLines, [this](const QLine& L) { return DrawLinePicture(L); });
        if (!FPendingLines.empty())
            FPainter.drawLines(FPendingLines.data(), static_cast<int>(FPendingLines.size()));
        FPendingLines.clear();
        return;
    }
    const QRgb Colour =
        qRgb(ColorRed(FAppliedPen.Color), ColorGreen(FAppliedPen.Color), ColorBlue(FAppliedPen.Color));
    const int DW = FDeviceWidth, DH = FDeviceHeight;
    uchar* const Bits = FTarget->bits();
    const qsizetype Stride = FTarget->bytesPerLine();
    if (FFillPending)
    {
        // The lines across the whole image go with the fill they follow.
        std::erase_if(FPendingLines,
                      [&](const QLine& L)
                      {
                          TSpan S;
                          if (!AxisParallel(L) || !DeviceSpan(L, S))
                              return false;
                          if (S.X0 == S.X1 && S.Y0 == 0 && S.Y1 == DH - 1)
                              FGridColumns.push_back(S.X0);
                          else if (S.Y0 == S.Y1 && S.X0 == 0 && S.X1 == DW - 1)
                              FGridRows.push_back(S.Y0);
                          else
                              return false;
                          return true;
                      });
        WriteFilledGrid(Bits, Stride, Colour);
    }
    for (const QLine& L : FPendingLines)
    {
        TSpan S;
        if (!AxisParallel(L))
            FPainterLines.push_back(L);
        else if (!DeviceSpan(L, S) || (FPartial && !CutSpan(S)))
            continue; // beside the image or the part redrawn: nothing of it shows there
        else if (S.X0 == S.X1 && S.Y1 - S.Y0 >= ShortColumn)
            FColumns.push_back({S.X0, S.Y0, S.Y1});
        else if (S.X0 == S.X1)
            // A short column, such as a ruler's tick: its few rows stay in the cache for the next one.
            for (int Y = S.Y0; Y <= S.Y1; ++Y)
                reinterpret_cast<QRgb*>(Bits + Y * Stride)[S.X0] = Colour;
        else
            for (int Y = S.Y0; Y <= S.Y1; ++Y)
                FillRow(Bits + Y * Stride + S.X0 * qsizetype(sizeof(QRgb)), S.X1 - S.X0 + 1, Colour);
    }
    WriteColumns(Bits, Stride, Colour);
    if (!FPainterLines.empty())
    {
        FPainter.drawLines(FPainterLines.data(), static_cast<int>(FPainterLines.size()));
        FPainterLines.clear();
    }
    FPendingLines.clear();
}

void TQtCanvas::WriteFilledGrid(uchar* Bits, qsizetype Stride, QRgb Line)
{
    FFillPending = false;
    // The whole image, or the part of it redrawn.
    TSpan Part{0, FDeviceWidth - 1, 0, FDeviceHeight - 1};
    if (FPartial && !CutSpan(Part))
    {
        FGridColumns.clear();
        FGridRows.clear();
        return;
    }
    const int Width = Part.X1 - Part.X0 + 1;
    const QRgb Fill = FFillColour.rgb();
    std::sort(FGridRows.begin(), FGridRows.end());
    std::erase_if(FGridColumns, [&](int X) { return X < Part.X0 || X > Part.X1; });
    // Each row is written once and at once, while it is in the processor's cache: the rows of the
    // horizontal lines whole in the line's colour, the others filled and given the columns' pixels. Top
    // down, as the processor's prefetching expects.
    auto NextRow = std::lower_bound(FGridRows.cbegin(), FGridRows.cend(), Part.Y0);
    for (int Y = Part.Y0; Y <= Part.Y1; ++Y)
    {
        uchar* const Row = Bits + Y * Stride;
        if (NextRow != FGridRows.cend() && *NextRow == Y)
        {
            FillRow(Row + Part.X0 * qsizetype(sizeof(QRgb)), Width, Line);
            while (NextRow != FGridRows.cend() && *NextRow == Y)
                ++NextRow;
            continue;
        }
        FillRow(Row + Part.X0 * qsizetype(sizeof(QRgb)), Width, Fill);
        for (const int X : FGridColumns)
            reinterpret_cast<QRgb*>(Row)[X] = Line;
    }
    FGridColumns.clear();
    FGridRows.clear();
}

void TQtCanvas::WriteColumns(uchar* Bits, qsizetype Stride, QRgb Colour)
{
    if (FColumns.empty())
        return;
    // Row by row, so that the image is written in the order it lies in memory: a column at a time would
    // touch a new stretch of memory at every pixel. Within a row the order does not matter.
    int Top = FColumns.front().Y0, Bottom = FColumns.front().Y1;
    long long Pixels = 0;
    for (const TColumn& C : FColumns)
    {
        Top = std::min(Top, C.Y0);
        Bottom = std::max(Bottom, C.Y1);
        Pixels += C.Y1 - C.Y0 + 1;
    }
    if (static_cast<long long>(FColumns.size()) * (Bottom - Top + 1) <= 4 * Pixels)
    {
        for (int Y = Top; Y <= Bottom; ++Y)
        {
            auto* Row = reinterpret_cast<QRgb*>(Bits + Y * Stride);
            for (const TColumn& C : FColumns)
                if (C.Y0 <= Y && Y <= C.Y1)
                    Row[C.X] = Colour;
        }
    }
    else
    {
        // Short columns far apart: each on its own.
        for (const TColumn& C : FColumns)
            for (int Y = C.Y0; Y <= C.Y1; ++Y)
                reinterpret_cast<QRgb*>(Bits + Y * Stride)[C.X] = Colour;
    }
    FColumns.clear();
}

void TQtCanvas::ApplyPen()
{
    if (FPenValid && SamePen(FAppliedPen, Pen)) [[likely]]
        return;
    FlushLines();
    // The curves change the pen at every segment: the few pens of a drawing are made once.
    auto Made =
        std::find_if(FPens.begin(), FPens.end(), [&](const auto& Kept) { return SamePen(Kept.first, Pen); });
    if (Made == FPens.end())
    {
        if (FPens.size() >= MaxPens)
            FPens.erase(FPens.begin());
        Made = FPens.insert(FPens.end(), {Pen, ToQPen(Pen)});
    }
    FPainter.setPen(Made->second);
    FAppliedPen = Pen;
    FPenValid = true;
}

void TQtCanvas::ApplyBrush()
{
    if (FBrushValid && FAppliedBrush == Brush.Color)
        return;
    FPainter.setBrush(ToQColor(Brush.Color));
    FAppliedBrush = Brush.Color;
    FBrushValid = true;
}

QFont TQtCanvas::CurrentFont() const
{
    QFont F(Q(Font.Name));
    F.setPointSize(std::max(Font.Size, 1));
    return F;
}

void TQtCanvas::ApplyFont()
{
    if (FFontValid && SameFont(FAppliedFont, Font))
        return;
    FPainter.setFont(CurrentFont());
    FAppliedFont = Font;
    FFontValid = true;
}

void TQtCanvas::LineTo(int X, int Y)
{
    const TPoint From = PenPos;
    PenPos = {X, Y};
    if (!FOpen && (Painter(), !FOpen))
        return;
    // Lines wholly outside the image (the rulers run far beyond it) are dropped here.
    const int Margin = std::clamp(Pen.Width, 0, 1 << 20);
    if (FShortcuts &&
        (std::max(From.X, X) < FReach.left() - Margin || std::min(From.X, X) > FReach.right() + Margin ||
         std::max(From.Y, Y) < FReach.top() - Margin || std::min(From.Y, Y) > FReach.bottom() + Margin))
        return;
    if (FTrackDamage || FDeferring)
    {
        const long long M = ReachOf(Pen);
        Record(TCanvasDamage::dkLine, {From.X, From.Y, X, Y}, true, false, nullptr, std::min(From.X, X) - M,
               std::min(From.Y, Y) - M, std::max(From.X, X) + M, std::max(From.Y, Y) + M);
    }
    if (!FDeferring)
        DrawLine(QLine(From.X, From.Y, X, Y));
}

void TQtCanvas::DrawLine(const QLine& L)
{
    if (!FPenValid || !SamePen(FAppliedPen, Pen))
        ApplyPen();
    FPendingLines.push_back(L);
}

void TQtCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    if (Painter(), !FOpen)
        return;
    const QRect Box = BoxOf(X1, Y1, X2, Y2);
    const long long M = ReachOf(Pen, Box.width() < 2 || Box.height() < 2);
    Record(TCanvasDamage::dkEllipse, {X1, Y1, X2, Y2}, true, true, nullptr, Box.left() - M, Box.top() - M,
           Box.right() + M, Box.bottom() + M);
    if (!FDeferring)
        DrawEllipse(X1, Y1, X2, Y2);
}

void TQtCanvas::DrawEllipse(int X1, int Y1, int X2, int Y2)
{
    QPainter& P = FPainter;
    Flush();
    const QRect Box = BoxOf(X1, Y1, X2, Y2);
    if (const QImage* Picture =
            PictureFits(Box.adjusted(0, 0, -1, -1))
                ? ShapePicture({TShapeKey::skEllipse, Box.width(), Box.height(), 0, 0, Pen, Brush.Color})
                : nullptr)
    {
        const int M = PenMargin(Pen);
        P.drawImage(Box.left() - M, Box.top() - M, *Picture);
        return;
    }
    ApplyPen();
    ApplyBrush();
    P.drawEllipse(Box.adjusted(0, 0, -1, -1));
}

void TQtCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    if (Painter(), !FOpen)
        return;
    const QRect Box = BoxOf(X1, Y1, X2, Y2).adjusted(0, 0, -1, -1);
    const long long M = ReachOf(Pen, Box.isEmpty());
    Record(TCanvasDamage::dkArc, {X1, Y1, X2, Y2, X3, Y3, X4, Y4}, true, false, nullptr, Box.left() - M,
           Box.top() - M, Box.right() + M, Box.bottom() + M);
    if (!FDeferring)
        DrawArc(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TQtCanvas::DrawArc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    QPainter& P = FPainter;
    Flush();
    ApplyPen();
    const QRect Box = BoxOf(X1, Y1, X2, Y2).adjusted(0, 0, -1, -1);
    const double CX = (X1 + X2) / 2.0, CY = (Y1 + Y2) / 2.0;
    // Angles as seen on the screen (y down), counter-clockwise positive, in sixteenths of a degree.
    const double A3 = RadToDeg(std::atan2(-(Y3 - CY), X3 - CX));
    const double A4 = RadToDeg(std::atan2(-(Y4 - CY), X4 - CX));
    double Span = std::fmod(A4 - A3 + 720.0, 360.0);
    if (Span < 1.0 / 16)
        Span = 360; // coinciding radials: the whole ellipse
    const int Start16 = static_cast<int>(std::lround(A3 * 16)),
              Span16 = static_cast<int>(std::lround(Span * 16));
    // The angles follow from the radials' places relative to the box: a fixed pivot's arcs are one
    // picture wherever the pivot stands.
    if (const QImage* Picture = PictureFits(Box) ? ShapePicture({TShapeKey::skArc, Box.width(), Box.height(),
                                                                 Start16, Span16, Pen, 0})
                                                 : nullptr)
    {
        const int M = PenMargin(Pen);
        P.drawImage(Box.left() - M, Box.top() - M, *Picture);
        return;
    }
    P.drawArc(Box, Start16, Span16);
}

void TQtCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    if (Painter(), !FOpen)
        return;
    const QRect Box = BoxOf(X1, Y1, X2, Y2);
    const long long M = ReachOf(Pen);
    Record(TCanvasDamage::dkRectangle, {X1, Y1, X2, Y2}, true, true, nullptr, Box.left() - M, Box.top() - M,
           Box.right() + M, Box.bottom() + M);
    if (!FDeferring)
        DrawRectangle(X1, Y1, X2, Y2);
}

void TQtCanvas::DrawRectangle(int X1, int Y1, int X2, int Y2)
{
    Flush();
    ApplyPen();
    ApplyBrush();
    FPainter.drawRect(BoxOf(X1, Y1, X2, Y2).adjusted(0, 0, -1, -1));
}

void TQtCanvas::FillRect(const TRect& R)
{
    if (Painter(), !FOpen)
        return;
    const int L = std::min(R.Left, R.Right), T = std::min(R.Top, R.Bottom);
    const int W = std::abs(R.Right - R.Left), H = std::abs(R.Bottom - R.Top);
    if (W <= 0 || H <= 0)
        return;
    const QRect Box(L, T, W, H);
    Record(TCanvasDamage::dkFillRect, {L, T, W, H}, false, true, nullptr, L - 1, T - 1, Box.right() + 1LL,
           Box.bottom() + 1LL);
    if (!FDeferring)
        DrawFillRect(Box);
}

void TQtCanvas::DrawFillRect(const QRect& Box)
{
    if (FShortcuts && CoversImage(Box) && Writable())
    {
        // The fill waits for the grid that usually follows; the lines drawn so far lie under it.
        FPendingLines.clear();
        FFillPending = true;
        FFillRect = Box;
        FFillColour = ToQColor(Brush.Color);
        return;
    }
    Flush();
    FPainter.fillRect(FPartial ? Box & FClip : Box, ToQColor(Brush.Color));
}

void TQtCanvas::TextOut(int X, int Y, const std::string& Text)
{
    if (Painter(), !FOpen)
        return;
    if (FTrackDamage || FDeferring)
    {
        const QSizeF Size = TextPicture(Text).deviceIndependentSize();
        Record(TCanvasDamage::dkTextOut, {X, Y}, false, true, &Text, X - 1LL, Y - 1LL,
               X + static_cast<long long>(std::ceil(Size.width())) + 1,
               Y + static_cast<long long>(std::ceil(Size.height())) + 1);
    }
    if (!FDeferring)
        DrawTextOut(X, Y, Text);
}

void TQtCanvas::DrawTextOut(int X, int Y, const std::string& Text)
{
    Flush();
    // The text stands on a background of the brush colour, its top-left corner at (X, Y).
    const QImage& Picture = TextPicture(Text);
    // The picture is opaque: on a screen of whole device pixels its rows are copied as they are, which
    // is what the painter does too, without its set-up for every label of the rulers.
    if (FShortcuts && FRatio == 1.0 && Picture.devicePixelRatio() == 1.0 &&
        Picture.format() == QImage::Format_RGB32 && Writable())
    {
        const QRect Into =
            QRect(X, Y, Picture.width(), Picture.height()) & (FPartial ? FDeviceClip : FTarget->rect());
        if (Into.isEmpty())
            return;
        uchar* const Bits = FTarget->bits();
        const qsizetype Stride = FTarget->bytesPerLine(), From = Picture.bytesPerLine();
        const uchar* const Source = Picture.constBits();
        for (int Row = Into.top(); Row <= Into.bottom(); ++Row)
            std::copy_n(reinterpret_cast<const QRgb*>(Source + (Row - Y) * From) + (Into.left() - X),
                        Into.width(), reinterpret_cast<QRgb*>(Bits + Row * Stride) + Into.left());
        return;
    }
    if (!FPartial)
    {
        FPainter.drawImage(X, Y, Picture);
        return;
    }
    FPainter.setClipRect(FClip);
    FPainter.drawImage(X, Y, Picture);
    FPainter.setClipping(false);
}

void TQtCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text)
{
    if (Painter(), !FOpen)
        return;
    const QRect Box = BoxOf(R.Left, R.Top, R.Right, R.Bottom);
    Record(TCanvasDamage::dkTextRect, {R.Left, R.Top, R.Right, R.Bottom, X, Y}, false, true, &Text,
           Box.left() - 1LL, Box.top() - 1LL, Box.right() + 1LL, Box.bottom() + 1LL);
    if (!FDeferring)
        DrawTextRect(R, X, Y, Text);
}

void TQtCanvas::DrawTextRect(const TRect& R, int X, int Y, const std::string& Text)
{
    QPainter& P = FPainter;
    Flush();
    const QRect Box = BoxOf(R.Left, R.Top, R.Right, R.Bottom);
    P.fillRect(Box, ToQColor(Brush.Color));
    ApplyFont();
    P.save();
    P.setClipRect(Box);
    P.setPen(ToQColor(Font.Color));
    const QFontMetrics M(P.font());
    P.drawText(X, Y + M.ascent(), Q(Text));
    P.restore();
    FPenValid = false;
}
