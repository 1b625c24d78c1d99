// Every window the program opens, on the screen sizes of a classroom (the test run gives one): wholly on
// the screen, its title bar included, and never under the property window, wherever that stands.
#include "ui/app/UnitQtDialogs.h"
#include "ui/windows/UnitfrmHelp.h"
#include "ui/windows/UnitfrmMain.h"
#include "ui/windows/UnitfrmProperty.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace
{
struct TOpening
{
    const char* Name;
    std::function<void(TfrmMain&)> Open;
    // The size the program gives the window; empty where the toolkit chooses it.
    QSize Asked;
};

const TOpening Openings[] = {
    {"Table", [](TfrmMain& M) { M.ToolButton10Click(); }, {640, 453}},
    {"Curves", [](TfrmMain& M) { M.ToolButton16Click(); }, {917, 502}},
    {"SimpleCalculation", [](TfrmMain& M) { M.N29Click(); }, {430, 489}},
    {"About", [](TfrmMain& M) { M.N6Click(); }, {345, 172}},
    {"Help", [](TfrmMain& M) { M.ToolButton31Click(); }, {920, 660}},
    // The report's print preview takes its height from the screen.
    {"ReportPreview", [](TfrmMain& M) { M.ToolButton4Click(); }, {}},
    {"OpenFile", [](TfrmMain& M) { M.ToolButton1Click(); }, {}},
    {"SaveFile", [](TfrmMain& M) { M.ToolButton3Click(); }, {}},
    {"QuitQuestion", [](TfrmMain& M) { M.close(); }, {}},
    // The property window's own messages come over it, as it is then the active window.
    {"PropertyMessage",
     [](TfrmMain& M)
     {
         QtDialogs().FOwner = M.frmProperty;
         Dialogs().MessageBox("L1长度必须大于0！", "提示", miInformation, mbOK);
         QtDialogs().FOwner = nullptr;
     },
     {}},
};

// What was seen while a window was open.
struct TSeen
{
    bool Found = false;
    QRect Frame;
    QSize Size;
    bool PropertyShown = false;
    QRect PropertyFrame;
};

QWidget* OpenWindow()
{
    if (QWidget* Modal = QApplication::activeModalWidget())
        return Modal;
    for (QWidget* W : QApplication::topLevelWidgets())
        if (W->isVisible() && W->windowTitle() == QString::fromUtf8(HelpViewerTitle))
            return W;
    return nullptr;
}

// Where the property window stands: where the program puts it, or where a user dragged it.
enum class TPropertyAt
{
    RightEdge,
    Middle
};

struct WindowPlaceScreen : ::testing::TestWithParam<std::tuple<size_t, TPropertyAt>>
{
    std::unique_ptr<TfrmMain> Main;
    QRect Area;

    void SetUp() override
    {
        // The real message boxes and file dialogs: where they appear is the point.
        SetDialogs(nullptr);
        Area = QGuiApplication::primaryScreen()->availableGeometry();
        const char* Screen = std::getenv("VARNEL_SCREEN");
        ASSERT_NE(Screen, nullptr) << "the test run gives the screen (QT_QPA_PLATFORM with a configfile)";
        ASSERT_EQ(std::to_string(Area.width()) + "x" + std::to_string(Area.height()), Screen);
        Main = std::make_unique<TfrmMain>();
        // As the program starts: the main window fills the screen.
        Main->setGeometry(Area);
        Main->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Main->FBuilt);
        ASSERT_TRUE(Main->frmProperty->isVisible());
        if (std::get<1>(GetParam()) == TPropertyAt::Middle)
            Main->frmProperty->move(Area.center() -
                                    QPoint(Main->frmProperty->width() / 2, Main->frmProperty->height() / 2));
    }
    void TearDown() override
    {
        if (Main)
            Main->FClosing = true;
        Main.reset();
    }

    // Opens a window by its command, notes where it is and closes it again.
    TSeen OpenAndClose(const TOpening& Opening)
    {
        TSeen Seen;
        QElapsedTimer Clock;
        Clock.start();
        QTimer Poll;
        Poll.setInterval(10);
        QObject::connect(&Poll, &QTimer::timeout,
                         [&]
                         {
                             QWidget* W = OpenWindow();
                             if (!W && Clock.elapsed() < 10000)
                                 return;
                             Poll.stop();
                             if (!W)
                                 return;
                             Seen = {true, W->frameGeometry(), W->size(), Main->frmProperty->isVisible(),
                                     Main->frmProperty->frameGeometry()};
                             if (auto* Dialog = qobject_cast<QDialog*>(W))
                                 Dialog->reject();
                             else
                                 W->close();
                         });
        Poll.start();
        Opening.Open(*Main);
        while (Poll.isActive())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        return Seen;
    }
};

TEST_P(WindowPlaceScreen, WindowOpensOnTheScreenBesideThePropertyWindow)
{
    const TOpening& Opening = Openings[std::get<0>(GetParam())];
    const TSeen Seen = OpenAndClose(Opening);
    ASSERT_TRUE(Seen.Found) << "no window opened";
    EXPECT_TRUE(Area.contains(Seen.Frame)) << "frame " << Seen.Frame.x() << "," << Seen.Frame.y() << " "
                                           << Seen.Frame.width() << "x" << Seen.Frame.height();
    const QRect Property = Seen.PropertyFrame;
    // The widest free band beside the property window.
    const int FreeWidth = std::max(Property.left() - Area.left(), Area.right() - Property.right());
    if (Seen.PropertyShown)
    {
        EXPECT_FALSE(Seen.Frame.intersects(Property))
            << "frame " << Seen.Frame.x() << "," << Seen.Frame.y() << " " << Seen.Frame.width() << "x"
            << Seen.Frame.height() << " under the property window at " << Property.x() << "," << Property.y();
    }
    else
    {
        // The property window steps aside only for a window that cannot be beside it.
        EXPECT_GT(Seen.Frame.width(), FreeWidth);
    }
    // The size the program gives a window is kept wherever the window fits beside the property window
    // (with room for a desktop's frame).
    if (!Opening.Asked.isEmpty() && Opening.Asked.width() + 16 < FreeWidth)
    {
        EXPECT_EQ(Seen.Size, Opening.Asked);
    }
    // A property window that stepped aside is back when the window closes.
    EXPECT_TRUE(Main->frmProperty->isVisible());
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<size_t, TPropertyAt>>& Info)
{
    return std::string(Openings[std::get<0>(Info.param)].Name) +
           (std::get<1>(Info.param) == TPropertyAt::Middle ? "_PropertyInTheMiddle" : "");
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowPlaceScreen,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(Openings)),
                                            ::testing::Values(TPropertyAt::RightEdge, TPropertyAt::Middle)),
                         CaseName);
} // namespace
