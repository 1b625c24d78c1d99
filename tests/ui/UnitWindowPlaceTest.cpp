// Where a window's frame is placed beside the property window: kept where it is clear, else centred in
// the largest free band that holds it, shrunk where it may be, and reported when nothing holds it.
#include "ui/windows/UnitWindowPlace.h"

#include <QDialog>
#include <QScreen>
#include <gtest/gtest.h>

namespace
{
struct TPlaceCase
{
    const char* Name;
    QRect Area, Blocked, Frame;
    QSize MinFrame;
    QRect Expected;
    bool Clear;
};

// The property window of a 1024 × 768 screen, framed: client 806, 70, 218 × 498.
const QRect Property1024(798, 38, 234, 538);

const TPlaceCase PlaceCases[] = {
    {"clear window keeps its place",
     {0, 0, 1024, 768},
     Property1024,
     {100, 100, 400, 300},
     {400, 300},
     {100, 100, 400, 300},
     true},
    {"window under the property window is centred in the band left of it",
     {0, 0, 1024, 768},
     Property1024,
     {400, 150, 586, 493},
     {586, 493},
     {106, 137, 586, 493},
     true},
    {"window reaching past the screen's left edge comes onto it",
     {0, 0, 1024, 768},
     Property1024,
     {-50, 100, 300, 200},
     {300, 200},
     {249, 284, 300, 200},
     true},
    {"window too wide for the band beside fits the band below",
     {0, 0, 1024, 768},
     Property1024,
     {60, 300, 900, 150},
     {900, 150},
     {62, 597, 900, 150},
     true},
    {"window that may shrink is made as wide as the band",
     {0, 0, 1024, 768},
     Property1024,
     {44, 34, 936, 700},
     {300, 200},
     {0, 34, 798, 700},
     true},
    {"fixed window wider than every band is centred on the screen",
     {0, 0, 1024, 768},
     Property1024,
     {45, 113, 933, 542},
     {933, 542},
     {45, 113, 933, 542},
     false},
    {"fixed window wider than the screen keeps its title bar on it",
     {0, 0, 800, 600},
     {582, 38, 234, 538},
     {-66, 29, 933, 542},
     {933, 542},
     {0, 29, 933, 542},
     false},
    {"property window in the middle: the larger side band",
     {0, 0, 1280, 800},
     {523, 100, 234, 538},
     {417, 135, 446, 529},
     {446, 529},
     {38, 135, 446, 529},
     true},
    {"property window on another screen blocks nothing here",
     {1280, 0, 1024, 768},
     {2342, 38, 234, 538},
     {1400, 100, 570, 453},
     {570, 453},
     {1400, 100, 570, 453},
     true},
    {"screen not at the origin: the band is its own",
     {1280, 24, 1024, 744},
     {2078, 62, 234, 538},
     {1600, 100, 586, 493},
     {586, 493},
     {1386, 149, 586, 493},
     true},
};

TEST(UnitWindowPlace, PlaceClearTable)
{
    for (const TPlaceCase& C : PlaceCases)
    {
        SCOPED_TRACE(C.Name);
        const TWindowPlace P = PlaceClear(C.Area, C.Blocked, C.Frame, C.MinFrame);
        EXPECT_EQ(P.Frame, C.Expected);
        EXPECT_EQ(P.Clear, C.Clear);
        // Whatever the case, a clear place is on the screen and off the property window, at least as
        // large as the window may be made.
        if (P.Clear)
        {
            EXPECT_TRUE(C.Area.contains(P.Frame));
            EXPECT_FALSE(P.Frame.intersects(C.Blocked));
        }
        EXPECT_GE(P.Frame.width(), C.MinFrame.width());
        EXPECT_GE(P.Frame.height(), C.MinFrame.height());
    }
}

// A window placed through the widget: its client area set inside the reserved frame, so the title bar
// a desktop adds above it stays on the screen; a window that never chose a place starts from the centre.
TEST(UnitWindowPlace, PlaceWindowKeepsRoomForTheTitleBar)
{
    QDialog Property;
    QDialog Window;
    const QRect Area = Window.screen()->availableGeometry();
    Property.setFixedSize(218, 498);
    Property.move(Area.right() - 217, Area.top() + 70);
    Property.show();
    Window.setFixedSize(300, 200);
    EXPECT_TRUE(PlaceWindow(&Window, &Property));
    const QMargins Reserved = FrameMargins(&Window);
    EXPECT_GE(Reserved.top(), 20);
    EXPECT_TRUE(Area.contains(Window.geometry().marginsAdded(Reserved)));
    EXPECT_FALSE(Window.geometry().marginsAdded(Reserved).intersects(Property.frameGeometry()));
    EXPECT_TRUE(Window.testAttribute(Qt::WA_Moved));

    // Moved to the very top-left corner: brought down so that its title bar is on the screen.
    Window.move(Area.topLeft());
    EXPECT_TRUE(PlaceWindow(&Window, &Property));
    EXPECT_GE(Window.geometry().top() - Reserved.top(), Area.top());
    EXPECT_GE(Window.geometry().left() - Reserved.left(), Area.left());
}
} // namespace
