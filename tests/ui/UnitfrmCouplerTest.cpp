// The coupler point window: it opens on the mechanism's point, applies what is typed, answers a text that
// is not a number in words without changing anything, and its boxes take a leading minus sign but no letters.
#include "ui/windows/UnitfrmCoupler.h"
#include "WindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
struct CouplerWindow : ::testing::Test
{
    TWindowTestMechanism Fixture;
    TclsAnalyse& M = Fixture.M;
};
} // namespace

TEST_F(CouplerWindow, OpensOnThePointAndAppliesWhatIsTyped)
{
    M.SetCoupler(12.5, -3, false);
    TfrmCoupler W(M);
    EXPECT_FALSE(W.CheckBox1->isChecked());
    EXPECT_EQ(W.Edit1->text(), QStringLiteral("12.500"));
    EXPECT_EQ(W.Edit2->text(), QStringLiteral("-3.000"));

    W.CheckBox1->setChecked(true);
    W.Edit1->setText(QStringLiteral("-40.25"));
    W.Edit2->setText(QStringLiteral("60"));
    W.Button1Click();
    EXPECT_EQ(W.result(), QDialog::Accepted);
    EXPECT_EQ(M.FCouplerP, -40.25);
    EXPECT_EQ(M.FCouplerQ, 60);
    EXPECT_TRUE(M.FCouplerShown);
}

// A box that is empty or holds no number is answered in words under 提示 and takes the focus; the
// mechanism keeps its point, the window stays open and the boxes keep what was typed.
TEST_F(CouplerWindow, ABadTextChangesNothing)
{
    TfrmCoupler W(M);
    W.CheckBox1->setChecked(true);
    const struct
    {
        const char* Text;
        const char* Message;
    } Cases[] = {
        {"", "“q”不能为空，请输入一个数。"},
        {".", "“q”中的“.”不是一个有效的数，请重新输入。"},
        {"-", "“q”中的“-”不是一个有效的数，请重新输入。"},
        {"1.2.3", "“q”中的“1.2.3”不是一个有效的数，请重新输入。"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        Fixture.Scripted.FAsked.clear();
        W.Edit2->setText(QString::fromUtf8(C.Text));
        EXPECT_NO_THROW(W.Button1Click());
        ASSERT_EQ(Fixture.Scripted.FAsked.size(), 1u);
        EXPECT_EQ(Fixture.Scripted.FAsked[0].Text, C.Message);
        EXPECT_EQ(Fixture.Scripted.FAsked[0].Caption, "提示");
        EXPECT_EQ(W.result(), QDialog::Rejected);
        EXPECT_EQ(W.Edit2->text(), QString::fromUtf8(C.Text));
        EXPECT_EQ(M.FCouplerQ, 80);
        EXPECT_FALSE(M.FCouplerShown);
    }
}

TEST_F(CouplerWindow, BoxesTakeDigitsAPointAndALeadingMinusOnly)
{
    TfrmCoupler W(M);
    W.show();
    W.Edit1->clear();
    W.Edit1->setFocus();
    QTest::keyClicks(W.Edit1, QStringLiteral("-1-2a.5"));
    EXPECT_EQ(W.Edit1->text(), QStringLiteral("-12.5"));
    EXPECT_EQ(Fixture.Scripted.FBeeps, 2);
    // A second sign at the start is refused too.
    W.Edit1->setCursorPosition(0);
    QTest::keyClick(W.Edit1, Qt::Key_Minus);
    EXPECT_EQ(W.Edit1->text(), QStringLiteral("-12.5"));
}
