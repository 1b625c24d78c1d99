// The about box: caption, fixed size and frame, where its icon, texts, line and button stand, and the
// two ways it closes.
#include "ui/windows/UnitfrmAbout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(AboutBox, CaptionSizeAndFrame)
{
    TfrmAbout W;
    EXPECT_EQ(W.windowTitle(), QStringLiteral("关于Varnel V1.3    "));
    EXPECT_EQ(W.size(), QSize(345, 172));
    EXPECT_EQ(W.minimumSize(), QSize(345, 172));
    EXPECT_EQ(W.maximumSize(), QSize(345, 172));
    const Qt::WindowFlags F = W.windowFlags();
    EXPECT_TRUE(F.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(F.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(F.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(F.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(F.testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(W.windowIcon().isNull());
    EXPECT_EQ(W.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(W.font().pixelSize(), 14);
    const QRect Area = W.screen()->geometry();
    // On a 1920 × 1080 screen at the origin, integer division puts the box at (787, 454): it is
    // centred on the whole screen geometry, not on the available area.
    EXPECT_EQ(W.pos(), QPoint(Area.x() + (Area.width() - 345) / 2, Area.y() + (Area.height() - 172) / 2));
}

TEST(AboutBox, ControlsStandInTheirPlaces)
{
    TfrmAbout W;
    struct
    {
        QLabel* Label;
        QPoint At;
        const char* Text;
    } Labels[] = {
        {W.Label1, {76, 20}, "Varnel V1.3   "},
        {W.Label4, {78, 46}, "平面铰链四杆机构运动分析教学程序"},
        {W.Label2, {78, 72}, "免费教学软件，欢迎自由使用"},
        {W.Label3, {78, 98}, "2026年"},
    };
    for (const auto& L : Labels)
    {
        EXPECT_EQ(L.Label->pos(), L.At) << L.Text;
        EXPECT_EQ(L.Label->text(), QString::fromUtf8(L.Text));
        // Whole on the box, above the line.
        EXPECT_LE(L.Label->geometry().right(), W.width() - 8) << L.Text;
        EXPECT_LE(L.Label->geometry().bottom(), W.Bevel1->y()) << L.Text;
    }
    EXPECT_EQ(W.Image1->geometry(), QRect(14, 20, 35, 33));
    // The icon's device-independent size is checked, so the 32 × 32 result holds at any device
    // pixel ratio and sits inside the 35 × 33 label.
    EXPECT_EQ(W.Image1->pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
    EXPECT_EQ(W.Bevel1->geometry(), QRect(18, 122, 311, 2));
    EXPECT_EQ(W.Bevel1->frameShape(), QFrame::HLine);
    EXPECT_EQ(W.Button1->geometry(), QRect(240, 132, 87, 31));
    EXPECT_EQ(W.Button1->text(), QStringLiteral("确 定"));
}

TEST(AboutBox, ClosesByItsButtonAndByItsCloseBox)
{
    struct
    {
        const char* Name;
        std::function<void(TfrmAbout&)> Close;
    } Ways[] = {
        {"确 定", [](TfrmAbout& W) { QTest::mouseClick(W.Button1, Qt::LeftButton); }},
        // What the window system sends when the close box is pressed.
        {"close box",
         [](TfrmAbout& W)
         {
             QCloseEvent Close;
             // The event goes to the native window handle rather than through QWidget::close(), so
             // the close request takes the same path as one from the platform.
             QApplication::sendEvent(W.windowHandle(), &Close);
         }},
    };
    for (const auto& Way : Ways)
    {
        // Each way gets a fresh box, so one closing leaves nothing behind for the next.
        TfrmAbout W;
        W.open(); // modal, without blocking the test
        ASSERT_TRUE(W.isVisible()) << Way.Name;
        Way.Close(W);
        EXPECT_FALSE(W.isVisible()) << Way.Name;
        // Both ways end with Rejected, so the 确 定 button closes the box without accepting it, just
        // as the close box does.
        EXPECT_EQ(W.result(), QDialog::Rejected) << Way.Name;
    }
}
