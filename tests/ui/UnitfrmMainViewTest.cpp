// The main window's view: the linkage opens centred and whole at any size, 适合窗口 fills the canvas
// with it, the wheel zooms about the cursor; the crank angle row follows the crank whenever the animation
// stops, and the animation turns the crank the way ω1's sign says.
#include "WindowFixture.h"
#include "ui/windows/UnitfrmMain.h"
#include "ui/windows/UnitfrmProperty.h"

#include "../TestFiles.h"
#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitNumbers.h"

#include <QAction>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// The drawing's extent and the canvas, in canvas units.
struct TExtent
{
    double Left, Bottom, Right, Top;
    double CentreX() const { return (Left + Right) / 2; }
    double CentreY() const { return (Bottom + Top) / 2; }
};

TExtent ExtentOf(TclsAnalyse& M)
{
    TExtent E{};
    M.LinkageExtent(E.Left, E.Bottom, E.Right, E.Top);
    return E;
}

struct ViewFixture : TMainWindowFixture
{
    TclsAnalyse& M() { return *Main->FAnalyse; }
    QString Grid(int Row) { return QString::fromStdString(Main->frmProperty->FGrid.Cells(1, Row)); }
    void Wheel(QPoint At, int Delta)
    {
        QWheelEvent Event(QPointF(At), Main->Image1->mapToGlobal(QPointF(At)), QPoint(), QPoint(0, Delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Main->Image1, &Event);
    }
    // The pixel of joint C, the point the wheel tests hold under the cursor.
    QPoint PixelOfC()
    {
        return QPoint(Round(M().PP[1].GetX0()), Main->Image1->height() - Round(M().PP[1].GetY0()));
    }
};

// The main window as the program opens it, at a given size.
std::unique_ptr<TfrmMain> OpenAt(int Width, int Height)
{
    auto Main = std::make_unique<TfrmMain>();
    Main->resize(Width, Height);
    Main->show();
    QCoreApplication::processEvents();
    return Main;
}
} // namespace

TEST(MainWindowView, OpensCentredAndWholeAtAnySize)
{
    TScriptedDialogs Scripted;
    TScopedDialogs Scope(&Scripted);
    for (const QSize Size : {QSize(1920, 1080), QSize(1024, 768), QSize(520, 380)})
    {
        SCOPED_TRACE(Size.width());
        auto Main = OpenAt(Size.width(), Size.height());
        ASSERT_TRUE(Main->FBuilt);
        TclsAnalyse& M = *Main->FAnalyse;
        const TExtent E = ExtentOf(M);
        // Centred where the property window leaves the canvas free.
        const double Room =
            Main->VisibleCanvasWidth() > 0 ? Main->VisibleCanvasWidth() : Main->Image1->width();
        EXPECT_NEAR(E.CentreX(), Room / 2, 1);
        EXPECT_NEAR(E.CentreY(), Main->Image1->height() / 2.0, 1);
        EXPECT_TRUE(M.LinkageInView(Room));
        // Large enough screens show it at the start's scale; a small one shrinks it.
        if (Size.width() >= 1024)
        {
            EXPECT_EQ(M.FScale, 1.0);
        }
        else
        {
            EXPECT_LT(M.FScale, 1.0);
        }
        // The dimensions are those of the default linkage, whatever the view.
        EXPECT_EQ(Main->frmProperty->FGrid.Cells(1, 1), "130.000");
        EXPECT_EQ(Main->frmProperty->FGrid.Cells(1, 4), "400.000");
        Main->FClosing = true;
    }
}

TEST_F(ViewFixture, FitFillsTheCanvasAndKeepsTheDimensions)
{
    // Made small and pushed into a corner, with the coupler point's path shown.
    Main->ToolButton24->trigger();
    Main->ToolButton24->trigger();
    M().SetCoupler(130, 80, true);
    Main->ToolButton7->trigger();
    const QPoint From = PixelOfC();
    QTest::mousePress(Main->Image1, Qt::LeftButton, Qt::NoModifier, From);
    QMouseEvent Move(QEvent::MouseMove, QPointF(From - QPoint(150, -100)), QPointF(), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Main->Image1, &Move);
    QTest::mouseRelease(Main->Image1, Qt::LeftButton, Qt::NoModifier, From - QPoint(150, -100));
    Main->ToolButton26->trigger();
    QTest::qWait(30);

    Main->ToolButton32->trigger();
    EXPECT_FALSE(Main->Timer1->isActive());
    EXPECT_EQ(Main->FEditMode, 0);
    EXPECT_EQ(Main->PanelText(1), QStringLiteral("功能提示：适合窗口。"));
    const TExtent E = ExtentOf(M());
    const double W = Main->VisibleCanvasWidth() > 0 ? Main->VisibleCanvasWidth() : Main->Image1->width();
    const double H = Main->Image1->height();
    EXPECT_NEAR(E.CentreX(), W / 2, 1);
    EXPECT_NEAR(E.CentreY(), H / 2, 1);
    // One side fills the canvas but for the margins, the other lies within it.
    const double Fill = std::max((E.Right - E.Left) / (W - 60), (E.Top - E.Bottom) / (H - 60));
    EXPECT_NEAR(Fill, 1, 1e-3);
    EXPECT_TRUE(M().LinkageInView(Main->VisibleCanvasWidth()));
    EXPECT_EQ(Grid(1), "130.000");
    EXPECT_EQ(Grid(2), "260.000");
    EXPECT_EQ(Grid(4), "400.000");
    EXPECT_EQ(Grid(5), QString::fromStdString(FormatFloat("0.000", M().PP[0].GetAngle() * 180 / Pi)));

    // Fitting again changes nothing; the zoom buttons go on in their steps from the new scale.
    const double Scale = M().FScale;
    Main->ToolButton32->trigger();
    EXPECT_NEAR(M().FScale, Scale, 1e-3 * Scale);
    const double Again = M().FScale;
    Main->ToolButton24->trigger();
    EXPECT_NEAR(M().FScale, Again - 0.2, 1e-9);

    // Home runs it from anywhere in the window.
    bool HomeFound = false;
    for (QShortcut* S : Main->findChildren<QShortcut*>())
        HomeFound = HomeFound || S->key() == QKeySequence(Qt::Key_Home);
    EXPECT_TRUE(HomeFound);
}

TEST_F(ViewFixture, ApplyingDimensionsThatLeaveTheCanvasBringsTheLinkageBack)
{
    // φ4 = 180 puts D to the left of A, off the canvas's edge.
    Main->frmProperty->FGrid.SetCells(1, 6, "180");
    Main->frmProperty->Button1Click();
    EXPECT_TRUE(M().LinkageInView(Main->VisibleCanvasWidth()));
    EXPECT_EQ(Grid(6), "180");
    EXPECT_NEAR(M().PP[4].GetX0(), M().PP[3].GetX0() - 400 * M().FScale, 1e-6);
}

TEST_F(ViewFixture, WheelZoomsAboutTheCursor)
{
    Main->ToolButton26->trigger();
    QTest::qWait(30);
    Main->ToolButton25->trigger();
    const QPoint At = PixelOfC();
    const double CX = M().PP[1].GetX0(), CY = M().PP[1].GetY0();
    Main->ToolButton26->trigger();
    Wheel(At, 120);
    EXPECT_FALSE(Main->Timer1->isActive()) << "a view command stops the animation";
    EXPECT_NEAR(M().FScale, 1.2, 1e-9);
    // Joint C stayed under the cursor, and the lengths shown are the same.
    EXPECT_NEAR(M().PP[1].GetX0(), CX, 0.5);
    EXPECT_NEAR(M().PP[1].GetY0(), CY, 0.5);
    EXPECT_EQ(Grid(2), "260.000");
    EXPECT_EQ(Main->PanelText(1), QStringLiteral("功能提示：放大显示。"));
    EXPECT_EQ(Grid(5), QString::fromStdString(FormatFloat("0.000", M().PP[0].GetAngle() * 180 / Pi)));

    // Half notches add up; turned back, the wheel zooms out to the buttons' smallest scale and no further.
    Wheel(At, 60);
    EXPECT_NEAR(M().FScale, 1.2, 1e-9);
    Wheel(At, 60);
    EXPECT_NEAR(M().FScale, 1.4, 1e-9);
    Wheel(At, -120 * 20);
    EXPECT_NEAR(M().FScale, 0.2, 1e-9);
    EXPECT_EQ(Main->PanelText(1), QStringLiteral("功能提示：缩小显示。"));
    EXPECT_FALSE(M().FModified);
}

// After a pause, a zoom, a pan, or any other command that stops the animation, 确定 with nothing typed
// leaves the crank where the animation left it.
TEST_F(ViewFixture, TheCrankAngleRowFollowsTheCrankWhenTheAnimationStops)
{
    QAction* const Stops[] = {Main->ToolButton25, Main->ToolButton23, Main->ToolButton24, Main->ToolButton32,
                              Main->ToolButton7};
    for (QAction* Stop : Stops)
    {
        SCOPED_TRACE(Stop->toolTip().toStdString());
        Main->ToolButton26->trigger();
        QTest::qWait(40);
        Stop->trigger();
        const double Angle = M().PP[0].GetAngle();
        EXPECT_EQ(Grid(5), QString::fromStdString(FormatFloat("0.000", Angle * 180 / Pi)));
        Main->frmProperty->Button1Click();
        EXPECT_NEAR(M().PP[0].GetAngle(), Angle, 1e-4);
        Main->ToolButton25->trigger();
    }
}

TEST_F(ViewFixture, ANegativeOmegaTurnsTheCrankClockwise)
{
    Main->frmProperty->FGrid.SetCells(1, 7, "-20");
    Main->frmProperty->Button1Click();
    ASSERT_EQ(M().FOmega1, -20);
    const double Before = M().PP[0].GetAngle();
    Main->ToolButton26->trigger();
    for (int I = 0; I < 5; ++I)
        Main->Timer1Timer();
    Main->ToolButton25->trigger();
    EXPECT_NEAR(M().PP[0].GetAngle(), Before - 5 * Pi / 180, 1e-9);
}
