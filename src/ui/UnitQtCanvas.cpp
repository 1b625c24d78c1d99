// Canvas primitives on a QImage.
#include "ui/UnitQtCanvas.h"

#include "ui/UnitQtText.h"

#include <QFontMetrics>
#include <algorithm>
#include <QString>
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
    // edge. Those are written straight into the image's rows, the rest go to the painter in one batch;
    // lines wholly outside the image are dropped. Direct writes need the painter's own buffer, which
    // the image keeps as long as nothing else shares it.
    const qreal Ratio = FTarget->devicePixelRatio();
    const QRect Logical(0, 0, qRound(FTarget->width() / Ratio), qRound(FTarget->height() / Ratio));
    const QRect Reach = Logical.adjusted(-8, -8, 8, 8);
    const bool Direct = FPenValid && FAppliedPen.Width <= 1 && FAppliedPen.Style == psSolid &&
                        FTarget->isDetached() &&
                        (FTarget->format() == QImage::Format_RGB32 ||
                         FTarget->format() == QImage::Format_ARGB32_Premultiplied);
    const QRgb Colour = ToQColor(FAppliedPen.Color).rgb();
    const int DW = FTarget->width(), DH = FTarget->height();
    uchar* const Bits = Direct ? FTarget->bits() : nullptr;
    const qsizetype Stride = FTarget->bytesPerLine();
    QVector<QLine> Others;
    Others.reserve(FPendingLines.size());
    for (const QLine& L : FPendingLines)
    {
        const QRect Box = QRect(L.p1(), L.p2()).normalized();
        if (!Box.intersects(Reach))
            continue;
        if (!Direct || (L.x1() != L.x2() && L.y1() != L.y2()))
        {
            Others.append(L);
            continue;
        }
        // The span in device pixels: one device pixel thick, as a cosmetic pen draws it.
        const int X0 = std::max(0, int(Box.left() * Ratio)), X1 = std::min(DW - 1, int(Box.right() * Ratio));
        const int Y0 = std::max(0, int(Box.top() * Ratio)), Y1 = std::min(DH - 1, int(Box.bottom() * Ratio));
        if (X0 > X1 || Y0 > Y1)
            continue; // beside the image: nothing of it shows
        for (int Y = Y0; Y <= Y1; ++Y)
        {
            auto* Row = reinterpret_cast<QRgb*>(Bits + Y * Stride);
            std::fill(Row + X0, Row + X1 + 1, Colour);
        }
    }
    if (!Others.isEmpty())
        FPainter.drawLines(Others);
    FPendingLines.clear();
}

void TQtCanvas::ApplyPen()
{
    if (FPenValid && SamePen(FAppliedPen, Pen))
        return;
    FlushLines();
    QPen P(ToQColor(Pen.Color));
    // A one-pixel pen is drawn as a cosmetic pen, which the raster engine draws on its fast path.
    P.setWidth(Pen.Width <= 1 ? 0 : Pen.Width);
    P.setStyle(Pen.Style == psDot ? Qt::DotLine : Qt::SolidLine);
    P.setCapStyle(Qt::FlatCap);
    P.setJoinStyle(Qt::MiterJoin);
    FPainter.setPen(P);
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
    if (P.isActive())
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
    ApplyPen();
    ApplyBrush();
    P.drawEllipse(BoxOf(X1, Y1, X2, Y2).adjusted(0, 0, -1, -1));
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
    const QString Key = Q(Text) + QChar(0) + Q(Font.Name) + QChar(0) + QString::number(Font.Size) + QChar(0) +
                        QString::number(Font.Color) + QChar(0) + QString::number(Brush.Color);
    auto It = FTextPictures.find(Key);
    if (It != FTextPictures.end())
        return *It;
    if (FTextPictures.size() > 1000)
        FTextPictures.clear();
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
    return *FTextPictures.insert(Key, Picture);
}

int TQtCanvas::TextWidth(const std::string& Text)
{
    return QFontMetrics(CurrentFont()).horizontalAdvance(Q(Text));
}

int TQtCanvas::TextHeight(const std::string&)
{
    return QFontMetrics(CurrentFont()).height();
}
