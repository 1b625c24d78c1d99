// The number boxes of the property, table and curve windows as desktop text boxes: select all, copy and
// cut as anywhere; typing and pasting only of digits and one point (a comma taken as the point), a minus
// only where the quantity may be negative; Escape as the window's other controls have it.
#include "ui/windows/UnitNumberKeys.h"
#include "WindowFixture.h"

#include "model/UnitclsAnalyse.h"
#include "platform/UnitRecordingCanvas.h"
#include "ui/app/UnitQtDialogs.h"
#include "ui/windows/UnitfrmCoupler.h"
#include "ui/windows/UnitfrmCurve.h"
#include "ui/windows/UnitfrmGrid.h"
#include "ui/windows/UnitfrmProperty.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace
{
enum class TBox
{
    Property, // the property window's in-place editor, on the length of link 2
    Table,    // the table's step
    Curve     // the curve window's φ1, which may be negative
};

// Whether the box takes a leading minus.
bool Signed(TBox Box)
{
    return Box == TBox::Curve;
}

const char* BoxName(TBox Box)
{
    switch (Box)
    {
    case TBox::Property:
        return "Property";
    case TBox::Table:
        return "Table";
    case TBox::Curve:
        return "Curve";
    }
    return "";
}

struct NumberBoxes : ::testing::Test
{
    TWindowTestMechanism Mechanism;
    TScriptedDialogs& Scripted = Mechanism.Scripted;
    TRecordingImage& Image = Mechanism.Image;
    TclsAnalyse& M = Mechanism.M;
    std::unique_ptr<TfrmProperty> Property;
    std::unique_ptr<TfrmGrid> Table;
    std::unique_ptr<TfrmCurve> Curve;
    QWidget* Window = nullptr;

    void TearDown() override
    {
        // Any menu a test left open goes before the box it belongs to.
        while (QWidget* Popup = QApplication::activePopupWidget())
            Popup->close();
        Curve.reset();
        Table.reset();
        Property.reset();
        SetDialogs(nullptr);
    }

    // Opens the window of Box as its opener does, without a modal loop, and returns the box holding "12.5"
    // with the cursor at its end.
    QLineEdit* Open(TBox Box)
    {
        QLineEdit* Edit = nullptr;
        switch (Box)
        {
        case TBox::Property:
            Property = std::make_unique<TfrmProperty>();
            Property->SetAnalyse(&M);
            Property->show();
            QCoreApplication::processEvents();
            // A click on the value opens its editor, as for a user.
            QTest::mouseClick(Property->StringGrid1, Qt::LeftButton, Qt::NoModifier,
                              Property->StringGrid1->CellRect(1, 3).center() +
                                  QPoint(TStringGridView::BorderWidth, TStringGridView::BorderWidth));
            Window = Property.get();
            Edit = Property->Edit1;
            break;
        case TBox::Table:
            Table = std::make_unique<TfrmGrid>();
            Table->SetAnalyse(&M);
            Table->show();
            Window = Table.get();
            Edit = Table->Edit3;
            break;
        case TBox::Curve:
            Curve = std::make_unique<TfrmCurve>();
            Curve->SetAnalyse(&M);
            Curve->show();
            Window = Curve.get();
            Edit = Curve->Edit1;
            break;
        }
        QCoreApplication::processEvents();
        Edit->setFocus();
        Edit->setText(QStringLiteral("12.5"));
        Edit->end(false);
        return Edit;
    }
};

// ---------------------------------------------------------------------------------------------------------
// Edit keys

struct TEditCase
{
    const char* Name;
    Qt::Key Key;
    const char* Clipboard; // what the clipboard holds before the key
    int SelStart; // the selection in "12.5" before the key; a length of 0 leaves the cursor at the end
    int SelLength;
    const char* After;    // the box's text after the key
    const char* Selected; // its selected text after the key
    const char* ClipboardAfter;
    int Beeps;
};

const TEditCase EditCases[] = {
    {"select_all", Qt::Key_A, "", 0, 0, "12.5", "12.5", "", 0},
    {"copy", Qt::Key_C, "", 1, 3, "12.5", "2.5", "2.5", 0},
    {"cut", Qt::Key_X, "", 1, 3, "1", "", "2.5", 0},
    {"paste_over_all", Qt::Key_V, "3.75", 0, 4, "3.75", "", "3.75", 0},
    {"paste_digits_at_the_end", Qt::Key_V, "07", 0, 0, "12.507", "", "07", 0},
    {"paste_the_only_point", Qt::Key_V, ".25", 2, 2, "12.25", "", ".25", 0},
    {"paste_a_second_point", Qt::Key_V, ".5", 0, 0, "12.5", "", ".5", 1},
    {"paste_two_points", Qt::Key_V, "1.2.3", 0, 4, "12.5", "12.5", "1.2.3", 1},
    {"paste_minus", Qt::Key_V, "-3", 0, 4, "12.5", "12.5", "-3", 1},
    {"paste_comma_as_the_point", Qt::Key_V, "1,5", 0, 4, "1.5", "", "1,5", 0},
    {"paste_a_comma_beside_the_point", Qt::Key_V, ",5", 0, 0, "12.5", "", ",5", 1},
    {"paste_letters", Qt::Key_V, "abc", 0, 0, "12.5", "", "abc", 1},
    {"paste_a_line_with_its_end", Qt::Key_V, "30\n", 0, 4, "12.5", "12.5", "30\n", 1},
    {"paste_with_spaces", Qt::Key_V, " 30", 0, 4, "12.5", "12.5", " 30", 1},
    {"paste_full_width_digits", Qt::Key_V, "３０", 0, 4, "12.5", "12.5", "３０", 1},
};

class NumberBoxEditKeys : public NumberBoxes,
                          public ::testing::WithParamInterface<std::tuple<TBox, TEditCase>>
{
};

TEST_P(NumberBoxEditKeys, WorkAsInAnyTextBoxAndPasteOnlyWhatTypingWouldLetIn)
{
    const auto [Kind, C] = GetParam();
    QLineEdit* Edit = Open(Kind);
    QApplication::clipboard()->setText(QString::fromUtf8(C.Clipboard));
    if (C.SelLength > 0)
        Edit->setSelection(C.SelStart, C.SelLength);
    QTest::keyClick(Edit, C.Key, Qt::ControlModifier);
    // A negative number pasted over the whole text is one a signed box takes.
    const bool Taken = Signed(Kind) && std::string(C.Name) == "paste_minus";
    EXPECT_EQ(Edit->text().toStdString(), Taken ? std::string(C.Clipboard) : C.After);
    EXPECT_EQ(Edit->selectedText().toStdString(), Taken ? "" : C.Selected);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), C.ClipboardAfter);
    EXPECT_EQ(Scripted.FBeeps, Taken ? 0 : C.Beeps);
    EXPECT_TRUE(Window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(NumberBoxes, NumberBoxEditKeys,
                         ::testing::Combine(::testing::Values(TBox::Property, TBox::Table, TBox::Curve),
                                            ::testing::ValuesIn(EditCases)),
                         [](const ::testing::TestParamInfo<std::tuple<TBox, TEditCase>>& Info) {
                             return std::string(BoxName(std::get<0>(Info.param))) + "_" +
                                    std::get<1>(Info.param).Name;
                         });

// ---------------------------------------------------------------------------------------------------------
// Typed keys: a comma is the decimal point, a second point is refused, a minus only where the quantity
// may be negative; whatever is refused beeps and leaves the box as it was.

struct TTypedCase
{
    const char* Name;
    bool SelectAll; // over "12.5" (else the cursor stands at its end)
    const char* Keys;
    const char* After;
    int Beeps;
};

const TTypedCase TypedCases[] = {
    {"comma_is_the_point", true, "3,75", "3.75", 0},
    {"second_point_refused", false, ".", "12.5", 1},
    {"comma_after_the_point_refused", false, ",", "12.5", 1},
    {"leading_minus_only_in_a_signed_box", true, "-3", "3", 1},
    {"letters_refused", false, "a", "12.5", 1},
};

class NumberBoxTyping : public NumberBoxes, public ::testing::WithParamInterface<std::tuple<TBox, TTypedCase>>
{
};

TEST_P(NumberBoxTyping, TakesACommaAsThePointAndRefusesWhatMakesNoNumber)
{
    const auto [Kind, C] = GetParam();
    QLineEdit* Edit = Open(Kind);
    if (C.SelectAll)
        Edit->selectAll();
    QTest::keyClicks(Edit, QString::fromUtf8(C.Keys));
    // The curve window's crank angle may be negative; the table's step and the property lengths may not.
    const bool Taken = Signed(Kind) && std::string(C.Name) == "leading_minus_only_in_a_signed_box";
    EXPECT_EQ(Edit->text().toStdString(), Taken ? std::string(C.Keys) : C.After);
    EXPECT_EQ(Scripted.FBeeps, Taken ? 0 : C.Beeps);
}

INSTANTIATE_TEST_SUITE_P(NumberBoxes, NumberBoxTyping,
                         ::testing::Combine(::testing::Values(TBox::Property, TBox::Table, TBox::Curve),
                                            ::testing::ValuesIn(TypedCases)),
                         [](const ::testing::TestParamInfo<std::tuple<TBox, TTypedCase>>& Info) {
                             return std::string(BoxName(std::get<0>(Info.param))) + "_" +
                                    std::get<1>(Info.param).Name;
                         });

// The property window's angles and speed take a leading minus (a negative ω1 turns the crank clockwise);
// its lengths do not.
TEST_F(NumberBoxes, PropertyAnglesAndSpeedTakeALeadingMinus)
{
    Open(TBox::Property);
    for (int Row = 1; Row <= 7; ++Row)
    {
        SCOPED_TRACE(Row);
        Scripted.FBeeps = 0;
        QTest::mouseClick(Property->StringGrid1, Qt::LeftButton, Qt::NoModifier,
                          Property->StringGrid1->CellRect(1, Row).center() +
                              QPoint(TStringGridView::BorderWidth, TStringGridView::BorderWidth));
        QLineEdit* Edit = Property->Edit1;
        ASSERT_FALSE(Edit->isHidden());
        Edit->selectAll();
        QTest::keyClicks(Edit, "-30,5-");
        const bool Signed = Row >= 5;
        EXPECT_EQ(Edit->text().toStdString(), Signed ? "-30.5" : "30.5");
        // The minus in the middle is refused everywhere, the leading one in a length.
        EXPECT_EQ(Scripted.FBeeps, Signed ? 1 : 2);
        // A pasted signed value goes in the same way.
        QApplication::clipboard()->setText(QStringLiteral("-7,25"));
        Edit->selectAll();
        QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Edit->text().toStdString(), Signed ? "-7.25" : "30.5");
    }
}

// The coupler point's p and q may be negative, and take a comma as the point too.
TEST_F(NumberBoxes, CouplerBoxesTakeASignAndACommaAsThePoint)
{
    TfrmCoupler Coupler(M);
    Coupler.show();
    QCoreApplication::processEvents();
    for (QLineEdit* Edit : {Coupler.Edit1, Coupler.Edit2})
    {
        Scripted.FBeeps = 0;
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, "-12,5-");
        EXPECT_EQ(Edit->text().toStdString(), "-12.5");
        EXPECT_EQ(Scripted.FBeeps, 1);
    }
    Coupler.Button1Click();
    EXPECT_EQ(M.FCouplerP, -12.5);
    EXPECT_EQ(M.FCouplerQ, -12.5);
    EXPECT_TRUE(M.FModified);
}

// ---------------------------------------------------------------------------------------------------------
// The box's context menu

class NumberBoxMenu : public NumberBoxes, public ::testing::WithParamInterface<TBox>
{
  public:
    // Opens the box's context menu as a right click does and returns it.
    QMenu* OpenMenu(QLineEdit* Edit)
    {
        QContextMenuEvent Event(QContextMenuEvent::Mouse, QPoint(4, 4), Edit->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(Edit, &Event);
        QCoreApplication::processEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // The menu's entries without their keys, as the user reads them.
    static QStringList Captions(QMenu* Menu)
    {
        QStringList Out;
        for (QAction* A : Menu->actions())
            Out << (A->isSeparator() ? QStringLiteral("-") : A->text().section(QLatin1Char('\t'), 0, 0));
        return Out;
    }
    static QAction* Paste(QMenu* Menu)
    {
        for (QAction* A : Menu->actions())
            if (A->text().startsWith(QStringLiteral("粘贴(&P)")))
                return A;
        return nullptr;
    }
};

TEST_P(NumberBoxMenu, PastesOnlyWhatTypingWouldLetIn)
{
    QLineEdit* Edit = Open(GetParam());
    struct
    {
        const char* Clipboard;
        const char* After;
        int Beeps;
    } const Unsigned[] = {{"-3", "12.5", 1}, {"1e5", "12.5", 2}, {"47.25", "47.25", 2}},
            SignedCases[] = {{"-3", "-3", 0}, {"1e5", "-3", 1}, {"47.25", "47.25", 1}};
    for (const auto& C : Signed(GetParam()) ? SignedCases : Unsigned)
    {
        QApplication::clipboard()->setText(QString::fromUtf8(C.Clipboard));
        Edit->selectAll();
        QMenu* Menu = OpenMenu(Edit);
        ASSERT_NE(Menu, nullptr) << C.Clipboard;
        QAction* Action = Paste(Menu);
        ASSERT_NE(Action, nullptr) << C.Clipboard;
        EXPECT_TRUE(Action->isEnabled()) << C.Clipboard;
        Action->trigger();
        Menu->close();
        EXPECT_EQ(Edit->text().toStdString(), C.After) << C.Clipboard;
        EXPECT_EQ(Scripted.FBeeps, C.Beeps) << C.Clipboard;
    }
}

TEST_P(NumberBoxMenu, OffersTheTextBoxCommandsTheKeysAllowAndNothingElse)
{
    // Undo and Qt's list of control characters would put in text the filter never saw.
    QLineEdit* Edit = Open(GetParam());
    QApplication::clipboard()->setText(QStringLiteral("5"));
    Edit->setSelection(0, 2);
    QMenu* Menu = OpenMenu(Edit);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Captions(Menu).join(' ').toStdString(), "剪切(&T) 复制(&C) 粘贴(&P) 删除 - 全选");
    for (QAction* A : Menu->actions())
    {
        EXPECT_EQ(A->menu(), nullptr) << A->text().toStdString();
        EXPECT_TRUE(A->isEnabled()) << A->text().toStdString();
    }

    // Copy, cut and select all from the menu do what their keys do.
    Menu->actions()[1]->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12"));
    Menu->actions()[5]->trigger();
    EXPECT_EQ(Edit->selectedText(), QStringLiteral("12.5"));
    Menu->actions()[0]->trigger();
    EXPECT_EQ(Edit->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12.5"));
    Menu->close();
    EXPECT_EQ(Scripted.FBeeps, 0);
}

INSTANTIATE_TEST_SUITE_P(NumberBoxes, NumberBoxMenu,
                         ::testing::Values(TBox::Property, TBox::Table, TBox::Curve),
                         [](const ::testing::TestParamInfo<TBox>& Info) { return BoxName(Info.param); });

// ---------------------------------------------------------------------------------------------------------
// Escape

TEST_F(NumberBoxes, EscapeClosesTheTableAndTheCurveWindowAsFromTheirOtherControls)
{
    for (TBox Kind : {TBox::Table, TBox::Curve})
    {
        QLineEdit* Edit = Open(Kind);
        QTest::keyClick(Edit, Qt::Key_Escape);
        EXPECT_FALSE(Window->isVisible()) << BoxName(Kind);
        EXPECT_EQ(Scripted.FBeeps, 0) << BoxName(Kind);
    }
}

TEST_F(NumberBoxes, EscapeClosesThePropertyEditorWithoutWritingItsText)
{
    // Escape does not close the tool window from its grid or buttons, so in the editor it only leaves the
    // edit: the value stays as the cell holds it and the arrow keys go on from the same cell.
    QLineEdit* Edit = Open(TBox::Property);
    const std::string Stored = Property->FGrid.Cells(1, 3);
    ASSERT_NE(Stored, "12.5");
    QTest::keyClick(Edit, Qt::Key_Escape);
    EXPECT_TRUE(Edit->isHidden());
    EXPECT_EQ(Property->FGrid.Cells(1, 3), Stored);
    EXPECT_TRUE(Property->isVisible());
    EXPECT_EQ(Property->focusWidget(), Property->StringGrid1);
    EXPECT_EQ(Property->FGrid.Selection().Top, 3);
    EXPECT_EQ(Scripted.FBeeps, 0);
    EXPECT_TRUE(Scripted.FAsked.empty());

    // The grid walks on from the cell; the value left behind is the stored one.
    QTest::keyClick(Property->StringGrid1, Qt::Key_Down);
    EXPECT_EQ(Property->FGrid.Selection().Top, 4);
    EXPECT_EQ(Property->FGrid.Cells(1, 3), Stored);

    // As from the grid and the buttons, the window stays open.
    Property->CloseEditors();
    QTest::keyClick(Property->StringGrid1, Qt::Key_Escape);
    QTest::keyClick(Property->Button2, Qt::Key_Escape);
    EXPECT_TRUE(Property->isVisible());
}
} // namespace
