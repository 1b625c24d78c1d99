// The drawing surface over a QPainter on a QImage. One painter stays open for a whole redraw and is
// closed when the image is shown or resized, so a redraw of thousands of primitives pays for one.
#pragma once

#include "platform/UnitCanvas.h"

#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QVector>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TQtCanvas : public TCanvas
{
  public:
    explicit TQtCanvas(QImage* Image = nullptr);
    ~TQtCanvas() override;

    // Points the canvas at another image (closing any open painter first).
    void SetTarget(QImage* Image);
    // Closes the painter so that the image can be read or replaced.
    void End();
    bool Active() const { return FPainter.isActive(); }
    // Called when a painter opens on the image: the owner schedules a repaint.
    std::function<void()> OnBeginPaint;
    // With the shortcuts off every line and ellipse goes to the painter as it is: the pixels must be the
    // same either way.
    bool FShortcuts = true;

    void LineTo(int X, int Y) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void FillRect(const TRect& R) override;
    void TextOut(int X, int Y, const std::string& Text) override;
    void TextRect(const TRect& R, int X, int Y, const std::string& Text) override;
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;

  private:
    QPainter& Painter();
    // Lines drawn with one pen are collected and drawn together: a redraw has thousands of ruler ticks.
    void FlushLines();
    // The one-pixel columns of a batch, written into the image.
    void WriteColumns(uchar* Bits, qsizetype Stride, QRgb Colour);
    // The text on its background, drawn once and kept: TextOut paints an opaque box, and the rulers
    // write the same labels at every redraw.
    const QImage& TextPicture(const std::string& Text);
    // A filled ellipse of the current pen and brush, drawn once on a transparent picture and kept: the
    // joints of the linkage are the same few circles at every redraw.
    const QImage& EllipsePicture(int W, int H);
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    QFont CurrentFont() const;

    QImage* FTarget = nullptr;
    QPainter FPainter;
    // What the painter holds now, so that unchanged state is not set again for every primitive.
    TPen FAppliedPen;
    TColor FAppliedBrush = 0;
    TFont FAppliedFont;
    bool FPenValid = false, FBrushValid = false, FFontValid = false;
    // Lines that may show: the image with a margin for wide pens, in logical pixels.
    QRect FReach;
    QVector<QLine> FPendingLines, FPainterLines;
    struct TColumn
    {
        int X, Y0, Y1;
    };
    std::vector<TColumn> FColumns;

    // Text pictures by font and colours, then by text.
    struct TTextStyle
    {
        std::string FontName;
        int FontSize;
        TColor FontColor, BrushColor;
        bool operator==(const TTextStyle&) const = default;
    };
    struct TTextPictures
    {
        TTextStyle Style;
        std::unordered_map<std::string, QImage> Pictures;
    };
    std::vector<TTextPictures> FTextPictures;
    std::size_t FTextPictureCount = 0;

    struct TEllipseKey
    {
        int W, H;
        TPen Pen;
        TColor BrushColor;
    };
    std::vector<std::pair<TEllipseKey, QImage>> FEllipsePictures;
    std::vector<std::pair<TPen, QPen>> FPens;
};

QColor ToQColor(TColor C);
