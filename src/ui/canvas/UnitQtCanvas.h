// The drawing surface over a QPainter on a QImage. One painter stays open for a whole redraw and is
// closed when the image is shown or resized, so a redraw of thousands of primitives pays for one.
#pragma once

#include "platform/UnitCanvas.h"
#include "ui/canvas/UnitCanvasDamage.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QRect>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TQtCanvas : public TCanvas
{
  public:
    explicit TQtCanvas(QImage* Image = nullptr);
    ~TQtCanvas() override;

    // Points the canvas at another image, or at new contents of the same one (closing any open painter
    // first).
    void SetTarget(QImage* Image);
    // Closes the painter so that the image can be read or replaced.
    void End();
    bool Active() const { return FOpen; }
    // Called when a painter opens on the image: the owner schedules a repaint.
    std::function<void()> OnBeginPaint;
    // With the shortcuts off every line and ellipse goes to the painter as it is: the pixels must be the
    // same either way.
    bool FShortcuts = true;
    // With damage tracking on, each redraw (from the painter's opening to End) is compared with the one
    // before, primitive by primitive, to find where the two pictures can differ.
    bool FTrackDamage = false;
    // Where the image may have changed since the last call, in the image's logical pixels: the whole
    // image after the first redraw on it. Empty when nothing changed or damage is not tracked.
    QRect TakeDamage();
    // Where the last redraw drew, in logical pixels: the whole image, or the part of it where the
    // picture could differ from the one before (empty when it was the same picture).
    QRect LastRedrawn() const { return FLastRedrawn; }

    // The primitives are final: each one notes what it draws for the damage tracking and the shortcuts,
    // and a subclass that drew one itself would leave the notes behind the picture.
    void LineTo(int X, int Y) final;
    void Ellipse(int X1, int Y1, int X2, int Y2) final;
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) final;
    void Rectangle(int X1, int Y1, int X2, int Y2) final;
    void FillRect(const TRect& R) final;
    void TextOut(int X, int Y, const std::string& Text) final;
    void TextRect(const TRect& R, int X, int Y, const std::string& Text) final;
    int TextWidth(const std::string& Text) final;
    int TextHeight(const std::string& Text) final;

  private:
    QPainter& Painter();
    // The primitives themselves, at the moment they are drawn, with Pen, Brush and Font as they were
    // given.
    void DrawLine(const QLine& L);
    void DrawEllipse(int X1, int Y1, int X2, int Y2);
    void DrawArc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void DrawRectangle(int X1, int Y1, int X2, int Y2);
    void DrawFillRect(const QRect& Box);
    void DrawTextOut(int X, int Y, const std::string& Text);
    void DrawTextRect(const TRect& R, int X, int Y, const std::string& Text);
    // The kept primitives of the redraw, drawn at its end: where the last redraw's picture is still in
    // the image, only where the two can differ.
    void DrawKept();
    // Where the kept primitives must be drawn so that the image becomes the picture a full redraw would
    // give, in logical pixels; nothing when the whole redraw is cheaper or the last picture cannot be
    // trusted.
    std::optional<QRect> RedrawArea();
    // Lines drawn with one pen are collected and drawn together: a redraw has thousands of ruler ticks.
    void FlushLines();
    // The waiting lines and fill, before a primitive of another kind or the end of the redraw.
    void Flush();
    // The one-pixel columns of a batch, written into the image.
    void WriteColumns(uchar* Bits, qsizetype Stride, QRgb Colour);
    // Whether the image's pixels may be written directly: the painter's own buffer, 32 bits a pixel.
    bool Writable() const;
    // Whether a fill of Box reaches every pixel of the image.
    bool CoversImage(const QRect& Box) const;
    // The fill that waits for the grid, drawn on its own.
    void WritePendingFill();
    // The waiting fill and the grid lines that cross the whole image, in one pass over the image.
    void WriteFilledGrid(uchar* Bits, qsizetype Stride, QRgb Line);
    // A line's pixels in the image as a cosmetic pen draws an axis-parallel line: device pixels,
    // inclusive; false when none of them is in the image.
    struct TSpan
    {
        int X0, X1, Y0, Y1;
    };
    bool DeviceSpan(const QLine& L, TSpan& S) const;
    // The span cut to the part of the image redrawn; false when nothing of it is left.
    bool CutSpan(TSpan& S) const;

    // Notes a primitive for the damage when it is tracked: the numbers that place it, whether the pen
    // and the brush show in it, its text, and its box (inclusive).
    void Record(TCanvasDamage::TKind Kind, std::initializer_list<int> Numbers, bool WithPen, bool WithBrush,
                const std::string* Text, long long L, long long T, long long R, long long B);
    // The text on its background, drawn once and kept: TextOut paints an opaque box, and the rulers
    // write the same labels at every redraw.
    const QImage& TextPicture(const std::string& Text);
    // An ellipse filled with the brush (A by B, the toolkit's box), an arc of one (A by B, from C to C + D
    // sixteenths of a degree) or a line (from A, B to C, D), drawn once with the pen on a transparent
    // picture and kept: the joints and fixed pivots of the linkage are the same few shapes at every
    // redraw, and on whole device pixels a shape drawn at another place is the same pixels moved (a
    // dotted outline is not: its dots depend on the place).
    struct TShapeKey
    {
        enum
        {
            skEllipse,
            skArc,
            skLine
        } Kind;
        int A, B, C, D;
        TPen Pen;
        TColor BrushColor;
    };
    // Whether the shape drawn in Drawn (the rectangle handed to the painter) may come from a picture.
    bool PictureFits(const QRect& Drawn) const;
    // The kept picture, or null when the shape is new (the caller draws it with the painter).
    const QImage* ShapePicture(const TShapeKey& Key);
    // A short line of the batch's pen from its picture; false when the line is too long for one.
    bool DrawLinePicture(const QLine& L);
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    QFont CurrentFont() const;
    // The metrics of the current font, kept while the font's name and size stay.
    const QFontMetrics& Metrics();

    QImage* FTarget = nullptr;
    QPainter FPainter;
    // The painter is open on FTarget; the target's size and pixel ratio while it is.
    bool FOpen = false;
    qreal FRatio = 1.0;
    int FDeviceWidth = 0, FDeviceHeight = 0;
    // What the painter holds now, so that unchanged state is not set again for every primitive.
    TPen FAppliedPen;
    TColor FAppliedBrush = 0;
    TFont FAppliedFont;
    bool FPenValid = false, FBrushValid = false, FFontValid = false;
    // Lines that may show: the image with a margin for wide pens, in logical pixels.
    QRect FReach;
    // The image in logical pixels.
    QRect FLogical;
    // A fill of the whole image waits for the lines that follow it: the grid drawn over it is written
    // with it in one pass, row by row, while each row is in the processor's cache.
    bool FFillPending = false;
    QRect FFillRect;
    QColor FFillColour;
    std::vector<int> FGridColumns, FGridRows;
    std::vector<QLine> FPendingLines, FPainterLines;
    struct TColumn
    {
        int X, Y0, Y1;
    };
    std::vector<TColumn> FColumns;

    TCanvasDamage FDamage;
    // The primitives of this redraw wait for its end, as the damage notes them (and the texts with their
    // fonts, in the order they came), so that the redraw can be compared with the last one before
    // anything is drawn.
    bool FDeferring = false;
    std::vector<std::pair<TFont, std::string>> FKeptTexts;
    // While the kept primitives are drawn over part of the image only: that part, in logical and in
    // device pixels.
    bool FPartial = false;
    QRect FClip, FDeviceClip;
    QRect FLastRedrawn;
    // The image as the last redraw left it, to know at the next one that nobody changed it since.
    qint64 FLeftKey = 0;
    QSize FLeftSize;
    qreal FLeftRatio = 0;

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

    std::vector<std::pair<TShapeKey, QImage>> FShapePictures;
    // The shapes met lately that have no picture yet.
    std::array<TShapeKey, 32> FShapesSeen{};
    std::size_t FShapesSeenNext = 0;
    std::vector<std::pair<TPen, QPen>> FPens;
    std::optional<QFontMetrics> FMetrics;
    TFont FMetricsFont;
    std::unordered_map<std::string, int> FWidths;
};

QColor ToQColor(TColor C);
