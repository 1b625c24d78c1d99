// Where the windows the program opens appear: wholly on the screen and beside the property window,
// which stays on top of the others and would otherwise cover their right end.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where a window's frame goes, and whether that place is clear of the blocked rectangle.
struct TWindowPlace
{
    QRect Frame;
    bool Clear = false;
};

// Places a window's frame (Frame: where it would open, at the size it asks for; MinFrame: the smallest it
// may be made) within the screen's Area and clear of Blocked. A frame already inside the area and clear
// keeps its place. Any other is centred in the largest free band beside Blocked that holds it whole, or
// else in the largest one that holds it shrunk. When no band holds it even at its smallest, it is
// centred on the area with Clear false, its title bar kept on the screen.
TWindowPlace PlaceClear(const QRect& Area, const QRect& Blocked, const QRect& Frame, const QSize& MinFrame);

// The frame a window has, or, before the desktop has framed it, at least the title bar and borders a
// desktop usually gives.
QMargins FrameMargins(const QWidget* Window);

// Places a top-level Window by PlaceClear on its screen, clear of Property when that is shown; answers
// whether the window is clear of it.
bool PlaceWindow(QWidget* Window, const QWidget* Property);

// From now on, as long as Property lives, every dialog and window the program opens (other than the
// property window and the main window it belongs to) is placed by PlaceWindow as it is shown. One that
// cannot be clear of the property window on this screen has the property window step aside (hidden)
// until it closes.
void KeepWindowsClearOf(QWidget* Property);
