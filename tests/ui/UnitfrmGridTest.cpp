// The motion-parameter table window: its boxes and key filter, the sweep with its step count, limit and
// errors, the table's painting and selection, and copying to the clipboard, on the default mechanism.
#include "ui/windows/UnitfrmGrid.h"
#include "WindowFixture.h"

#include "model/UnitclsAnalyse.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "platform/UnitRecordingCanvas.h"
#include "ui/app/UnitApplication.h"
#include "ui/app/UnitQtDialogs.h"
#include "ui/app/UnitQtText.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct GridWindow : ::testing::Test
{
    TWindowTestMechanism Mechanism;
    TScriptedDialogs& Scripted = Mechanism.Scripted;
    TRecordingImage& Image = Mechanism.Image;
    TclsAnalyse& M = Mechanism.M;
    TfrmGrid W;

    void SetUp() override
    {
        W.SetAnalyse(&M);
        W.FTableFrom = 0;
    }

    void Enter(const QString& From, const QString& To, const QString& Step)
    {
        W.Edit1->setText(From);
        W.Edit2->setText(To);
        W.Edit3->setText(Step);
    }
    void Compute(const QString& From, const QString& To, const QString& Step)
    {
        Enter(From, To, Step);
        W.Button1Click();
    }
    int RowCount() const { return W.FTable->rowCount(); }
    std::string Cell(int Col, int Row) const { return S(W.FTable->CellText(Col, Row)); }
    std::vector<TGridRow> Rows() const { return W.FTable->Rows(); }
    QModelIndex Index(int Row, int Col) const { return W.FTable->index(Row, Col); }
    void Select(int Top, int Left, int Bottom, int Right)
    {
        W.StringGrid1->selectionModel()->select(QItemSelection(Index(Top, Left), Index(Bottom, Right)),
                                                QItemSelectionModel::Select);
    }
    bool NothingSelected() const
    {
        return !W.StringGrid1->selectionModel()->hasSelection() &&
               !W.StringGrid1->selectionModel()->currentIndex().isValid();
    }
    // The solver with the default linkage's values, set apart from the window.
    static TclsVarnelCal SolvedAt(double Phi1)
    {
        TclsVarnelCal Cal;
        Cal.FPhi1 = Phi1;
        Cal.Calculate();
        return Cal;
    }
    static std::vector<std::string> Texts(const TclsVarnelCal& Cal)
    {
        std::vector<std::string> T;
        for (double V : {Cal.FPhi1, Cal.FPhi2, Cal.FPhi3, Cal.FOmega2, Cal.FOmega3, Cal.FAlpha2, Cal.FAlpha3})
            T.push_back(FormatFloat("0.0000", V));
        return T;
    }
    std::vector<std::string> RowTexts(int Row) const
    {
        std::vector<std::string> T;
        for (int Col = 0; Col < 7; ++Col)
            T.push_back(Cell(Col, Row));
        return T;
    }
};
} // namespace

TEST_F(GridWindow, HasItsCaptionSizeControlsAndHeadings)
{
    EXPECT_EQ(W.windowTitle(), QStringLiteral("计算运动参数"));
    // Room for the boxes, both buttons and every heading; resizable.
    EXPECT_EQ(W.width(), 640);
    EXPECT_EQ(W.height(), 453);
    EXPECT_NE(W.minimumSize(), W.maximumSize());
    EXPECT_TRUE(W.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(W.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(W.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(W.font().pixelSize(), 14);
    EXPECT_EQ(W.Panel1->geometry(), QRect(0, 0, W.width(), 49));
    EXPECT_EQ(W.StringGrid1->geometry(), QRect(0, 49, W.width(), 404));
    EXPECT_EQ(W.Label1->text(), QStringLiteral("起始角度： "));
    EXPECT_EQ(W.Label2->text(), QStringLiteral("终止角度： "));
    EXPECT_EQ(W.Label3->text(), QStringLiteral("计算步长： "));
    EXPECT_EQ(W.Button1->text(), QStringLiteral("计算"));
    // Each box follows its label, all within the panel.
    EXPECT_LT(W.Label1->geometry().right(), W.Edit1->x());
    EXPECT_LT(W.Edit1->geometry().right(), W.Label2->x());
    EXPECT_LT(W.Edit2->geometry().right(), W.Label3->x());
    EXPECT_LT(W.Edit3->geometry().right(), W.Button1->x());
    EXPECT_EQ(W.Button2->text(), QStringLiteral("复制"));
    EXPECT_LT(W.Button1->geometry().right(), W.Button2->x());
    EXPECT_LE(W.Button2->geometry().right(), W.width());
    EXPECT_EQ(W.FTableStep, 1.0);

    // Headings with their units; each column at least the first width and wide enough for its heading.
    const char* Headings[] = {"φ1 (°)",     "φ2 (rad)",    "φ3 (rad)",   "ω2 (rad/s)",
                              "ω3 (rad/s)", "α2 (rad/s²)", "α3 (rad/s²)"};
    ASSERT_EQ(W.FTable->columnCount(), 7);
    const QFontMetrics Metrics(W.StringGrid1->horizontalHeader()->font());
    int Columns = 0;
    for (int Col = 0; Col < 7; ++Col)
    {
        EXPECT_EQ(S(W.FTable->headerData(Col, Qt::Horizontal).toString()), Headings[Col]) << Col;
        EXPECT_GE(W.StringGrid1->columnWidth(Col), 77) << Col;
        EXPECT_GE(W.StringGrid1->columnWidth(Col),
                  Metrics.horizontalAdvance(QString::fromUtf8(Headings[Col])) + 4)
            << Col;
        Columns += W.StringGrid1->columnWidth(Col);
    }
    // All seven columns are in view at the first size.
    EXPECT_LE(Columns, W.StringGrid1->width());
    // Before anything is computed: four empty rows under the headings.
    EXPECT_EQ(RowCount(), 4);
    EXPECT_EQ(Cell(0, 0), "");
}

TEST_F(GridWindow, CellsAreRightAlignedAndHeadingsCentred)
{
    Compute("0", "10", "4");
    for (int Col = 0; Col < 7; ++Col)
    {
        const auto Cell = Index(1, Col).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(Cell, Qt::AlignRight | Qt::AlignTop) << Col;
        const auto Heading =
            W.FTable->headerData(Col, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(Heading, Qt::Alignment(Qt::AlignCenter)) << Col;
    }
}

struct TShowCase
{
    double From;
    const char *Start, *End;
};

class GridShowing : public GridWindow, public ::testing::WithParamInterface<TShowCase>
{
};

TEST_P(GridShowing, FillsTheBoxesFocusesTheStepAndSelectsNothing)
{
    W.StringGrid1->setCurrentIndex(Index(1, 1));
    Select(1, 1, 2, 3);
    W.FTableFrom = GetParam().From;
    W.show();
    EXPECT_EQ(S(W.Edit1->text()), GetParam().Start);
    EXPECT_EQ(S(W.Edit2->text()), GetParam().End);
    EXPECT_EQ(S(W.Edit3->text()), "1.00");
    EXPECT_EQ(W.focusWidget(), W.Edit3);
    EXPECT_TRUE(NothingSelected());
}

INSTANTIATE_TEST_SUITE_P(Grid, GridShowing,
                         ::testing::Values(TShowCase{0, "0.00", "360.00"},
                                           TShowCase{12.5, "12.50", "372.50"}));

TEST_F(GridWindow, DefaultsGive361RowsWithTheSolversValues)
{
    W.show();
    W.Button1->setFocus();
    Compute("0.00", "360.00", "1.00");
    ASSERT_EQ(RowCount(), 361);
    EXPECT_EQ(Cell(0, 0), "0.0000");
    EXPECT_EQ(Cell(0, 360), "360.0000");
    // The first build is the solver's own default linkage; the angles are in radians.
    EXPECT_EQ(RowTexts(60), Texts(SolvedAt(60)));
    EXPECT_EQ(Cell(0, 60), "60.0000");
    EXPECT_NEAR(Rows()[60][1], 0.577, 0.001);
    EXPECT_NEAR(Rows()[60][2], 2.00, 0.01);
    EXPECT_EQ(RowTexts(137), Texts(SolvedAt(137)));
    // The solver keeps the inputs it was loaded with and the last row's crank angle.
    EXPECT_EQ(M.FCal.FPhi1, 360.0);
    EXPECT_EQ(M.FCal.FL1, 130.0);
    EXPECT_EQ(W.FTableFrom, 0.0);
    EXPECT_EQ(W.FTableTo, 360.0);
    EXPECT_EQ(W.FTableStep, 1.0);
    // The step box has the focus again.
    EXPECT_EQ(W.focusWidget(), W.Edit3);
    EXPECT_TRUE(Scripted.FAsked.empty());
}

TEST_F(GridWindow, FollowsTheMechanismsGeometry)
{
    // A longer crank, a faster crank and the other side of C: beyond 400 + 250 > 260 + 280 the loop
    // cannot close, and such rows show "-" for every value but the crank angle.
    M.PP[0].FLinkScale = 2.5;
    M.FOmega1 = 35;
    M.Group21.FSide = 1;
    Compute("0", "360", "1");
    TclsVarnelCal Cal;
    Cal.FL1 = 250;
    Cal.FOmega1 = 35;
    Cal.FSide = 1;
    for (int Phi : {0, 30, 300})
    {
        Cal.FPhi1 = Phi;
        Cal.Calculate();
        ASSERT_FALSE(Cal.NoPosition()) << Phi;
        EXPECT_EQ(RowTexts(Phi), Texts(Cal)) << Phi;
    }
    EXPECT_EQ(RowTexts(180), (std::vector<std::string>{"180.0000", "-", "-", "-", "-", "-", "-"}));
}

// A double-rocker: the crank turns only part of the way, and the rows beyond show "-". The clipboard
// gets empty cells there, so that a spreadsheet reads no number where the linkage has none.
TEST_F(GridWindow, RowsTheLinkageCannotTakeShowDashesAndCopyEmpty)
{
    M.PP[0].FLinkScale = 2.5; // L1 250 with L2 260, L3 280, L4 400: no position at 180°
    Compute("170", "190", "10");
    ASSERT_EQ(RowCount(), 3);
    for (int Row = 0; Row < 3; ++Row)
        EXPECT_EQ(Cell(0, Row), FormatFloat("0.0000", 170 + 10 * Row));
    EXPECT_EQ(RowTexts(1), (std::vector<std::string>{"180.0000", "-", "-", "-", "-", "-", "-"}));
    QApplication::clipboard()->clear();
    W.StringGrid1Copy();
    const QStringList Lines = QApplication::clipboard()->text().split('\n');
    ASSERT_GE(Lines.size(), 3);
    EXPECT_EQ(Lines[2], QStringLiteral("180.0000\t\t\t\t\t\t"));
    EXPECT_FALSE(Lines[2].contains('-'));
}

// Each column takes the width of the longest value it shows: a fast crank gives accelerations of five
// digits before the point, which the first width of 77 pixels cuts.
TEST_F(GridWindow, ColumnsFitTheirWidestValue)
{
    M.FOmega1 = 200;
    Compute("0", "360", "1");
    const QFontMetrics Metrics(W.StringGrid1->font());
    bool Long = false;
    for (int Col = 0; Col < 7; ++Col)
    {
        int Widest = 0;
        for (int Row = 0; Row < RowCount(); ++Row)
        {
            const QString Text = W.FTable->CellText(Col, Row);
            Widest = std::max(Widest, Metrics.horizontalAdvance(Text));
            Long = Long || Text.size() >= 10;
        }
        // The text lies within the cell shrunk by 2 pixels each side.
        EXPECT_LE(Widest + 4, W.StringGrid1->columnWidth(Col)) << Col;
    }
    EXPECT_TRUE(Long);
}

TEST_F(GridWindow, ResizingKeepsThePanelOnTopAndTheTableFillingTheRest)
{
    W.show();
    for (const QSize Size : {QSize(900, 700), QSize(W.minimumWidth(), 300)})
    {
        W.resize(Size);
        QCoreApplication::processEvents();
        EXPECT_EQ(W.Panel1->geometry(), QRect(0, 0, Size.width(), 49));
        EXPECT_EQ(W.StringGrid1->geometry(), QRect(0, 49, Size.width(), Size.height() - 49));
        // The buttons stay within the window at its smallest.
        EXPECT_LE(W.Button2->geometry().right(), Size.width());
    }
}

struct TStepCase
{
    const char *From, *To, *Step;
    std::vector<const char*> Angles; // the φ1 column
};

class GridStepCount : public GridWindow, public ::testing::WithParamInterface<TStepCase>
{
};

TEST_P(GridStepCount, RoundsToTheNearestStepHalvesToEven)
{
    const TStepCase& C = GetParam();
    Compute(C.From, C.To, C.Step);
    ASSERT_EQ(RowCount(), static_cast<int>(C.Angles.size()));
    for (int Row = 0; Row < RowCount(); ++Row)
        EXPECT_EQ(Cell(0, Row), C.Angles[static_cast<size_t>(Row)]) << Row;
    EXPECT_TRUE(Scripted.FAsked.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Grid, GridStepCount,
    ::testing::Values(TStepCase{"0", "10", "4", {"0.0000", "4.0000", "8.0000"}},  // 2.5 steps: 2
                      TStepCase{"0", "3", "2", {"0.0000", "2.0000", "4.0000"}},   // 1.5 steps: 2
                      TStepCase{"0", "1", "0.4", {"0.0000", "0.4000", "0.8000"}}, // 2.5 steps: 2
                      TStepCase{"0", "0.5", "1", {"0.0000"}},                     // 0.5 steps: 0
                      TStepCase{"5", "5", "1", {"5.0000"}},                       // start = end
                      TStepCase{"10", "0", "1", {}},                              // end below start
                      TStepCase{"1", "0.5", "1", {"1.0000"}},                     // −0.5 steps: 0
                      TStepCase{"100", "0.00", "0.5", {}},                        // heading only
                      TStepCase{"350", "370", "7.5", {"350.0000", "357.5000", "365.0000", "372.5000"}}));

TEST_F(GridWindow, FiftyThousandStepsAreComputed)
{
    Compute("0", "360", "0.0072");
    ASSERT_EQ(RowCount(), 50001);
    EXPECT_EQ(Cell(0, 0), "0.0000");
    EXPECT_EQ(Cell(0, 25000), "180.0000");
    EXPECT_EQ(Cell(0, 50000), "360.0000");
    EXPECT_EQ(RowTexts(50000), Texts(SolvedAt(Rows()[50000][0])));
    EXPECT_TRUE(Scripted.FAsked.empty());
}

struct TLimitCase
{
    QString To;
    const char* Step;
};

class GridTooManySteps : public GridWindow, public ::testing::WithParamInterface<TLimitCase>
{
};

TEST_P(GridTooManySteps, ShowTheMessageAndKeepTheTable)
{
    Compute("0", "360", "1");
    const std::vector<TGridRow> Before = Rows();
    Compute("0", GetParam().To, GetParam().Step);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, "计算量太大，内存不够，请增大计算步长！");
    EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
    EXPECT_EQ(Scripted.FAsked[0].Icon, miInformation);
    EXPECT_EQ(Scripted.FAsked[0].Buttons, mbOK);
    EXPECT_EQ(RowCount(), 361);
    EXPECT_EQ(Rows(), Before);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridTooManySteps,
                         ::testing::Values(TLimitCase{"360", "0.007"},        // 51 429 steps
                                           TLimitCase{"360", "0.0000000001"}, // beyond the int range
                                           TLimitCase{"1" + QString(300, '0'), "1"}));

TEST_F(GridWindow, AnErrorOfTheSolverKeepsTheWholeTable)
{
    // A view scale of 0 stops the loading of the solver; a rocker of no length stops its first row.
    // Either way no row of the new range is shown and none of the old one is lost.
    for (int Fault = 0; Fault < 2; ++Fault)
    {
        Compute("0", "360", "1");
        const std::vector<TGridRow> Before = Rows();
        const double Scale = M.FScale, Rocker = M.PP[2].FLinkScale;
        (Fault == 0 ? M.FScale : M.PP[2].FLinkScale) = 0;
        Enter("0", "10", "4");
        EXPECT_THROW(W.Button1Click(), EVarnelError) << Fault;
        EXPECT_EQ(Rows(), Before) << Fault;
        M.FScale = Scale;
        M.PP[2].FLinkScale = Rocker;
    }
}

struct TBadBox
{
    int Box; // 0 start, 1 end, 2 step
    QString Text;
    QString Message;
};

class GridBadBox : public GridWindow, public ::testing::WithParamInterface<TBadBox>
{
};

// A box without a fitting number is named in a message that says what to type; it takes the focus with
// its text selected, and nothing is computed.
TEST_P(GridBadBox, IsNamedTakesTheFocusAndKeepsTheTable)
{
    W.show();
    Compute("0", "10", "4");
    const std::vector<TGridRow> Before = Rows();
    Enter("0", "360", "1");
    QLineEdit* Boxes[] = {W.Edit1, W.Edit2, W.Edit3};
    QLineEdit* Bad = Boxes[GetParam().Box];
    Bad->setText(GetParam().Text);
    W.Button1->setFocus();
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Q(Scripted.FAsked[0].Text), GetParam().Message);
    EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
    EXPECT_EQ(Scripted.FAsked[0].Icon, miInformation);
    EXPECT_EQ(W.focusWidget(), Bad);
    EXPECT_EQ(Bad->selectedText(), Bad->text());
    EXPECT_EQ(Bad->text(), GetParam().Text);
    EXPECT_EQ(Rows(), Before);
    EXPECT_EQ(W.FTableStep, 4.0);
}

INSTANTIATE_TEST_SUITE_P(
    Grid, GridBadBox,
    ::testing::Values(TBadBox{0, "", "“起始角度”不能为空，请输入一个数。"},
                      TBadBox{0, " ", "“起始角度”不能为空，请输入一个数。"},
                      TBadBox{0, ".", "“起始角度”中的“.”不是一个有效的数，请重新输入。"},
                      TBadBox{0, "-", "“起始角度”中的“-”不是一个有效的数，请重新输入。"},
                      TBadBox{1, "", "“终止角度”不能为空，请输入一个数。"},
                      TBadBox{1, "1.2.3", "“终止角度”中的“1.2.3”不是一个有效的数，请重新输入。"},
                      // beyond the range of numbers
                      TBadBox{1, "1" + QString(400, '0'),
                              "“终止角度”中的“1" + QString(400, '0') + "”不是一个有效的数，请重新输入。"},
                      TBadBox{2, "", "“计算步长”不能为空，请输入一个数。"},
                      TBadBox{2, ".", "“计算步长”中的“.”不是一个有效的数，请重新输入。"},
                      TBadBox{2, "0", "计算步长不能为0，请输入一个正数。"},
                      TBadBox{2, "0.00", "计算步长不能为0，请输入一个正数。"},
                      TBadBox{2, "000.", "计算步长不能为0，请输入一个正数。"},
                      TBadBox{2, "-1", "计算步长必须大于0，请输入一个正数。"}));

// Start and end may be negative: the crank turns either way, and the table runs from the one to the
// other.
TEST_F(GridWindow, NegativeAnglesAreComputed)
{
    Compute("-90", "-80", "5");
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(Cell(0, 0), "-90.0000");
    EXPECT_EQ(Cell(0, 2), "-80.0000");
    EXPECT_EQ(RowTexts(0).back(), Texts(SolvedAt(-90)).back());
    EXPECT_TRUE(Scripted.FAsked.empty());
}

// An end so large that the last crank angle has no value in radians is refused at the end box.
TEST_F(GridWindow, AnEndBeyondRadiansIsRefused)
{
    W.show();
    // Start and end turn into radians, but the second step goes beyond 6E307 degrees, which does not.
    Compute("0", "5" + QString(307, '0'), "3" + QString(307, '0'));
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
    EXPECT_EQ(Scripted.FAsked[0].Text, "“终止角度”太大，无法计算，请输入较小的终止角度或计算步长。");
    EXPECT_EQ(W.focusWidget(), W.Edit2);
    EXPECT_EQ(RowCount(), 4);
}

class GridKeys : public GridWindow, public ::testing::WithParamInterface<int>
{
};

TEST_P(GridKeys, BoxesTakeDigitsPointAndBackspaceOnly)
{
    // Start and end take one minus sign at the start; the step none.
    const bool Signed = GetParam() < 2;
    QLineEdit* Box = std::vector<QLineEdit*>{W.Edit1, W.Edit2, W.Edit3}[static_cast<size_t>(GetParam())];
    Box->clear();
    QTest::keyClicks(Box, "1a2.-5 ");
    EXPECT_EQ(Box->text(), QStringLiteral("12.5"));
    EXPECT_EQ(Scripted.FBeeps, 3);
    QTest::keyClick(Box, Qt::Key_Backspace);
    EXPECT_EQ(Box->text(), QStringLiteral("12."));
    EXPECT_EQ(Scripted.FBeeps, 3);
    // Enter is refused as well, and does not press "计算".
    Enter("0", "10", "4");
    QTest::keyClick(Box, Qt::Key_Return);
    QTest::keyClick(Box, Qt::Key_Enter);
    EXPECT_EQ(Scripted.FBeeps, 5);
    EXPECT_TRUE(Rows().empty());
    // Keys that type nothing keep their editing use.
    Box->setText("123");
    QTest::keyClick(Box, Qt::Key_Home);
    QTest::keyClick(Box, Qt::Key_Delete);
    EXPECT_EQ(Box->text(), QStringLiteral("23"));
    EXPECT_EQ(Scripted.FBeeps, 5);
    QTest::keyClick(Box, Qt::Key_Minus);
    EXPECT_EQ(Box->text(), Signed ? QStringLiteral("-23") : QStringLiteral("23"));
    QTest::keyClick(Box, Qt::Key_Minus);
    EXPECT_EQ(Scripted.FBeeps, Signed ? 6 : 7);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridKeys, ::testing::Values(0, 1, 2));

struct TFocusCase
{
    Qt::FocusReason Reason;
    bool Cleared;
};

class GridFocus : public GridWindow, public ::testing::WithParamInterface<TFocusCase>
{
};

TEST_P(GridFocus, TableLosingTheFocusClearsTheSelection)
{
    Compute("0", "10", "4");
    W.StringGrid1->setCurrentIndex(Index(1, 1));
    Select(0, 0, 2, 2);
    QFocusEvent Out(QEvent::FocusOut, GetParam().Reason);
    QApplication::sendEvent(W.StringGrid1, &Out);
    EXPECT_EQ(NothingSelected(), GetParam().Cleared);
}

// Switching to another window is no exit from the table.
INSTANTIATE_TEST_SUITE_P(Grid, GridFocus,
                         ::testing::Values(TFocusCase{Qt::OtherFocusReason, true},
                                           TFocusCase{Qt::TabFocusReason, true},
                                           TFocusCase{Qt::MouseFocusReason, true},
                                           TFocusCase{Qt::ActiveWindowFocusReason, false}));

TEST_F(GridWindow, CtrlCCopiesTheSelectionWithTheHeadings)
{
    Compute("0", "10", "4");
    auto Copy = [&]
    {
        QApplication::clipboard()->clear();
        QTest::keyClick(W.StringGrid1, Qt::Key_C, Qt::ControlModifier);
        return S(QApplication::clipboard()->text());
    };
    auto Line = [&](int Row, std::initializer_list<int> Cols)
    {
        std::string L;
        for (int Col : Cols)
            L += (Col == *Cols.begin() ? "" : "\t") + Cell(Col, Row);
        return L + "\n";
    };

    Select(1, 0, 2, 1);
    EXPECT_EQ(Copy(), "φ1 (°)\tφ2 (rad)\n" + Line(1, {0, 1}) + Line(2, {0, 1}));
    EXPECT_EQ(Line(1, {0, 1}).substr(0, 7), "4.0000\t");

    // Cells apart keep their places; the cells between them stay empty.
    W.ClearGridSelection();
    Select(0, 0, 0, 0);
    Select(2, 2, 2, 2);
    EXPECT_EQ(Copy(), "φ1 (°)\tφ3 (rad)\n" + Cell(0, 0) + "\t\n\t" + Cell(2, 2) + "\n");

    // Nothing selected: the whole table.
    W.ClearGridSelection();
    const std::string All = Copy();
    EXPECT_EQ(All, "φ1 (°)\tφ2 (rad)\tφ3 (rad)\tω2 (rad/s)\tω3 (rad/s)\tα2 (rad/s²)\tα3 (rad/s²)\n" +
                       Line(0, {0, 1, 2, 3, 4, 5, 6}) + Line(1, {0, 1, 2, 3, 4, 5, 6}) +
                       Line(2, {0, 1, 2, 3, 4, 5, 6}));

    // The 复制 button and the context menu's 复制 copy the same.
    QApplication::clipboard()->clear();
    QTest::mouseClick(W.Button2, Qt::LeftButton);
    EXPECT_EQ(S(QApplication::clipboard()->text()), All);
    QApplication::clipboard()->clear();
    ASSERT_TRUE(W.PopupMenu1->actions().contains(W.CopyItem));
    EXPECT_EQ(W.CopyItem->text(), QStringLiteral("复制(&C)"));
    W.CopyItem->trigger();
    EXPECT_EQ(S(QApplication::clipboard()->text()), All);
    EXPECT_EQ(W.StringGrid1->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(GridWindow, PaintsRightAlignedCellsAndCentredHeadings)
{
    W.show();
    Compute("0.00", "360.00", "1.00");
    W.StringGrid1->selectionModel()->select(Index(2, 3), QItemSelectionModel::Select);
    QCoreApplication::processEvents();
    const QImage Shot = W.grab().toImage();
    if (const char* Dir = std::getenv("VARNEL_SHOT_DIR"))
        Shot.save(QString::fromLocal8Bit(Dir) + "/grid.png");

    // The columns of dark pixels within a rectangle of an image.
    auto InkSpan = [](const QImage& Img, const QRect& R)
    {
        int Left = R.right() + 1, Right = R.left() - 1;
        for (int Y = R.top(); Y <= R.bottom(); ++Y)
            for (int X = R.left(); X <= R.right(); ++X)
                if (qGray(Img.pixel(X, Y)) < 110)
                {
                    Left = std::min(Left, X);
                    Right = std::max(Right, X);
                }
        return std::pair{Left, Right};
    };
    const QImage Cells = W.StringGrid1->viewport()->grab().toImage();
    for (int Col = 0; Col < 7; ++Col)
    {
        const QRect Cell = W.StringGrid1->visualRect(Index(1, Col));
        const auto [Left, Right] = InkSpan(Cells, Cell.adjusted(1, 1, -1, -1));
        EXPECT_GT(Left, Cell.left() + 4) << Col;
        EXPECT_GE(Right, Cell.right() - 6) << Col; // against the right edge, 2 pixels in
        EXPECT_LE(Right, Cell.right() - 2) << Col;
    }
    // The selected cell has the highlight.
    const QRect Selected = W.StringGrid1->visualRect(Index(2, 3));
    EXPECT_EQ(QColor(Cells.pixel(Selected.left() + 2, Selected.bottom() - 1)),
              W.StringGrid1->palette().highlight().color());

    QHeaderView* Head = W.StringGrid1->horizontalHeader();
    const QImage Headings = Head->grab().toImage();
    for (int Col = 0; Col < 7; ++Col)
    {
        const QRect Section(Head->sectionViewportPosition(Col), 0, Head->sectionSize(Col), Head->height());
        const auto [Left, Right] = InkSpan(Headings, Section.adjusted(2, 2, -2, -2));
        ASSERT_LT(Left, Right) << Col;
        EXPECT_NEAR((Left + Right) / 2.0, Section.center().x(), 3) << Col;
    }
}
