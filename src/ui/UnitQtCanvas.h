// The drawing surface over a QPainter on a QImage. One painter stays open for a whole redraw and is
// closed when the image is shown or resized, so a redraw of thousands of primitives pays for one.
#pragma once

#include "platform/UnitCanvas.h"

#include <QFont>
#include <QImage>
#include <QHash>
#include <QLine>
#include <QPainter>
#include <QVector>
#include <functional>
#include <memory>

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
    // The text on its background, drawn once and kept: TextOut paints an opaque box, and the rulers
    // write the same labels at every redraw.
    const QImage& TextPicture(const std::string& Text);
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
    QVector<QLine> FPendingLines;
    QHash<QString, QImage> FTextPictures;
};

QColor ToQColor(TColor C);
