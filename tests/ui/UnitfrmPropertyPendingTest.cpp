// The property window never throws typed values away: values not yet applied stay, marked, through
// refills until 确定 or 取消; a value that is no number is named in Chinese and nothing is applied.
#include "WindowFixture.h"
#include "ui/windows/UnitfrmProperty.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitNumbers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace
{
struct PendingWindow : TPropertyWindowFixture
{
    // Opens the edit box on Row, types Text over the value and leaves the box.
    void Type(int Row, const QString& Text)
    {
        W.StringGrid1SelectCell(1, Row);
        W.Edit1->selectAll();
        QTest::keyClicks(W.Edit1, Text);
        QFocusEvent Out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(W.Edit1, &Out);
    }
    // The crank end dragged to (250, 480), as a drag on the canvas ends: the refill of its release.
    void DragCrankEndAndRelease()
    {
        M.FSelIndex = 0;
        M.FSelPoint = 1;
        M.DragKeyPoint(250, 480, 0, 0);
        W.SetAnalyse(&M);
    }
    std::string ShownL1() const { return FormatFloat("0.000", M.PP[0].FLinkScale * 100 / M.FScale); }
    // The colour the grid paints in the middle of the value cell of Row, near its left edge.
    QColor CellPaper(int Row)
    {
        // No cell is selected, so that no highlight hides the paper.
        W.ClearGridSelection();
        const QImage Shot = W.StringGrid1->grab().toImage();
        const QRect Cell = W.StringGrid1->CellRect(1, Row);
        return Shot.pixelColor(Cell.left() + TStringGridView::BorderWidth + 4,
                               Cell.top() + TStringGridView::BorderWidth + Cell.height() - 4);
    }
};
} // namespace

TEST_F(PendingWindow, TypedValuesSurviveARefillMarkedUntilApplied)
{
    const QColor Plain = CellPaper(2);
    Type(2, "250");
    EXPECT_TRUE(W.Pending(2));
    EXPECT_FALSE(W.Pending(1));
    EXPECT_FALSE(W.Label2->isHidden());
    EXPECT_NE(CellPaper(2), Plain);
    EXPECT_EQ(CellPaper(1), Plain);

    DragCrankEndAndRelease();
    EXPECT_EQ(Cell(2), "250") << "the typed value stays";
    EXPECT_EQ(Cell(1), ShownL1()) << "the others follow the linkage";
    EXPECT_TRUE(W.Pending(2));

    // 确定 applies the typed value to the linkage as dragged.
    const double BX = M.PP[0].GetPointX(1), BY = M.PP[0].GetPointY(1);
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_EQ(Applied, 1);
    EXPECT_NEAR(M.PP[1].FLinkScale * 100 / M.FScale, 250, 1e-9);
    EXPECT_NEAR(M.PP[0].GetPointX(1), BX, 1e-2);
    EXPECT_NEAR(M.PP[0].GetPointY(1), BY, 1e-2);
    EXPECT_FALSE(W.AnyPending());
    EXPECT_TRUE(W.Label2->isHidden());
    EXPECT_EQ(CellPaper(2), Plain);
}

TEST_F(PendingWindow, CancelDropsTheTypedValuesForTheLinkagesOwn)
{
    Type(3, "300");
    W.StringGrid1SelectCell(1, 8);
    W.ComboBox1->setEditText(QStringLiteral("下"));
    QFocusEvent Out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(W.ComboBox1, &Out);
    EXPECT_TRUE(W.Pending(3));
    EXPECT_TRUE(W.Pending(8));
    DragCrankEndAndRelease();
    EXPECT_EQ(Cell(8), "下");
    QTest::mouseClick(W.Button2, Qt::LeftButton);
    EXPECT_FALSE(W.AnyPending());
    EXPECT_EQ(Cell(3), "280.000");
    EXPECT_EQ(Cell(8), "上");
    EXPECT_EQ(Cell(1), ShownL1());
    EXPECT_EQ(Applied, 0);
}

TEST_F(PendingWindow, AnEditorTypedIntoKeepsItsTextThroughARefill)
{
    W.show();
    W.activateWindow();
    QCoreApplication::processEvents();
    W.StringGrid1SelectCell(1, 2);
    W.Edit1->selectAll();
    QTest::keyClicks(W.Edit1, "27");
    DragCrankEndAndRelease();
    EXPECT_FALSE(W.Edit1->isHidden());
    EXPECT_EQ(W.Edit1->text(), QStringLiteral("27"));
    EXPECT_EQ(Cell(1), ShownL1());
}

TEST_F(PendingWindow, NewOrOpenedMechanismsDropWhatWasTyped)
{
    Type(2, "250");
    W.StringGrid1SelectCell(1, 4);
    QTest::keyClicks(W.Edit1, "9");
    W.DiscardPendingEdits();
    M.NewMechanism();
    W.SetAnalyse(&M);
    EXPECT_TRUE(W.Edit1->isHidden());
    EXPECT_FALSE(W.AnyPending());
    EXPECT_EQ(Cell(2), "260.000");
}

namespace
{
struct TBadValue
{
    int Row;
    const char* Text;
    const char* Message;
};

class PropertyBadValue : public PendingWindow, public ::testing::WithParamInterface<TBadValue>
{
};
} // namespace

TEST_P(PropertyBadValue, IsNamedInChineseAndNothingIsApplied)
{
    const TBadValue& C = GetParam();
    const double BX = M.PP[0].GetPointX(1), CX = M.PP[1].GetX0();
    W.FGrid.SetCells(1, C.Row, C.Text);
    W.FGrid.SetCells(1, 3, "250"); // a good value typed beside it is not lost either
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, C.Message);
    EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
    EXPECT_EQ(Applied, 0);
    EXPECT_EQ(M.PP[0].GetPointX(1), BX);
    EXPECT_EQ(M.PP[1].GetX0(), CX);
    EXPECT_FALSE(M.FModified);
    // The bad text stays where it was typed, marked as not applied, to be put right.
    EXPECT_EQ(Cell(C.Row), C.Text);
    EXPECT_TRUE(W.Pending(C.Row));
    EXPECT_EQ(Cell(3), "250");
}

INSTANTIATE_TEST_SUITE_P(
    PropertyWindow, PropertyBadValue,
    ::testing::Values(TBadValue{1, "1.2.3", "“L1”的值“1.2.3”不是有效的数字，请重新输入。"},
                      TBadValue{5, "-", "“φ1”的值“-”不是有效的数字，请重新输入。"},
                      TBadValue{7, ".", "“ω1”的值“.”不是有效的数字，请重新输入。"},
                      TBadValue{4, "", "“L4”的值“”不是有效的数字，请重新输入。"},
                      TBadValue{2, "1e999", "“L2”的值“1e999”不是有效的数字，请重新输入。"}),
    [](const auto& Info) { return "Row" + std::to_string(Info.param.Row); });

TEST_F(PendingWindow, LengthsTooFarApartToComputeWithAreRefusedInChinese)
{
    // 1 followed by 200 zeros is a number, but 10^198 times the other lengths: more than the solver honours.
    W.FGrid.SetCells(1, 4, "1" + std::string(200, '0'));
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text,
              "各杆长度相差过于悬殊：最长杆超过最短杆的 10¹² 倍，无法计算，请重新设置参数！");
    EXPECT_EQ(Applied, 0);
    EXPECT_TRUE(W.Pending(4));
}

// Lengths that the canvas cannot hold at the present view, beside A's coordinates, would put D on A: they
// are refused by name and stay typed; lengths of a thousandth are drawn.
TEST_F(PendingWindow, LengthsTooSmallForTheCanvasAreRefusedByName)
{
    const char* Tiny[4] = {"1.3e-66", "2.6e-66", "2.8e-66", "4e-66"};
    for (int Row = 1; Row <= 4; ++Row)
        W.FGrid.SetCells(1, Row, Tiny[Row - 1]);
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text,
              "杆长相对于当前的显示比例过小，画布无法准确绘制该机构，请重新设置参数！");
    EXPECT_EQ(Applied, 0);
    EXPECT_TRUE(W.Pending(1));
    EXPECT_NEAR(M.Linkage().L4, 400, 1e-9);

    const char* Small[4] = {"0.0013", "0.0026", "0.0028", "0.004"};
    for (int Row = 1; Row <= 4; ++Row)
        W.FGrid.SetCells(1, Row, Small[Row - 1]);
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Applied, 1);
    EXPECT_NEAR(M.Linkage().L4, 0.004, 1e-12);
}

TEST_F(PendingWindow, ANegativeSpeedIsApplied)
{
    Type(7, "-15");
    ASSERT_EQ(Cell(7), "-15");
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_EQ(M.FOmega1, -15);
    Type(5, "-30");
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_NEAR(M.PP[0].GetAngle(), 330 * Pi / 180, 1e-9);
    EXPECT_EQ(Applied, 2);
}
