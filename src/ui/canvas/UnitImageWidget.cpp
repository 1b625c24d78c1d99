// The canvas widget's bitmap, painting and mouse reporting.
#include "ui/canvas/UnitImageWidget.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

TImageWidget::TImageWidget(QWidget* Parent) : QWidget(Parent), FCanvas(&FBitmap)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    FCanvas.FTrackDamage = true;
    // A redraw begins: the window is told what changed when the model has finished, not before.
    FCanvas.OnBeginPaint = [this]
    {
        if (FShowPending)
            return;
        FShowPending = true;
        QMetaObject::invokeMethod(
            this, [this] { ShowDamage(); }, Qt::QueuedConnection);
    };
    FitBitmap();
}

int TImageWidget::Width() const
{
    return width();
}

int TImageWidget::Height() const
{
    return height();
}

const QImage& TImageWidget::Bitmap()
{
    FCanvas.End();
    return FBitmap;
}

void TImageWidget::FitBitmap()
{
    // The bitmap holds device pixels; its painter works in the widget's pixels.
    const qreal Ratio = devicePixelRatioF();
    const QSize Device(std::max(1, qRound(width() * Ratio)), std::max(1, qRound(height() * Ratio)));
    if (FBitmap.size() == Device && FBitmap.devicePixelRatio() == Ratio)
        return;
    FCanvas.End();
    QImage Fresh(Device, QImage::Format_RGB32);
    Fresh.setDevicePixelRatio(Ratio);
    Fresh.fill(Qt::white);
    FBitmap = Fresh;
    FCanvas.SetTarget(&FBitmap);
}

void TImageWidget::ShowDamage()
{
    FShowPending = false;
    FCanvas.End();
    const QRect Damage = FCanvas.TakeDamage();
    if (!Damage.isEmpty())
        update(Damage);
}

void TImageWidget::paintEvent(QPaintEvent* Event)
{
    FCanvas.End();
    // A redraw finished by this paint may have changed more than the window asks for now.
    const QRect Damage = FCanvas.TakeDamage();
    if (!(QRegion(Damage) - Event->region()).isEmpty())
        update(Damage);
    // Straight from the bitmap, and only where asked: the painter is clipped to the event's region, so
    // the rest of the bitmap is not copied.
    QPainter P(this);
    P.drawImage(0, 0, FBitmap);
}

void TImageWidget::resizeEvent(QResizeEvent*)
{
    FitBitmap();
    if (OnResized)
        OnResized();
}

void TImageWidget::mousePressEvent(QMouseEvent* Event)
{
    if (OnMouseDown)
    {
        const QPoint P = Event->position().toPoint();
        OnMouseDown(Event->button(), Event->buttons(), P.x(), P.y());
    }
}

void TImageWidget::mouseMoveEvent(QMouseEvent* Event)
{
    if (OnMouseMove)
    {
        const QPoint P = Event->position().toPoint();
        OnMouseMove(Event->buttons(), P.x(), P.y());
    }
}

void TImageWidget::mouseReleaseEvent(QMouseEvent* Event)
{
    if (OnMouseUp)
    {
        const QPoint P = Event->position().toPoint();
        OnMouseUp(Event->button(), Event->buttons(), P.x(), P.y());
    }
}

void TImageWidget::wheelEvent(QWheelEvent* Event)
{
    if (!OnWheel)
    {
        Event->ignore();
        return;
    }
    const QPoint P = Event->position().toPoint();
    OnWheel(Event->angleDelta().y(), P.x(), P.y());
    Event->accept();
}
