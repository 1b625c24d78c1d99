// Canvas primitives on a QImage.
#include "ui/UnitQtCanvas.h"

#include "ui/UnitQtText.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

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

bool SamePen(const TPen& A, const TPen& B)
{
    return A.Color == B.Color && A.Width == B.Width && A.Style == B.Style;
}

bool SameFont(const TFont& A, const TFont& B)
{
    return A.Name == B.Name && A.Size == B.Size && A.Color == B.Color;
}

QPen ToQPen(const TPen& Pen)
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
int PenMargin(const TPen& Pen)
{
    return std::max(Pen.Width, 1) + 1;
}

// Kept pictures of each kind before the oldest are dropped.
constexpr std::size_t MaxTextPictures = 1000;
constexpr std::size_t MaxEllipsePictures = 64;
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
}

void TQtCanvas::End()
{
    FlushLines();
    if (FPainter.isActive())
        FPainter.end();
    FPenValid = FBrushValid = FFontValid = false;
}

QPainter& TQtCanvas::Painter()
{
    if (!FPainter.isActive() && FTarget && !FTarget->isNull())
    {
        FPainter.begin(FTarget);
        // Pixel-exact drawing: the model's coordinates are whole pixels.
        FPainter.setRenderHint(QPainter::Antialiasing, false);
        FPenValid = FBrushValid = FFontValid = false;
        const qreal Ratio = FTarget->devicePixelRatio();
        const QRect Logical(0, 0, qRound(FTarget->width() / Ratio), qRound(FTarget->height() / Ratio));
        FReach = Logical.adjusted(-8, -8, 8, 8);
        if (OnBeginPaint)
            OnBeginPaint();
    }
    return FPainter;
}

void TQtCanvas::FlushLines()
{
    if (FPendingLines.isEmpty())
        return;
    // Most lines of a redraw are grid lines and ruler ticks: one pixel wide, solid and parallel to an
    // edge. Those are written straight into the image's rows, the rest go to the painter in one batch.
    // Direct writes need the painter's own buffer, which the image keeps as long as nothing else shares
    // it.
    const auto AxisParallel = [](const QLine& L) { return L.x1() == L.x2() || L.y1() == L.y2(); };
    const bool Direct = FShortcuts && FPenValid && FAppliedPen.Width <= 1 && FAppliedPen.Style == psSolid &&
                        std::any_of(FPendingLines.cbegin(), FPendingLines.cend(), AxisParallel) &&
                        FTarget->isDetached() &&
                        (FTarget->format() == QImage::Format_RGB32 ||
                         FTarget->format() == QImage::Format_ARGB32_Premultiplied);
    if (!Direct)
    {
        FPainter.drawLines(FPendingLines);
        FPendingLines.clear();
        return;
    }
    const qreal Ratio = FTarget->devicePixelRatio();
    const QRgb Colour = ToQColor(FAppliedPen.Color).rgb();
    const int DW = FTarget->width(), DH = FTarget->height();
    uchar* const Bits = FTarget->bits();
    const qsizetype Stride = FTarget->bytesPerLine();
    // A logical coordinate in device pixels, kept just beyond the image so that no far-off end overflows.
    const auto Device = [Ratio](int Logical, int Limit)
    { return static_cast<int>(std::clamp(Logical * Ratio, -1.0, static_cast<double>(Limit))); };
    for (const QLine& L : FPendingLines)
    {
        if (!AxisParallel(L))
        {
            FPainterLines.append(L);
            continue;
        }
        // The span in device pixels, one device pixel thick, as a cosmetic pen draws it: the pixel at
        // the right or bottom end is left out, unless the line is a single point.
        const int Left = std::min(L.x1(), L.x2()), Right = std::max(L.x1(), L.x2());
        const int Top = std::min(L.y1(), L.y2()), Bottom = std::max(L.y1(), L.y2());
        const int X0 = std::max(0, Device(Left, DW));
        const int X1 = std::min(DW - 1, Device(Right, DW) - (Right > Left ? 1 : 0));
        const int Y0 = std::max(0, Device(Top, DH));
        const int Y1 = std::min(DH - 1, Device(Bottom, DH) - (Bottom > Top ? 1 : 0));
        if (X0 > X1 || Y0 > Y1)
            continue; // beside the image: nothing of it shows
        if (Y0 == Y1)
        {
            auto* Row = reinterpret_cast<QRgb*>(Bits + Y0 * Stride);
            std::fill(Row + X0, Row + X1 + 1, Colour);
            continue;
        }
        if (X0 == X1)
        {
            FColumns.push_back({X0, Y0, Y1});
            continue;
        }
        for (int Y = Y0; Y <= Y1; ++Y)
        {
            auto* Row = reinterpret_cast<QRgb*>(Bits + Y * Stride);
            std::fill(Row + X0, Row + X1 + 1, Colour);
        }
    }
    WriteColumns(Bits, Stride, Colour);
    if (!FPainterLines.isEmpty())
    {
        FPainter.drawLines(FPainterLines);
        FPainterLines.clear();
    }
    FPendingLines.clear();
}

void TQtCanvas::WriteColumns(uchar* Bits, qsizetype Stride, QRgb Colour)
{
    if (FColumns.empty())
        return;
    // Row by row, so that the image is written in the order it lies in memory: a column at a time would
    // touch a new stretch of memory at every pixel.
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
        std::sort(FColumns.begin(), FColumns.end(),
                  [](const TColumn& A, const TColumn& B) { return A.X < B.X; });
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
    if (FPenValid && SamePen(FAppliedPen, Pen))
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
    QPainter& P = Painter();
    // Lines wholly outside the image (the rulers run far beyond it) are dropped here.
    const int Margin = std::clamp(Pen.Width, 0, 1 << 20);
    if (P.isActive() && !FShortcuts)
    {
        ApplyPen();
        FPendingLines.append(QLine(PenPos.X, PenPos.Y, X, Y));
    }
    else if (P.isActive() && std::max(PenPos.X, X) >= FReach.left() - Margin &&
             std::min(PenPos.X, X) <= FReach.right() + Margin &&
             std::max(PenPos.Y, Y) >= FReach.top() - Margin &&
             std::min(PenPos.Y, Y) <= FReach.bottom() + Margin)
    {
        ApplyPen();
        FPendingLines.append(QLine(PenPos.X, PenPos.Y, X, Y));
    }
    PenPos = {X, Y};
}

void TQtCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    FlushLines();
    const QRect Box = BoxOf(X1, Y1, X2, Y2);
    // On a screen of whole device pixels a picture drawn at another place is the same pixels moved (a
    // dotted outline is not: its dots depend on the place).
    if (FShortcuts && FTarget->devicePixelRatio() == 1.0 && Box.width() <= 256 && Box.height() <= 256 &&
        Pen.Width <= 8 && Pen.Style == psSolid)
    {
        const int M = PenMargin(Pen);
        P.drawImage(Box.left() - M, Box.top() - M, EllipsePicture(Box.width(), Box.height()));
        return;
    }
    ApplyPen();
    ApplyBrush();
    P.drawEllipse(Box.adjusted(0, 0, -1, -1));
}

const QImage& TQtCanvas::EllipsePicture(int W, int H)
{
    for (const auto& [Key, Picture] : FEllipsePictures)
        if (Key.W == W && Key.H == H && SamePen(Key.Pen, Pen) && Key.BrushColor == Brush.Color)
            return Picture;
    if (FEllipsePictures.size() >= MaxEllipsePictures)
        FEllipsePictures.erase(FEllipsePictures.begin());
    const int M = PenMargin(Pen);
    QImage Picture(W + 2 * M, H + 2 * M, QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::transparent);
    QPainter E(&Picture);
    E.setRenderHint(QPainter::Antialiasing, false);
    E.setPen(ToQPen(Pen));
    E.setBrush(ToQColor(Brush.Color));
    E.drawEllipse(QRect(M, M, W, H).adjusted(0, 0, -1, -1));
    E.end();
    FEllipsePictures.push_back({{W, H, Pen, Brush.Color}, std::move(Picture)});
    return FEllipsePictures.back().second;
}

void TQtCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    FlushLines();
    ApplyPen();
    const QRect Box = BoxOf(X1, Y1, X2, Y2).adjusted(0, 0, -1, -1);
    const double CX = (X1 + X2) / 2.0, CY = (Y1 + Y2) / 2.0;
    // Angles as seen on the screen (y down), counter-clockwise positive, in sixteenths of a degree.
    const double A3 = std::atan2(-(Y3 - CY), X3 - CX) * 180 / M_PI;
    const double A4 = std::atan2(-(Y4 - CY), X4 - CX) * 180 / M_PI;
    double Span = std::fmod(A4 - A3 + 720.0, 360.0);
    if (Span < 1.0 / 16)
        Span = 360; // coinciding radials: the whole ellipse
    P.drawArc(Box, static_cast<int>(std::lround(A3 * 16)), static_cast<int>(std::lround(Span * 16)));
}

void TQtCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    FlushLines();
    ApplyPen();
    ApplyBrush();
    P.drawRect(BoxOf(X1, Y1, X2, Y2).adjusted(0, 0, -1, -1));
}

void TQtCanvas::FillRect(const TRect& R)
{
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    FlushLines();
    const int L = std::min(R.Left, R.Right), T = std::min(R.Top, R.Bottom);
    const int W = std::abs(R.Right - R.Left), H = std::abs(R.Bottom - R.Top);
    if (W > 0 && H > 0)
        P.fillRect(QRect(L, T, W, H), ToQColor(Brush.Color));
}

void TQtCanvas::TextOut(int X, int Y, const std::string& Text)
{
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    FlushLines();
    // The text stands on a background of the brush colour, its top-left corner at (X, Y).
    P.drawImage(X, Y, TextPicture(Text));
}

void TQtCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text)
{
    QPainter& P = Painter();
    if (!P.isActive())
        return;
    FlushLines();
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

const QImage& TQtCanvas::TextPicture(const std::string& Text)
{
    const TTextStyle Style{Font.Name, Font.Size, Font.Color, Brush.Color};
    auto Kept = std::find_if(FTextPictures.begin(), FTextPictures.end(),
                             [&](const TTextPictures& K) { return K.Style == Style; });
    if (Kept == FTextPictures.end())
        Kept = FTextPictures.insert(FTextPictures.end(), TTextPictures{Style, {}});
    auto It = Kept->Pictures.find(Text);
    if (It != Kept->Pictures.end())
        return It->second;
    if (FTextPictureCount >= MaxTextPictures)
    {
        // Rare: a view zoomed over many labels. Start again with this style's table only.
        TTextPictures Current{Style, {}};
        FTextPictures.clear();
        Kept = FTextPictures.insert(FTextPictures.end(), std::move(Current));
        FTextPictureCount = 0;
    }
    const QFont F = CurrentFont();
    const QFontMetrics M(F);
    const QString S = Q(Text);
    const qreal Ratio = FTarget ? FTarget->devicePixelRatio() : 1.0;
    const QSize Size(std::max(M.horizontalAdvance(S), 1), std::max(M.height(), 1));
    QImage Picture(Size * Ratio, QImage::Format_RGB32);
    Picture.setDevicePixelRatio(Ratio);
    Picture.fill(ToQColor(Brush.Color));
    QPainter P(&Picture);
    P.setFont(F);
    P.setPen(ToQColor(Font.Color));
    P.drawText(0, M.ascent(), S);
    P.end();
    ++FTextPictureCount;
    return Kept->Pictures.emplace(Text, std::move(Picture)).first->second;
}

int TQtCanvas::TextWidth(const std::string& Text)
{
    return QFontMetrics(CurrentFont()).horizontalAdvance(Q(Text));
}

int TQtCanvas::TextHeight(const std::string&)
{
    return QFontMetrics(CurrentFont()).height();
}
