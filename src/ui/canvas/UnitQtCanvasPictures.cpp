// The kept pictures of the canvas: labels on their background, and the joints, arcs and short strokes
// that come again at every redraw; and the measures of texts.
#include "ui/canvas/UnitQtCanvas.h"

#include "ui/canvas/UnitQtPen.h"
#include "ui/app/UnitQtText.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace
{
// Kept pictures of each kind before the oldest are dropped.
constexpr std::size_t MaxTextPictures = 1000;
constexpr std::size_t MaxShapePictures = 64;
} // namespace

bool TQtCanvas::PictureFits(const QRect& Drawn) const
{
    // A folded outline's spikes would stick out of the picture's margin.
    return FShortcuts && FRatio == 1.0 && !Drawn.isEmpty() && Drawn.width() < 256 && Drawn.height() < 256 &&
           Pen.Width <= 8 && Pen.Style == psSolid;
}

const QImage* TQtCanvas::ShapePicture(const TShapeKey& Key)
{
    const auto Same = [&](const TShapeKey& K)
    {
        return K.Kind == Key.Kind && K.A == Key.A && K.B == Key.B && K.C == Key.C && K.D == Key.D &&
               SamePen(K.Pen, Key.Pen) && K.BrushColor == Key.BrushColor;
    };
    for (const auto& [Kept, Picture] : FShapePictures)
        if (Same(Kept))
            return &Picture;
    // A shape met for the first time is drawn by the painter: a moving link's ends and bars change at
    // every redraw and would only fill the kept pictures. One met again gets its picture.
    if (std::none_of(FShapesSeen.cbegin(), FShapesSeen.cend(), Same))
    {
        FShapesSeen[FShapesSeenNext] = Key;
        FShapesSeenNext = (FShapesSeenNext + 1) % FShapesSeen.size();
        return nullptr;
    }
    if (FShapePictures.size() >= MaxShapePictures)
        FShapePictures.erase(FShapePictures.begin());
    const int M = PenMargin(Key.Pen);
    // A line's box has its end pixels in it; an ellipse's and an arc's are the toolkit's boxes.
    const QSize Size = Key.Kind == TShapeKey::skLine
                           ? QSize(std::max(Key.A, Key.C) + 1, std::max(Key.B, Key.D) + 1)
                           : QSize(Key.A, Key.B);
    QImage Picture(Size.width() + 2 * M, Size.height() + 2 * M, QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::transparent);
    QPainter E(&Picture);
    E.setRenderHint(QPainter::Antialiasing, false);
    E.setPen(ToQPen(Key.Pen));
    switch (Key.Kind)
    {
    case TShapeKey::skEllipse:
        E.setBrush(ToQColor(Key.BrushColor));
        E.drawEllipse(QRect(M, M, Key.A, Key.B).adjusted(0, 0, -1, -1));
        break;
    case TShapeKey::skArc:
        E.drawArc(QRect(M, M, Key.A, Key.B), Key.C, Key.D);
        break;
    case TShapeKey::skLine:
        E.drawLine(Key.A + M, Key.B + M, Key.C + M, Key.D + M);
        break;
    }
    E.end();
    FShapePictures.push_back({Key, std::move(Picture)});
    return &FShapePictures.back().second;
}

bool TQtCanvas::DrawLinePicture(const QLine& L)
{
    const int Left = std::min(L.x1(), L.x2()), Top = std::min(L.y1(), L.y2());
    // Differences of far-off ends would overflow: such a line is no short stroke anyway.
    const long long W = std::abs(static_cast<long long>(L.x2()) - L.x1());
    const long long H = std::abs(static_cast<long long>(L.y2()) - L.y1());
    if (W > 256 || H > 256)
        return false;
    const QImage* Picture = ShapePicture(
        {TShapeKey::skLine, L.x1() - Left, L.y1() - Top, L.x2() - Left, L.y2() - Top, FAppliedPen, 0});
    if (!Picture)
        return false;
    const int M = PenMargin(FAppliedPen);
    FPainter.drawImage(Left - M, Top - M, *Picture);
    return true;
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

const QFontMetrics& TQtCanvas::Metrics()
{
    if (!FMetrics || FMetricsFont.Name != Font.Name || FMetricsFont.Size != Font.Size)
    {
        FMetrics.emplace(CurrentFont());
        FMetricsFont = Font;
        FWidths.clear();
    }
    return *FMetrics;
}

int TQtCanvas::TextWidth(const std::string& Text)
{
    // The rulers measure their widest label at every redraw; setting a text is far dearer than a look-up.
    const QFontMetrics& M = Metrics();
    const auto Kept = FWidths.find(Text);
    if (Kept != FWidths.end())
        return Kept->second;
    if (FWidths.size() >= MaxTextPictures)
        FWidths.clear();
    return FWidths.emplace(Text, M.horizontalAdvance(Q(Text))).first->second;
}

int TQtCanvas::TextHeight(const std::string&)
{
    return Metrics().height();
}
