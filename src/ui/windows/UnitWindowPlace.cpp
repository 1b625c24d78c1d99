// Places the windows the program opens beside the property window: one rule, applied to every dialog
// and window as it is shown, from an event filter on the application.
#include "ui/windows/UnitWindowPlace.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace
{
// What a desktop's window manager usually adds around a window: borders and a title bar. Before a
// window is first shown the desktop has not told its frame yet, so at least this much is kept free.
const QMargins UsualFrame(8, 32, 8, 8);

int AreaOf(const QRect& R)
{
    return R.isValid() ? R.width() * R.height() : 0;
}

QRect CentredIn(const QRect& Band, const QSize& Size)
{
    return {Band.x() + (Band.width() - Size.width()) / 2, Band.y() + (Band.height() - Size.height()) / 2,
            Size.width(), Size.height()};
}

bool Holds(const QRect& Band, const QSize& Size)
{
    return Band.isValid() && Band.width() >= Size.width() && Band.height() >= Size.height();
}

// Keeps the program's windows clear of the property window as they are shown, and brings the property
// window back when a window it stepped aside for closes.
class TWindowKeeper : public QObject
{
  public:
    explicit TWindowKeeper(QWidget* Property) : QObject(Property), FProperty(Property)
    {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->spontaneous() || (Event->type() != QEvent::Show && Event->type() != QEvent::Hide))
            return false;
        if (Event->type() == QEvent::Hide)
        {
            if (FAsideFor && Watched == FAsideFor)
                ComeBack();
            return false;
        }
        auto* Window = qobject_cast<QWidget*>(Watched);
        if (!Window || Window == FShowing || !Placed(Window))
            return false;
        // A message box settles its size in its own show handler: that runs first, and the window is
        // placed after it, still before the desktop shows it.
        QWidget* const Outer = FShowing;
        FShowing = Window;
        struct TRestore
        {
            QWidget*& Showing;
            QWidget* Outer;
            ~TRestore() { Showing = Outer; }
        } Restore{FShowing, Outer};
        QCoreApplication::sendEvent(Window, Event);
        if (!PlaceWindow(Window, FProperty) && Window->isModal() && FProperty->isVisible() && !FAsideFor)
        {
            // The window is too large to sit beside the property window on this screen. It is modal, so
            // the property window could not be used while it is open anyway.
            FAsideFor = Window;
            FAsideGone = connect(Window, &QObject::destroyed, this, [this] { ComeBack(); });
            FProperty->hide();
        }
        return true;
    }

  private:
    // The program's own dialogs and windows; not menus, tips, the splash, the property window itself
    // or the main window, which the property window sits over by design.
    bool Placed(const QWidget* Window) const
    {
        if (!Window->isWindow() || Window == FProperty || Window == FProperty->parentWidget())
            return false;
        const Qt::WindowType Type = Window->windowType();
        return Type == Qt::Window || Type == Qt::Dialog;
    }

    void ComeBack()
    {
        disconnect(FAsideGone);
        FAsideFor = nullptr;
        FProperty->show();
    }

    QWidget* FProperty;
    QWidget* FShowing = nullptr;
    // The window the property window stepped aside for; it comes back when that window is hidden or gone.
    const QObject* FAsideFor = nullptr;
    QMetaObject::Connection FAsideGone;
};
} // namespace

TWindowPlace PlaceClear(const QRect& Area, const QRect& Blocked, const QRect& Frame, const QSize& MinFrame)
{
    if (Area.contains(Frame) && !Frame.intersects(Blocked))
        return {Frame, true};
    // The free bands of the area: all of it, or its parts left of, right of, above and below the blocked
    // rectangle, the largest first.
    std::array<QRect, 4> Bands{Area, QRect(), QRect(), QRect()};
    const QRect Cover = Area & Blocked;
    if (!Cover.isEmpty())
    {
        Bands = {QRect(Area.topLeft(), QPoint(Cover.left() - 1, Area.bottom())),
                 QRect(QPoint(Cover.right() + 1, Area.top()), Area.bottomRight()),
                 QRect(Area.topLeft(), QPoint(Area.right(), Cover.top() - 1)),
                 QRect(QPoint(Area.left(), Cover.bottom() + 1), Area.bottomRight())};
        std::stable_sort(Bands.begin(), Bands.end(),
                         [](const QRect& A, const QRect& B) { return AreaOf(A) > AreaOf(B); });
    }
    for (const QRect& Band : Bands)
        if (Holds(Band, Frame.size()))
            return {CentredIn(Band, Frame.size()), true};
    for (const QRect& Band : Bands)
        if (Holds(Band, MinFrame))
            return {CentredIn(Band, Frame.size().boundedTo(Band.size())), true};
    QRect OnArea = CentredIn(Area, Frame.size().boundedTo(Area.size()).expandedTo(MinFrame));
    OnArea.moveTopLeft(QPoint(std::max(OnArea.left(), Area.left()), std::max(OnArea.top(), Area.top())));
    return {OnArea, false};
}

QMargins FrameMargins(const QWidget* Window)
{
    const QRect Frame = Window->frameGeometry();
    const QRect Client = Window->geometry();
    return {std::max(Client.left() - Frame.left(), UsualFrame.left()),
            std::max(Client.top() - Frame.top(), UsualFrame.top()),
            std::max(Frame.right() - Client.right(), UsualFrame.right()),
            std::max(Frame.bottom() - Client.bottom(), UsualFrame.bottom())};
}

bool PlaceWindow(QWidget* Window, const QWidget* Property)
{
    const QScreen* Screen = Window->screen();
    if (!Screen)
        return true;
    QRect Blocked;
    if (Property && Property->isVisible())
        Blocked = Property->geometry().marginsAdded(FrameMargins(Property));
    const QRect Area = Screen->availableGeometry();
    const QMargins Margins = FrameMargins(Window);
    QRect Frame = Window->geometry().marginsAdded(Margins);
    // A dialog starts where Qt put it, over its parent; another window that never chose a place would be
    // put anywhere by the desktop, so it starts from the centre.
    if (!Window->testAttribute(Qt::WA_Moved) && !qobject_cast<QDialog*>(Window))
        Frame = CentredIn(Area, Frame.size());
    // A window with a layout may be made as small as its layout allows; a fixed one keeps its size.
    const QSize Min = Window->minimumSize().expandedTo(Window->minimumSizeHint()).boundedTo(Window->size());
    const TWindowPlace Place = PlaceClear(Area, Blocked, Frame, Min.grownBy(Margins));
    // The client area is set, not the frame's corner: before the desktop has framed the window, Qt
    // cannot tell a corner of the frame from one of the client area. Set even where it is unchanged, so
    // that the desktop is asked for this place rather than left to choose one of its own.
    Window->setGeometry(Place.Frame.marginsRemoved(Margins));
    return Place.Clear;
}

void KeepWindowsClearOf(QWidget* Property)
{
    new TWindowKeeper(Property);
}
