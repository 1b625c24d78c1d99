// The property window: in-place editing with its key filter and messages, the two buttons, its place on
// the screen and its picture, on the default mechanism with scripted dialogs.
#include "ui/windows/UnitfrmProperty.h"
#include "WindowFixture.h"
#include "model/UnitclsAnalyse.h"
#include "platform/UnitRecordingCanvas.h"
#include "ui/app/UnitQtDialogs.h"
#include "ui/canvas/UnitLinkagePicture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Builds on TPropertyWindowFixture, whose W (the window), M (the linkage), Scripted (the recorded
// dialogs), Applied (a count of 确定 reaching the main window) and Cell (column 1 of a row as text)
// these tests use throughout.
struct PropertyWindow : TPropertyWindowFixture
{
    // Shows the window as the active one, so that clicks move the keyboard focus as for a user.
    bool ShowActive()
    {
        W.show();
        W.activateWindow();
        QCoreApplication::processEvents();
        // Tests that go on to check hasFocus assert this result first, because keyboard focus is
        // only reported inside the active window.
        return W.isActiveWindow();
    }

    // The control loses the focus to another control of the window.
    static void LoseFocus(QWidget* Control)
    {
        // Sending the event with OtherFocusReason runs the editor's leave handling without moving
        // real focus. An ActiveWindowFocusReason event is ignored instead, as
        // SwitchingToAnotherWindowIsNoExit shows.
        QFocusEvent Out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(Control, &Out);
    }

    // Opens the edit box on Row, types Text over the value and leaves the box.
    void Type(int Row, const QString& Text)
    {
        W.StringGrid1SelectCell(1, Row);
        W.Edit1->selectAll();
        QTest::keyClicks(W.Edit1, Text);
        LoseFocus(W.Edit1);
    }

    // Row 8 is the side row, so selecting its value opens the combo box rather than the edit box.
    // Setting its text and leaving it commits the choice like typing does.
    void ChooseSide(const QString& Text)
    {
        W.StringGrid1SelectCell(1, 8);
        W.ComboBox1->setEditText(Text);
        LoseFocus(W.ComboBox1);
    }

    // Which side of the directed line B → D the joint C lies on: 0 left ("上"), 1 right ("下").
    int SideOfC() const
    {
        // The sign of the 2D cross product of BD and BC gives the side. With B = (0, 0), D = (1,
        // 0) and C = (0, 1), the product is 1·1 − 0·0 = 1 > 0, so the result is 0 (上).
        const double BX = M.PP[0].GetPointX(1), BY = M.PP[0].GetPointY(1);
        const double CX = M.PP[1].GetX0(), CY = M.PP[1].GetY0();
        const double DX = M.PP[4].GetX0(), DY = M.PP[4].GetY0();
        // A product of exactly zero, with C on the line BD, counts as right (1).
        return (DX - BX) * (CY - BY) - (DY - BY) * (CX - BX) > 0 ? 0 : 1;
    }
};

// The cell rectangle is shifted by the grid's border width on both axes, giving the point where a
// mouse click must land in the grid widget's own coordinates.
QPoint CellCentre(const TfrmProperty& W, int Col, int Row)
{
    const QRect Cell = W.StringGrid1->CellRect(Col, Row);
    return Cell.center() + QPoint(TStringGridView::BorderWidth, TStringGridView::BorderWidth);
}
} // namespace

TEST_F(PropertyWindow, ShowsTheDefaultMechanism)
{
    // Row 0 holds the headings. Rows 1 to 8 are L1 to L4, φ1, φ4, ω1 and the side of C. The other
    // tests rely on this row map: 5 is φ1, 7 is ω1 and 8 is the combo-box row.
    const char* Names[] = {"名 称",  "L1长度", "L2长度",   "L3长度", "L4长度",
                           "φ1角度", "φ4角度", "ω1角速度", "C点方向"};
    const char* Values[] = {"值",     "130.000", "260.000", "280.000", "400.000",
                            "60.000", "0.000",   "20.000",  "上"};
    ASSERT_EQ(W.FGrid.ColCount(), 2);
    ASSERT_EQ(W.FGrid.RowCount(), 9);
    for (int Row = 0; Row < 9; ++Row)
    {
        EXPECT_EQ(W.FGrid.Cells(0, Row), Names[Row]) << Row;
        EXPECT_EQ(W.FGrid.Cells(1, Row), Values[Row]) << Row;
    }
}

TEST_F(PropertyWindow, StandsAtTheRightEdgeOfTheScreen)
{
    // The right edge is checked against the available area, which leaves out panels such as a
    // taskbar. The top is checked against the full screen geometry plus 70.
    const QRect Avail = W.screen()->availableGeometry();
    EXPECT_EQ(W.windowTitle(), QStringLiteral("属性设置"));
    EXPECT_EQ(W.size(), QSize(218, 566));
    EXPECT_EQ(W.y(), W.screen()->geometry().y() + 70);
    EXPECT_EQ(W.x() + W.width(), Avail.x() + Avail.width());
    EXPECT_TRUE(W.windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(W.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(W.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(W.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(W.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(W.font().pixelSize(), 14);
    EXPECT_EQ(W.GroupBox1->height(), 241);
    EXPECT_EQ(W.GroupBox2->height(), 54);
    EXPECT_EQ(W.GroupBox3->title(), QStringLiteral("提示"));
    EXPECT_EQ(W.Button1->text(), QStringLiteral("确定"));
    EXPECT_EQ(W.Button2->text(), QStringLiteral("取消"));
    EXPECT_EQ(W.Button1->geometry(), QRect(20, 16, 73, 25));
    EXPECT_EQ(W.Button2->geometry(), QRect(120, 16, 73, 25));
    EXPECT_TRUE(W.Edit1->isHidden());
    EXPECT_TRUE(W.ComboBox1->isHidden());
    ASSERT_EQ(W.ComboBox1->count(), 2);
    EXPECT_EQ(W.ComboBox1->itemText(0), QStringLiteral("上"));
    EXPECT_EQ(W.ComboBox1->itemText(1), QStringLiteral("下"));
}

TEST_F(PropertyWindow, GridHasItsRowHeightsAndColumnWidthsAndFitsItsBox)
{
    // These are fixed expected values for each of the 9 rows. The short row 2 is expected as it
    // stands.
    const int Heights[] = {24, 24, 19, 24, 24, 24, 24, 24, 24};
    for (int Row = 0; Row < 9; ++Row)
        EXPECT_EQ(W.StringGrid1->CellRect(1, Row).height(), Heights[Row]) << Row;
    EXPECT_EQ(W.StringGrid1->CellRect(0, 4).width(), 100);
    EXPECT_EQ(W.StringGrid1->CellRect(1, 4).width(), 100);
    // Every cell is inside the view, so no scrolling is ever needed.
    const QRect Client = W.StringGrid1->rect().adjusted(2, 2, -2, -2).translated(-2, -2);
    // Client starts at (0, 0) and is 4 smaller than the view in each direction. For a grid 200
    // wide, the last row's cell must end by x = 196 to pass.
    EXPECT_TRUE(Client.contains(W.StringGrid1->CellRect(1, 8)));
}

// One row of the editor test. Combo is true only for row 8, the side row.
struct TEditorCase
{
    int Row;
    bool Combo;
};

class PropertyEditor : public PropertyWindow, public ::testing::WithParamInterface<TEditorCase>
{
};

TEST_P(PropertyEditor, ClickOnAValueOpensItsEditorOverTheCell)
{
    const TEditorCase C = GetParam();
    W.show();
    // The click lands at the cell's centre in widget coordinates, through CellCentre.
    QTest::mouseClick(W.StringGrid1, Qt::LeftButton, {}, CellCentre(W, 1, C.Row));
    QWidget* Editor = C.Combo ? static_cast<QWidget*>(W.ComboBox1) : static_cast<QWidget*>(W.Edit1);
    QWidget* Other = C.Combo ? static_cast<QWidget*>(W.Edit1) : static_cast<QWidget*>(W.ComboBox1);
    ASSERT_FALSE(Editor->isHidden());
    EXPECT_TRUE(Other->isHidden());
    const QRect Box = W.StringGrid1->CellRect(1, C.Row);
    // The editor is expected at the grid's position plus the cell's top-left, offset by 2 and 3.
    // Its width of 100 matches the value column's width.
    EXPECT_EQ(Editor->geometry(), QRect(W.StringGrid1->x() + Box.left() + 2,
                                        W.StringGrid1->y() + Box.top() + 3, 100, Box.height()));
    const QString Shown = C.Combo ? W.ComboBox1->currentText() : W.Edit1->text();
    EXPECT_EQ(Shown.toStdString(), Cell(C.Row));
    // The click also selects the cell, which tells the editor's later commit which row its text
    // belongs to.
    const TRect Sel = W.FGrid.Selection();
    EXPECT_EQ(Sel.Left, 1);
    EXPECT_EQ(Sel.Top, C.Row);
}

// Rows 1, 2 and 7 cover lengths and ω1 with the edit box. Row 8 is the only one covered with the
// combo box.
INSTANTIATE_TEST_SUITE_P(PropertyRows, PropertyEditor,
                         ::testing::Values(TEditorCase{1, false}, TEditorCase{2, false},
                                           TEditorCase{7, false}, TEditorCase{8, true}));

TEST_F(PropertyWindow, ClicksOnNamesAndHeadingsOpenNothing)
{
    W.show();
    // The cases are a name in column 0, the value heading in row 0, and the corner cell. None of
    // them may open an editor.
    for (QPoint At : {CellCentre(W, 0, 3), CellCentre(W, 1, 0), CellCentre(W, 0, 0)})
        QTest::mouseClick(W.StringGrid1, Qt::LeftButton, {}, At);
    EXPECT_TRUE(W.Edit1->isHidden());
    EXPECT_TRUE(W.ComboBox1->isHidden());
}

TEST_F(PropertyWindow, ArrowKeysInTheGridOpenTheNextValue)
{
    // The braces give Left, Top, Right, Bottom, so this selects only the L3 value. Down then moves
    // to row 4, L4, whose value is 400.000.
    W.FGrid.SetSelection({1, 3, 1, 3});
    QTest::keyClick(W.StringGrid1, Qt::Key_Down);
    EXPECT_FALSE(W.Edit1->isHidden());
    EXPECT_EQ(W.Edit1->text(), QStringLiteral("400.000"));
    EXPECT_EQ(W.FGrid.Selection().Top, 4);
    W.ClearGridSelection();
    QTest::keyClick(W.StringGrid1, Qt::Key_Up); // from nowhere to the last row
    EXPECT_FALSE(W.ComboBox1->isHidden());
    // Row 8 is the last row, so the editor shown is the combo box, not the edit box.
    EXPECT_EQ(W.FGrid.Selection().Top, 8);
}

struct TKeyCase
{
    const char* Name;
    Qt::Key Key;
    const char* After; // the text after the key, typed at the end of "12.5"
    // The number of beeps the scripted dialogs must record for this key: 1 for each refused key.
    int Beeps;
};

class PropertyKeys : public PropertyWindow, public ::testing::WithParamInterface<TKeyCase>
{
};

TEST_P(PropertyKeys, OnlyDigitsPointAndBackspaceReachTheEditBox)
{
    const TKeyCase C = GetParam();
    W.StringGrid1SelectCell(1, 3);
    W.Edit1->setText("12.5");
    // Moving the cursor to the end without selecting keeps "12.5" in place, so an accepted key
    // appends instead of replacing the text.
    W.Edit1->end(false);
    QTest::keyClick(W.Edit1, C.Key, Qt::NoModifier);
    EXPECT_EQ(W.Edit1->text().toStdString(), C.After) << C.Name;
    EXPECT_EQ(Scripted.FBeeps, C.Beeps) << C.Name;
}

INSTANTIATE_TEST_SUITE_P(
    PropertyKeys, PropertyKeys,
    ::testing::Values(TKeyCase{"digit 0", Qt::Key_0, "12.50", 0}, TKeyCase{"digit 9", Qt::Key_9, "12.59", 0},
                      TKeyCase{"second point", Qt::Key_Period, "12.5", 1},
                      TKeyCase{"comma as a second point", Qt::Key_Comma, "12.5", 1},
                      TKeyCase{"backspace", Qt::Key_Backspace, "12.", 0},
                      TKeyCase{"letter", Qt::Key_A, "12.5", 1}, TKeyCase{"minus", Qt::Key_Minus, "12.5", 1},
                      TKeyCase{"plus", Qt::Key_Plus, "12.5", 1}, TKeyCase{"space", Qt::Key_Space, "12.5", 1},
                      TKeyCase{"enter", Qt::Key_Return, "12.5", 1}),
    [](const ::testing::TestParamInfo<TKeyCase>& Info)
    {
        // Test names may hold only letters, digits and underscores, so "digit 0" becomes
        // "digit_0".
        std::string Name = Info.param.Name;
        for (char& Ch : Name)
            if (Ch == ' ')
                Ch = '_';
        return Name;
    });

TEST_F(PropertyWindow, KeyHandlerDiscardsOtherCharactersWithABeep)
{
    for (QChar Typed : {QChar(u'x'), QChar(u'-'), QChar(u'中')})
    {
        QChar Key = Typed;
        // The handler takes the character by reference and refuses it by setting it to null.
        // Calling it directly checks the filter without sending any key event.
        W.Edit1KeyPress(Key);
        EXPECT_TRUE(Key.isNull());
    }
    EXPECT_EQ(Scripted.FBeeps, 3);
    for (QChar Typed : {QChar(u'0'), QChar(u'7'), QChar(u'.'), QChar(u'\b')})
    {
        QChar Key = Typed;
        W.Edit1KeyPress(Key);
        EXPECT_EQ(Key, Typed);
    }
    // A decimal comma is the point.
    QChar Comma(u',');
    W.Edit1KeyPress(Comma);
    // The comma is rewritten to a point with no beep: the count stays at the 3 from the refused
    // characters above.
    EXPECT_EQ(Comma, QChar(u'.'));
    EXPECT_EQ(Scripted.FBeeps, 3);
}

TEST_F(PropertyWindow, LeavingTheEditBoxPutsItsTextIntoTheCellItWasOpenedOn)
{
    W.StringGrid1SelectCell(1, 2);
    W.Edit1->setText("150");
    // Leaving the grid clears the selection before the edit box is left; the text still finds its row.
    W.StringGrid1Exit();
    // Row 2's value is committed even though StringGrid1Exit has already cleared the selection, so
    // the row must be remembered from when the box was opened.
    LoseFocus(W.Edit1);
    EXPECT_EQ(Cell(2), "150");
    EXPECT_TRUE(W.Edit1->isHidden());
    EXPECT_TRUE(Scripted.FAsked.empty());
}

TEST_F(PropertyWindow, ClickingOkAfterTypingCommitsTheValueFirst)
{
    ASSERT_TRUE(ShowActive());
    QTest::mouseClick(W.StringGrid1, Qt::LeftButton, {}, CellCentre(W, 1, 1));
    ASSERT_TRUE(W.Edit1->hasFocus());
    QTest::keyClicks(W.Edit1, "100"); // the value opens selected, so typing replaces it
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_TRUE(W.Edit1->isHidden());
    EXPECT_EQ(Cell(1), "100");
    EXPECT_EQ(Applied, 1);
    // The stored property keeps the text exactly as typed, "100" rather than "100.000". Only a
    // later refill through SetAnalyse formats it again.
    EXPECT_EQ(M.FProperty.L1, "100");
    EXPECT_TRUE(Scripted.FAsked.empty());
}

TEST_F(PropertyWindow, EmptyValueKeepsTheFocusInTheEditBox)
{
    ASSERT_TRUE(ShowActive());
    QTest::mouseClick(W.StringGrid1, Qt::LeftButton, {}, CellCentre(W, 1, 5));
    // The value opens selected, so one Backspace clears all of it.
    QTest::keyClick(W.Edit1, Qt::Key_Backspace);
    ASSERT_EQ(W.Edit1->text(), QString());
    // Clicking 取消 takes focus from the empty box. The message comes first, and Cancel's restoring
    // of row 5 (φ1 = 60.000) is what the box and cell show afterwards.
    QTest::mouseClick(W.Button2, Qt::LeftButton);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, "不能为空！");
    EXPECT_TRUE(W.Edit1->hasFocus());
    EXPECT_EQ(W.Edit1->text(), QStringLiteral("60.000"));
    EXPECT_EQ(Cell(5), "60.000");
}

TEST_F(PropertyWindow, SwitchingToAnotherWindowIsNoExit)
{
    W.StringGrid1SelectCell(1, 2);
    W.Edit1->setText("");
    // Focus lost to another window is not leaving the box. The empty text is neither reported nor
    // written into the cell.
    QFocusEvent Out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(W.Edit1, &Out);
    EXPECT_TRUE(Scripted.FAsked.empty());
    EXPECT_FALSE(W.Edit1->isHidden());
    EXPECT_EQ(Cell(2), "260.000");
}

// The scripted answer to the empty-value message, and the expected cell, edit text and visibility
// of the edit box after it.
struct TEmptyCase
{
    TModalResult Answer;
    const char* Cell; // column 1 of the row afterwards
    const char* Edit; // the edit box's text afterwards
    bool EditVisible;
};

class PropertyEmptyValue : public PropertyWindow, public ::testing::WithParamInterface<TEmptyCase>
{
};

TEST_P(PropertyEmptyValue, EmptyValueIsAnswered)
{
    const TEmptyCase C = GetParam();
    // With mrYes, the box reopens with row 4's old 400.000. With mrNone, the empty text goes into
    // the cell and the box closes.
    Scripted.FAnswers = {C.Answer};
    W.StringGrid1SelectCell(1, 4);
    W.Edit1->clear();
    LoseFocus(W.Edit1);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, "不能为空！");
    EXPECT_EQ(Scripted.FAsked[0].Icon, miInformation);
    EXPECT_EQ(Scripted.FAsked[0].Buttons, mbYes);
    EXPECT_EQ(Cell(4), C.Cell);
    EXPECT_EQ(W.Edit1->text().toStdString(), C.Edit);
    EXPECT_EQ(!W.Edit1->isHidden(), C.EditVisible);
}

INSTANTIATE_TEST_SUITE_P(PropertyAnswers, PropertyEmptyValue,
                         ::testing::Values(TEmptyCase{mrYes, "400.000", "400.000", true},
                                           TEmptyCase{mrNone, "", "", false}));

TEST_F(PropertyWindow, ComboBoxTakesOnlyUpOrDown)
{
    // Any text other than 上 or 下 is refused. The combo box is set back to 上 and stays open, and
    // the cell is left unchanged.
    ChooseSide(QStringLiteral("左"));
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, "不能为其他数据！请输入\"上\"或\"下\"");
    EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
    EXPECT_EQ(Scripted.FAsked[0].Icon, miInformation);
    EXPECT_EQ(Scripted.FAsked[0].Buttons, mbOK);
    EXPECT_EQ(W.ComboBox1->currentText(), QStringLiteral("上"));
    EXPECT_FALSE(W.ComboBox1->isHidden());
    EXPECT_EQ(Cell(8), "上");

    LoseFocus(W.ComboBox1); // the restored text is accepted
    EXPECT_EQ(Scripted.FAsked.size(), 1u);
    ChooseSide(QStringLiteral("下"));
    EXPECT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Cell(8), "下");
    EXPECT_TRUE(W.ComboBox1->isHidden());
}

TEST_F(PropertyWindow, OkWithAnImpossibleLinkageRestoresTheStoredTexts)
{
    const double BX = M.PP[0].GetPointX(1), CX = M.PP[1].GetX0();
    // L2 = L3 = 10 cannot close the loop. B lies 130 from A and D lies 400 from A, so BD is at
    // least 270, but L2 + L3 is only 20.
    Type(2, "10");
    Type(3, "10");
    ASSERT_EQ(Cell(2), "10");
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, "不满足四杆机构要求，请重新设置参数！");
    EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
    EXPECT_EQ(Scripted.FAsked[0].Icon, miInformation);
    EXPECT_EQ(Scripted.FAsked[0].Buttons, mbOK);
    // The refusal puts the stored texts back into the cells, and the linkage is left untouched.
    EXPECT_EQ(Cell(2), "260.000");
    EXPECT_EQ(Cell(3), "280.000");
    EXPECT_EQ(Applied, 0);
    EXPECT_DOUBLE_EQ(M.PP[0].GetPointX(1), BX);
    EXPECT_DOUBLE_EQ(M.PP[1].GetX0(), CX);
}

TEST_F(PropertyWindow, OkAppliesTheSideAndTellsTheMainWindow)
{
    // The default linkage has C to the left of B → D, matching 上 in row 8.
    ASSERT_EQ(SideOfC(), 0);
    ChooseSide(QStringLiteral("下"));
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_TRUE(Scripted.FAsked.empty());
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(M.FProperty.Side, 1);
    EXPECT_EQ(SideOfC(), 1);
    W.SetAnalyse(&M); // the main window's refresh
    EXPECT_EQ(Cell(8), "下");
    EXPECT_EQ(Cell(2), "260.000");
}

TEST_F(PropertyWindow, OkAppliesNewLengths)
{
    Type(1, "100");
    Type(4, "380");
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(M.FProperty.L1, "100");
    W.SetAnalyse(&M);
    EXPECT_EQ(Cell(1), "100.000");
    EXPECT_EQ(Cell(4), "380.000");
}

TEST_F(PropertyWindow, CancelShowsTheTextsLastAccepted)
{
    // The first 确定 stores "100" as the accepted text for L1. 取消 later returns to that text, not to
    // a reformatted value.
    Type(1, "100");
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    ASSERT_EQ(Applied, 1);
    Type(1, "90");
    Type(5, "45");
    ChooseSide(QStringLiteral("下"));
    W.FGrid.SetSelection({1, 5, 1, 5});
    QTest::mouseClick(W.Button2, Qt::LeftButton);
    EXPECT_EQ(Cell(1), "100");
    EXPECT_EQ(Cell(5), "60.000");
    EXPECT_EQ(Cell(8), "上");
    // 取消 also clears the selection, which reads as −1 in each field.
    EXPECT_EQ(W.FGrid.Selection().Top, -1);
    EXPECT_EQ(Applied, 1);
}

TEST_F(PropertyWindow, SelectionIsClearedByTheCallByShowingAndByLeavingTheGrid)
{
    // A cleared selection has all four edges at −1.
    auto Cleared = [&]
    {
        const TRect S = W.FGrid.Selection();
        return S.Left == -1 && S.Top == -1 && S.Right == -1 && S.Bottom == -1;
    };
    W.FGrid.SetSelection({1, 3, 1, 3});
    W.ClearGridSelection();
    EXPECT_TRUE(Cleared());
    W.FGrid.SetSelection({1, 3, 1, 3});
    W.show();
    EXPECT_TRUE(Cleared());
    W.FGrid.SetSelection({1, 3, 1, 3});
    LoseFocus(W.StringGrid1);
    EXPECT_TRUE(Cleared());
}

TEST_F(PropertyWindow, ClosingTellsTheMainWindowAndKeepsTheWindow)
{
    int Closed = 0;
    // OnClosed is how the main window learns of the close. Closing only hides the window, so it
    // can be shown again.
    W.OnClosed = [&] { ++Closed; };
    W.show();
    W.close();
    EXPECT_EQ(Closed, 1);
    EXPECT_TRUE(W.isHidden());
    W.show();
    EXPECT_FALSE(W.isHidden());
}

TEST_F(PropertyWindow, ShowsTheGridAndThePicture)
{
    W.show();
    const QImage Shot = W.grab().toImage();
    // The screenshot is saved only when VARNEL_SHOT_DIR is set, so a normal run writes no file.
    if (const char* Dir = std::getenv("VARNEL_SHOT_DIR"))
        Shot.save(QString::fromLocal8Bit(Dir) + "/property.png");
    // The picture box is white with black lines and labels in it.
    const QImage Picture = W.Image1->grab().toImage();
    // Counts pixels with a gray level under 100. More than 500 means lines and labels were drawn,
    // and under a quarter of the area means the background stayed white.
    int Dark = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Dark += qGray(Picture.pixel(X, Y)) < 100 ? 1 : 0;
    EXPECT_GT(Dark, 500);
    EXPECT_LT(Dark, Picture.width() * Picture.height() / 4);
    // The value cells are white, the headings are not.
    const QImage Grid = W.StringGrid1->grab().toImage();
    const QPoint Border(TStringGridView::BorderWidth, TStringGridView::BorderWidth);
    // The sample point lies 3 right of and 2 above the cell's bottom-left corner, shifted by the
    // border. This stays inside the cell's paper and clear of its text.
    const QPoint Value = W.StringGrid1->CellRect(1, 3).bottomLeft() + QPoint(3, -2) + Border;
    const QPoint Heading = W.StringGrid1->CellRect(0, 3).bottomLeft() + QPoint(3, -2) + Border;
    EXPECT_EQ(QColor(Grid.pixel(Value)), W.palette().base().color());
    EXPECT_NE(QColor(Grid.pixel(Heading)), W.palette().base().color());
}

// The line under the picture follows the linkage: refilled with the values and after 确定, and it fits
// under the picture within the window for the longest lines it can show.
TEST_F(PropertyWindow, LineUnderThePictureFollowsTheLinkage)
{
    // The default 130/260/280/400 linkage is described as a crank-rocker with these K and γmin.
    EXPECT_EQ(W.Label1->text(), QStringLiteral("曲柄摇杆机构\nK = 1.29  γmin = 22.1°"));
    Type(1, "200");
    Type(2, "100");
    Type(3, "250");
    Type(4, "300");
    EXPECT_EQ(W.Label1->text(), QStringLiteral("曲柄摇杆机构\nK = 1.29  γmin = 22.1°"))
        << "typed, not applied";
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    ASSERT_TRUE(Scripted.FAsked.empty());
    // After applying 200, 100, 250 and 300, the line describes the new kind and the crank's range
    // of travel.
    EXPECT_EQ(W.Label1->text(), QStringLiteral("双摇杆机构\nφ1 从 26.4° 到 86.4°"));
    // Lengths too far apart for the solver, as a file can bring them: the line says why.
    TLinkage Spanning = M.Linkage();
    // With L4 at 300, the ratio is 300 / 1e-11 = 3·10¹³. This is over the 10¹² limit, so the line
    // reports that no analysis is possible.
    Spanning.L1 = 1e-11;
    M.SetLinkage(Spanning);
    W.SetAnalyse(&M);
    EXPECT_EQ(W.Label1->text(), QStringLiteral("杆长相差超过 10¹² 倍\n无法分析"));
    M.NewMechanism();
    W.SetAnalyse(&M);
    EXPECT_EQ(W.Label1->text(), QStringLiteral("曲柄摇杆机构\nK = 1.29  γmin = 22.1°"));

    W.show();
    // The label's geometry is read after show, so the layout has placed it.
    const QRect Line = W.Label1->geometry();
    EXPECT_GT(Line.top(), W.Image1->geometry().bottom());
    EXPECT_LE(Line.bottom(), W.GroupBox3->height() - 2);
    EXPECT_GE(Line.left(), 0);
    EXPECT_LE(Line.right(), W.GroupBox3->width() - 1);
    // Three lines at most: the present position, the kind, and K with γmin or the crank's range.
    W.Label1->setText(QStringLiteral("当前位置无法装配\n曲柄摇杆机构\nK = 1.29  γmin = 22.1°"));
    // Line keeps the geometry from before setText. The three-line text must fit that fixed height,
    // not a resized one.
    EXPECT_GE(Line.height(), W.Label1->sizeHint().height());
    for (const char* Longest : {"K = 12.34  γmin = 12.3°", "φ1 从 300.0° 经 0° 到 320.0°", "当前位置无法装配",
                                "曲柄摇杆机构（变点机构，L3 整转）", "曲柄摇杆机构（L3 整周转动）", "杆长相差超过 10¹² 倍"})
        EXPECT_LE(W.Label1->fontMetrics().horizontalAdvance(QString::fromUtf8(Longest)), Line.width())
            << Longest;
}

// An editor left open, not typed into, while the linkage changes on the canvas (a drag released) follows
// its cell: a later 确定 applies the linkage as it is, not the old text.
TEST_F(PropertyWindow, ARefillMovesAnUntouchedOpenEditorToTheNewValue)
{
    ASSERT_TRUE(ShowActive());
    for (const int Row : {1, 8})
    {
        SCOPED_TRACE(Row);
        QTest::mouseClick(W.StringGrid1, Qt::LeftButton, {}, CellCentre(W, 1, Row));
        // Row 1 opens the edit box and row 8 the combo box, matching the drag made for each.
        QWidget* Editor = Row == 8 ? static_cast<QWidget*>(W.ComboBox1) : W.Edit1;
        ASSERT_TRUE(Editor->hasFocus());
        const std::string Shown = Cell(Row);

        // The crank end dragged out to (250, 480), or joint C across BD; then the release's refill.
        if (Row == 1)
        {
            M.FSelIndex = 0;
            M.FSelPoint = 1;
            M.DragKeyPoint(250, 480, 0, 0);
        }
        else
        {
            M.FSelIndex = 1;
            M.FSelPoint = 0;
            M.DragKeyPoint(353.088, 167.960, 0, 0);
        }
        const double BX = M.PP[0].GetPointX(1), BY = M.PP[0].GetPointY(1);
        const double CX = M.PP[1].GetX0(), CY = M.PP[1].GetY0();
        // This refill is what the release of a drag runs. The open editor, untouched, takes the
        // new cell text.
        W.SetAnalyse(&M);
        EXPECT_FALSE(Editor->isHidden());
        EXPECT_NE(Cell(Row), Shown);
        const QString EditorText = Row == 8 ? W.ComboBox1->currentText() : W.Edit1->text();
        EXPECT_EQ(EditorText.toStdString(), Cell(Row));
        // The text came from the refill and not from typing, so no row is marked pending.
        EXPECT_FALSE(W.AnyPending());

        QTest::mouseClick(W.Button1, Qt::LeftButton);
        EXPECT_TRUE(Scripted.FAsked.empty());
        EXPECT_NEAR(M.PP[0].GetPointX(1), BX, 1e-3);
        EXPECT_NEAR(M.PP[0].GetPointY(1), BY, 1e-3);
        EXPECT_NEAR(M.PP[1].GetX0(), CX, 1e-2);
        EXPECT_NEAR(M.PP[1].GetY0(), CY, 1e-2);
    }
    // One 确定 for each of the two rows.
    EXPECT_EQ(Applied, 2);
}

TEST_F(PropertyWindow, ALengthOfZeroIsRefusedByName)
{
    const double BX = M.PP[0].GetPointX(1);
    // "0" is a valid number, so it gets past the number check. The refusal names L1 and restores
    // 130.000.
    Type(1, "0");
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, "L1长度必须大于0，请重新设置参数！");
    EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
    EXPECT_EQ(Scripted.FAsked[0].Icon, miInformation);
    EXPECT_EQ(Cell(1), "130.000");
    EXPECT_EQ(Applied, 0);
    EXPECT_DOUBLE_EQ(M.PP[0].GetPointX(1), BX);
}

// With the real message box, which takes the keyboard while it is open: after its Yes, typing goes on in
// the edit box.
TEST_F(PropertyWindow, AfterTheEmptyValueMessageTypingGoesOnInTheEditBox)
{
    SetDialogs(nullptr);
    ASSERT_TRUE(ShowActive());
    QTest::mouseClick(W.StringGrid1, Qt::LeftButton, {}, CellCentre(W, 1, 5));
    QTest::keyClick(W.Edit1, Qt::Key_Backspace);
    ASSERT_EQ(W.Edit1->text(), QString());

    QString Asked;
    // QTest::mouseClick does not return until the message box closes. The zero-delay timer
    // therefore runs inside the box's modal loop, where it reads the text and presses Yes.
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                           if (!Box)
                               return;
                           Asked = Box->text();
                           for (QAbstractButton* B : Box->buttons())
                               if (Box->buttonRole(B) == QMessageBox::YesRole)
                                   B->click();
                       });
    QTest::mouseClick(W.Button2, Qt::LeftButton);
    EXPECT_EQ(Asked, QStringLiteral("不能为空！"));
    // Several event rounds let the focus return to the edit box after the modal box closes.
    for (int I = 0; I < 20; ++I)
        QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), W.Edit1);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    // The box was restored to 60.000 with the cursor at the end, so typing "5" appends to give
    // 60.0005.
    EXPECT_EQ(W.Edit1->text(), QStringLiteral("60.0005"));
}

TEST(LinkagePicture, LabelsCanBeLeftOut)
{
    // Renders the picture alone into a 220 × 180 white image and counts pixels with a gray level
    // under 128.
    auto DarkPixels = [](const TLinkageLabels& Labels)
    {
        QImage Img(220, 180, QImage::Format_RGB32);
        Img.fill(Qt::white);
        QPainter P(&Img);
        DrawLinkagePicture(P, QRectF(0, 0, 220, 180), Labels);
        P.end();
        int Dark = 0;
        for (int Y = 0; Y < Img.height(); ++Y)
            for (int X = 0; X < Img.width(); ++X)
                Dark += qGray(Img.pixel(X, Y)) < 128 ? 1 : 0;
        return Dark;
    };
    TLinkageLabels All;
    // All sets L1 explicitly, while None gives false to each flag it lists. The difference in dark
    // pixels then comes from the labels alone.
    All.L1 = true;
    TLinkageLabels None{false, false, false, false, false, false, false, false, false, false, false};
    const int Full = DarkPixels(All), Bare = DarkPixels(None);
    EXPECT_GT(Bare, 200); // the links and joints are always drawn
    // The labels must add more than 300 dark pixels over the bare links and joints.
    EXPECT_GT(Full, Bare + 300);
}
