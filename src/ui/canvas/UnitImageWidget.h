// The canvas widget: a TImage whose bitmap is always the size of the widget, painted crisp on
// high-density screens, reporting mouse presses, moves, releases and wheel turns in pixels (y down). After a
// redraw only the part of the window whose pixels changed is painted again.
#pragma once

#include "platform/UnitCanvas.h"
#include "ui/canvas/UnitQtCanvas.h"

#include <QImage>
#include <QWidget>
#include <functional>

class TImageWidget : public QWidget, public TImage
{
    Q_OBJECT
  public:
    explicit TImageWidget(QWidget* Parent = nullptr);

    int Width() const override;
    int Height() const override;
    TCanvas& Canvas() override { return FCanvas; }
    // The picture as drawn so far (the painter is closed first).
    const QImage& Bitmap();

    std::function<void(Qt::MouseButton Button, Qt::MouseButtons Buttons, int X, int Y)> OnMouseDown;
    std::function<void(Qt::MouseButtons Buttons, int X, int Y)> OnMouseMove;
    std::function<void(Qt::MouseButton Button, Qt::MouseButtons Buttons, int X, int Y)> OnMouseUp;
    // A turn of the wheel over the canvas: Delta in eighths of a degree (120 a notch, positive away from
    // the user), at pixel (X, Y).
    std::function<void(int Delta, int X, int Y)> OnWheel;
    // After the bitmap took the widget's new size.
    std::function<void()> OnResized;

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

  private:
    void FitBitmap();
    // Once the model's drawing is done (the event loop comes back), the changed part is painted.
    void ShowDamage();
    bool FShowPending = false;
    QImage FBitmap;
    TQtCanvas FCanvas;
};
