// The motion-curve window offscreen: its opening, clicks on the plot, the φ1 entry with its key filter and
// "计算", the choice of curves, positions the linkage cannot take, and the hand-over with the main window.
#include "ui/windows/UnitfrmCurve.h"
#include "WindowFixture.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "model/UnitclsAnalyse.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "platform/UnitRecordingCanvas.h"
#include "ui/canvas/UnitImageWidget.h"
#include "ui/app/UnitQtDialogs.h"
#include "ui/app/UnitQtText.h"
#include "ui/windows/UnitfrmMain.h"
#include "ui/windows/UnitfrmProperty.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
struct CurveWindow : ::testing::Test
{
    TWindowTestMechanism Mechanism;
    TScriptedDialogs& Scripted = Mechanism.Scripted;
    TRecordingImage& MainCanvas = Mechanism.Image;
    TclsAnalyse& M = Mechanism.M;
    std::unique_ptr<TfrmCurve> W;

    void TearDown() override { W.reset(); }

    // Opens the window as the main window does, without the modal loop.
    void Open()
    {
        W = std::make_unique<TfrmCurve>();
        W->SetAnalyse(&M);
        W->show();
        QCoreApplication::processEvents();
    }

    std::string Value(int Row) const { return W->FGrid.Cells(1, Row); }
    std::vector<std::string> Readout() const
    {
        std::vector<std::string> Cells;
        for (int Row = 0; Row < 8; ++Row)
            for (int Col = 0; Col < 2; ++Col)
                Cells.push_back(W->FGrid.Cells(Col, Row));
        return Cells;
    }
    std::string EditText() const { return W->Edit1->text().toStdString(); }

    // The columns of the dotted cursor line: dark pixels in the top rows, above the plot's label and
    // the value axis, where nothing else is drawn.
    std::set<int> CursorColumns()
    {
        const QImage& Plot = W->Image1->Bitmap();
        std::set<int> Columns;
        for (int X = 0; X < Plot.width(); ++X)
            for (int Y = 0; Y <= 4; ++Y)
                if (qGray(Plot.pixel(X, Y)) < 128)
                    Columns.insert(X);
        return Columns;
    }

    void ClickPlot(int X, Qt::MouseButton Button = Qt::LeftButton)
    {
        QTest::mouseClick(W->Image1, Button, Qt::NoModifier, QPoint(X, 200));
    }
    // The plot's column of a crank angle, as the window draws the cursor there.
    int ColumnOf(double Phi1) const { return Round(M.CurveX(Phi1)); }

    void Calculate(const QString& Text)
    {
        W->Edit1->setText(Text);
        QTest::mouseClick(W->Button1, Qt::LeftButton);
    }

    // The solver on the default linkage (L1 130, L2 260, L3 280, L4 400, φ4 0, ω1 20, side 0).
    static std::vector<std::string> DefaultValuesAt(double Phi1)
    {
        TclsVarnelCal Cal;
        Cal.FPhi1 = Phi1;
        Cal.Calculate();
        return {FormatFloat("0.0000", Cal.FPhi2 * 180 / Pi), FormatFloat("0.0000", Cal.FPhi3 * 180 / Pi),
                FormatFloat("0.0000", Cal.FOmega2),          FormatFloat("0.0000", Cal.FOmega3),
                FormatFloat("0.0000", Cal.FAlpha2),          FormatFloat("0.0000", Cal.FAlpha3)};
    }
    std::vector<std::string> ValueRows() const
    {
        std::vector<std::string> Rows;
        for (int Row = 2; Row <= 7; ++Row)
            Rows.push_back(Value(Row));
        return Rows;
    }
};
} // namespace

TEST_F(CurveWindow, LayoutOfTheWindow)
{
    Open();
    // The name of the main window's command that opens it.
    EXPECT_EQ(W->windowTitle(), QStringLiteral("运动图线"));
    EXPECT_EQ(W->size(), QSize(917, 502));
    EXPECT_EQ(W->Panel2->geometry(), QRect(0, 0, 645, 502));
    EXPECT_EQ(W->Panel6->height(), 205);
    EXPECT_EQ(W->RadioGroup1->title(), QStringLiteral("显示设置"));
    EXPECT_EQ(W->RadioGroup1->width(), 70);

    struct TButton
    {
        QRadioButton* Button;
        const char* Caption;
        QColor Color;
        int Y;
    };
    const QColor Text = W->palette().color(QPalette::WindowText);
    const TButton Buttons[] = {
        {W->RadioButton1, "全部", Text, 24},
        {W->RadioButton2, "φ2", Text, 50},
        {W->RadioButton3, "φ3", QColor(255, 0, 0), 78},
        {W->RadioButton4, "ω2", QColor(0, 128, 0), 104},
        {W->RadioButton5, "ω3", QColor(0, 0, 255), 128},
        {W->RadioButton6, "α2", QColor(0, 255, 255), 152},
        {W->RadioButton7, "α3", QColor(255, 0, 255), 176},
    };
    for (const TButton& B : Buttons)
    {
        EXPECT_EQ(B.Button->text(), QString::fromUtf8(B.Caption));
        EXPECT_EQ(B.Button->palette().color(QPalette::WindowText), B.Color) << B.Caption;
        EXPECT_EQ(B.Button->pos(), QPoint(10, B.Y)) << B.Caption;
        EXPECT_EQ(B.Button->parentWidget(), W->Panel6) << B.Caption;
        EXPECT_TRUE(B.Button->autoExclusive());
    }

    EXPECT_EQ(W->FGrid.ColCount(), 2);
    EXPECT_EQ(W->FGrid.RowCount(), 8);
    EXPECT_EQ(W->StringGrid1->FColWidths, std::vector<int>({93, 93}));
    // Each value with its unit: the angles in degrees here.
    const char* const Names[8] = {"参数",       "φ1 (°)",     "φ2 (°)",      "φ3 (°)",
                                  "ω2 (rad/s)", "ω3 (rad/s)", "α2 (rad/s²)", "α3 (rad/s²)"};
    for (int Row = 0; Row < 8; ++Row)
        EXPECT_EQ(W->FGrid.Cells(0, Row), Names[Row]);
    EXPECT_EQ(W->FGrid.Cells(1, 0), "值");

    EXPECT_EQ(W->Label1->text(), QStringLiteral("φ1： "));
    EXPECT_EQ(W->Edit1->geometry(), QRect(48, 20, 125, 22));
    EXPECT_EQ(W->Button1->text(), QStringLiteral("计算"));
    EXPECT_EQ(W->Button1->size(), QSize(61, 25));
    EXPECT_FALSE(W->Button1->autoDefault());
}

TEST_F(CurveWindow, OpensWithAllCurvesAndTheCursorAndTheReadoutAt180)
{
    Open();
    EXPECT_EQ(M.FImage, W->Image1);
    for (const TclsPole& Link : M.PP)
        EXPECT_EQ(Link.FImage, W->Image1);
    EXPECT_EQ(M.FCurveFrom, 0);
    EXPECT_EQ(M.FCurveTo, 360);
    EXPECT_TRUE(W->RadioButton1->isChecked());
    EXPECT_EQ(W->FCurveKind, 1);
    EXPECT_EQ(EditText(), "180");
    EXPECT_EQ(W->FCursorPhi1, 180);
    EXPECT_EQ(CursorColumns(), std::set<int>({ColumnOf(180)}));
    EXPECT_EQ(Value(1), "180.0000");
    EXPECT_EQ(ValueRows(), DefaultValuesAt(180));
    // The crank lies along the frame: the coupler and the rocker turn alike.
    EXPECT_EQ(Value(4), Value(5));
    const TRect None = W->FGrid.Selection();
    EXPECT_EQ(std::vector<int>({None.Left, None.Top, None.Right, None.Bottom}), std::vector<int>(4, -1));
    EXPECT_TRUE(Scripted.FAsked.empty());
}

// The sweep spans the plot: 0° at the value axis, 360° 80 pixels short of the right edge, where the
// crank-angle axis still runs to its arrow.
TEST_F(CurveWindow, TheCurvesSpanThePlotsWidth)
{
    Open();
    const int Width = W->Image1->Width();
    EXPECT_EQ(ColumnOf(0), 70);
    EXPECT_EQ(ColumnOf(360), Width - 80);
    ASSERT_EQ(M.FCurveData.size(), 361u);
    EXPECT_EQ(Round(M.FCurveData.back().Phi1), Width - 80);
    // Curves are drawn in the right third of the plot, where one pixel a degree left it blank.
    const QImage& Plot = W->Image1->Bitmap();
    int Coloured = 0;
    for (int X = 70 + 361; X < Width - 80; ++X)
        for (int Y = 0; Y < Plot.height(); ++Y)
        {
            const QColor C = Plot.pixelColor(X, Y);
            Coloured += C.saturation() > 100;
        }
    EXPECT_GT(Coloured, 100);
}

TEST_F(CurveWindow, AClickOnThePlotSolvesAtItsColumn)
{
    Open();
    struct TCase
    {
        double Phi1; // the column clicked is this angle's,
        int Offset;  // moved by so many pixels
        Qt::MouseButton Button;
        const char* Edit;
        const char* Row1;
        double Shown;
    };
    const TCase Cases[] = {
        {0, 0, Qt::LeftButton, "0", "0.0000", 0},
        {60, 0, Qt::RightButton, "60", "60.0000", 60},
        {360, 0, Qt::MiddleButton, "360", "360.0000", 360},
        // Left of the value axis and right of the last angle, the cursor keeps to the sweep's ends.
        {0, -60, Qt::LeftButton, "0", "0.0000", 0},
        {360, 40, Qt::LeftButton, "360", "360.0000", 360},
    };
    for (const TCase& C : Cases)
    {
        const int X = ColumnOf(C.Phi1) + C.Offset;
        ClickPlot(X, C.Button);
        EXPECT_EQ(EditText(), C.Edit) << X;
        EXPECT_EQ(Value(1), C.Row1) << X;
        EXPECT_EQ(ValueRows(), DefaultValuesAt(C.Shown)) << X;
        EXPECT_EQ(CursorColumns(), std::set<int>({ColumnOf(C.Shown)})) << X;
    }
    // Columns fall between whole degrees: a click takes the nearest one.
    ClickPlot(ColumnOf(90) + 1);
    EXPECT_EQ(EditText(), FloatToStr(Round(M.CurveAngleAt(ColumnOf(90) + 1))));
    EXPECT_EQ(W->FCursorPhi1, Round(M.CurveAngleAt(ColumnOf(90) + 1)));
}

TEST_F(CurveWindow, DraggingTheCursorFollowsTheMouse)
{
    Open();
    QTest::mousePress(W->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(ColumnOf(30), 100));
    for (double Phi1 : {40.0, 120.0, 300.0})
    {
        QMouseEvent Move(QEvent::MouseMove, QPointF(ColumnOf(Phi1), 150), QPointF(ColumnOf(Phi1), 150),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(W->Image1, &Move);
        EXPECT_EQ(W->FCursorPhi1, Phi1);
        EXPECT_EQ(EditText(), FloatToStr(Phi1));
        EXPECT_EQ(ValueRows(), DefaultValuesAt(Phi1)) << Phi1;
        EXPECT_EQ(CursorColumns(), std::set<int>({ColumnOf(Phi1)})) << Phi1;
    }
    QTest::mouseRelease(W->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(ColumnOf(300), 150));
    // Without a button held, a move only passes over the plot.
    QMouseEvent Hover(QEvent::MouseMove, QPointF(ColumnOf(200), 150), QPointF(ColumnOf(200), 150),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(W->Image1, &Hover);
    EXPECT_EQ(EditText(), "300");
    EXPECT_EQ(CursorColumns(), std::set<int>({ColumnOf(300)}));
}

TEST_F(CurveWindow, ReadoutAt60ShowsTheSolversPosition)
{
    Open();
    ClickPlot(ColumnOf(60));
    ASSERT_EQ(Value(1), "60.0000");
    const double Expected[6] = {33.0, 115, -8.25, 4.25, 107, 229};
    const double Tolerance[6] = {0.05, 0.5, 0.005, 0.005, 0.5, 0.5};
    for (int I = 0; I < 6; ++I)
        EXPECT_NEAR(StrToFloat(Value(I + 2)), Expected[I], Tolerance[I]) << "row " << I + 2;
    EXPECT_NE(Value(4), Value(5));
}

TEST_F(CurveWindow, CalculatePutsTheCursorAtTheTypedAngle)
{
    Open();
    struct TCase
    {
        const char* Text;
        bool ByEnter;
        const char* Row1;
    };
    // Beyond the sweep's end, the angle is solved as typed.
    const TCase Cases[] = {
        {"90.6", false, "90.6000"}, {"90.5", false, "90.5000"}, {"45", true, "45.0000"},
        {"-30", false, "-30.0000"}, {"400", false, "400.0000"},
    };
    for (const TCase& C : Cases)
    {
        if (C.ByEnter)
        {
            W->Edit1->setText(C.Text);
            QTest::keyClick(W->Edit1, Qt::Key_Return);
        }
        else
            Calculate(C.Text);
        EXPECT_EQ(Value(1), C.Row1) << C.Text;
        EXPECT_EQ(ValueRows(), DefaultValuesAt(StrToFloat(C.Text))) << C.Text;
        const int Column = ColumnOf(StrToFloat(C.Text));
        EXPECT_EQ(CursorColumns(),
                  Column >= 0 && Column < W->Image1->Width() ? std::set<int>({Column}) : std::set<int>())
            << C.Text;
        EXPECT_EQ(EditText(), C.Text);
    }
    EXPECT_EQ(Scripted.FBeeps, 0);
    EXPECT_TRUE(Scripted.FAsked.empty());
}

TEST_F(CurveWindow, AnAngleBeyondTheIntRangeLeavesTheCursorOffThePlot)
{
    Open();
    // 2^32 + 100 would wrap to column 170 in 32 bits; the others overflow an int sum.
    for (const char* Text : {"2147483600", "4294967396", "99999999999"})
    {
        Calculate(Text);
        EXPECT_TRUE(Scripted.FAsked.empty()) << Text;
        EXPECT_EQ(Value(1), std::string(Text) + ".0000");
        EXPECT_EQ(ValueRows(), DefaultValuesAt(StrToFloat(Text))) << Text;
        EXPECT_TRUE(CursorColumns().empty()) << Text;
    }
}

TEST_F(CurveWindow, ChangingTheCurvesKeepsTheCursorsAngle)
{
    Open();
    QRadioButton* const Buttons[7] = {W->RadioButton1, W->RadioButton2, W->RadioButton3, W->RadioButton4,
                                      W->RadioButton5, W->RadioButton6, W->RadioButton7};
    for (int Kind : {3, 1, 7, 2, 4, 5, 6})
    {
        ClickPlot(ColumnOf(30));
        ASSERT_EQ(EditText(), "30");
        QTest::mouseClick(Buttons[Kind - 1], Qt::LeftButton);
        EXPECT_TRUE(Buttons[Kind - 1]->isChecked());
        EXPECT_EQ(W->FCurveKind, Kind);
        EXPECT_EQ(EditText(), "30") << Kind;
        EXPECT_EQ(Value(1), "30.0000") << Kind;
        EXPECT_EQ(ValueRows(), DefaultValuesAt(30)) << Kind;
        EXPECT_EQ(CursorColumns(), std::set<int>({ColumnOf(30)})) << Kind;
        // The plot keeps the choice: a click redraws the same curves.
        ClickPlot(ColumnOf(90));
        EXPECT_EQ(W->FCurveKind, Kind);
    }
    // A typed angle, calculated, is kept too; one typed and not calculated is not the cursor's.
    Calculate("12.5");
    W->Edit1->setText("77");
    QTest::mouseClick(Buttons[2], Qt::LeftButton);
    EXPECT_EQ(EditText(), "12.5");
    EXPECT_EQ(Value(1), "12.5000");
}

TEST_F(CurveWindow, AnAngleTheLinkageCannotTakeShowsDashes)
{
    // A crank of 250 with the frame of 400 reaches 650 from D at 180°, beyond coupler and rocker together.
    M.PP[0].FLinkScale = 2.5;
    Open();
    // It opens at the whole degree nearest 180° where the linkage closes, not on dashes.
    TclsVarnelCal Cal = M.GeometryCal();
    auto Closes = [&](double Phi1)
    {
        Cal.FPhi1 = Phi1;
        Cal.Calculate();
        return !Cal.NoPosition();
    };
    ASSERT_FALSE(Closes(180));
    const double Opened = W->FCursorPhi1;
    EXPECT_TRUE(Closes(Opened));
    for (double Phi1 = 180 - std::abs(Opened - 180) + 1; Phi1 < 180 + std::abs(Opened - 180); ++Phi1)
        EXPECT_FALSE(Closes(Phi1)) << Phi1;
    EXPECT_EQ(EditText(), FloatToStr(Opened));
    for (const std::string& Row : ValueRows())
        EXPECT_NE(Row, "-");
    EXPECT_EQ(CursorColumns(), std::set<int>({ColumnOf(Opened)}));

    Calculate("179.5");
    EXPECT_EQ(Value(1), "179.5000");
    EXPECT_EQ(ValueRows(), std::vector<std::string>(6, "-"));
    EXPECT_EQ(CursorColumns(), std::set<int>({ColumnOf(179.5)}));
    EXPECT_TRUE(Scripted.FAsked.empty());
}

TEST_F(CurveWindow, OnlyDigitsPointAndBackspaceReachTheAngleBox)
{
    Open();
    struct TCase
    {
        const char* Name;
        Qt::Key Key;
        const char* After; // typed at the end of "12.5"
        int Beeps;
    };
    const TCase Cases[] = {
        {"digit 0", Qt::Key_0, "12.50", 0},   {"digit 9", Qt::Key_9, "12.59", 0},
        {"point", Qt::Key_Period, "12.5", 1}, {"backspace", Qt::Key_Backspace, "12.", 0},
        {"letter", Qt::Key_A, "12.5", 1},     {"minus after digits", Qt::Key_Minus, "12.5", 1},
        {"plus", Qt::Key_Plus, "12.5", 1},    {"e", Qt::Key_E, "12.5", 1},
        {"space", Qt::Key_Space, "12.5", 1},  {"comma", Qt::Key_Comma, "12.5", 1},
    };
    for (const TCase& C : Cases)
    {
        Scripted.FBeeps = 0;
        W->Edit1->setText("12.5");
        W->Edit1->end(false);
        QTest::keyClick(W->Edit1, C.Key);
        EXPECT_EQ(EditText(), C.After) << C.Name;
        EXPECT_EQ(Scripted.FBeeps, C.Beeps) << C.Name;
    }
    // A negative angle: one minus sign at the start.
    Scripted.FBeeps = 0;
    W->Edit1->setText("30");
    W->Edit1->home(false);
    QTest::keyClick(W->Edit1, Qt::Key_Minus);
    QTest::keyClick(W->Edit1, Qt::Key_Minus);
    EXPECT_EQ(EditText(), "-30");
    EXPECT_EQ(Scripted.FBeeps, 1);
    // Nothing typed calculates.
    EXPECT_EQ(Value(1), "180.0000");
}

TEST_F(CurveWindow, EnterCalculatesAndPassesTheKeyOn)
{
    Open();
    W->Edit1->setText("30");
    QChar Key('\r');
    W->Edit1KeyPress(Key);
    EXPECT_EQ(Key, QChar('\r'));
    EXPECT_EQ(Value(1), "30.0000");
    EXPECT_EQ(CursorColumns(), std::set<int>({ColumnOf(30)}));
    EXPECT_EQ(Scripted.FBeeps, 0);
}

// A text that is no number is named in a message that says what to type; the box takes the focus and
// plot, readout and cursor stay as they were.
TEST_F(CurveWindow, ATextThatIsNoNumberChangesNothing)
{
    Open();
    ClickPlot(ColumnOf(60));
    const std::vector<std::string> Before = Readout();
    const QImage Plot = W->Image1->Bitmap().copy();
    struct TCase
    {
        std::string Text;
        std::string Message;
    };
    const TCase Cases[] = {
        {"", "“φ1”不能为空，请输入一个数。"},
        {".", "“φ1”中的“.”不是一个有效的数，请重新输入。"},
        {"-", "“φ1”中的“-”不是一个有效的数，请重新输入。"},
        {"1.2.3", "“φ1”中的“1.2.3”不是一个有效的数，请重新输入。"},
        {"9" + std::string(307, '0'), "“φ1”的数值太大，请输入一个较小的数。"},
    };
    for (const TCase& C : Cases)
    {
        Scripted.FAsked.clear();
        W->Edit1->setText(Q(C.Text));
        W->Button1->setFocus();
        EXPECT_NO_THROW(W->Button1Click());
        ASSERT_EQ(Scripted.FAsked.size(), 1u) << C.Text;
        EXPECT_EQ(Scripted.FAsked[0].Text, C.Message);
        EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
        EXPECT_EQ(W->focusWidget(), W->Edit1) << C.Text;
        EXPECT_EQ(Readout(), Before) << C.Text;
        EXPECT_TRUE(W->Image1->Bitmap() == Plot) << C.Text;
        EXPECT_EQ(EditText(), C.Text);
    }

    // Entered with the Enter key, the same.
    Scripted.FAsked.clear();
    W->Edit1->setText(".");
    QChar Enter('\r');
    EXPECT_NO_THROW(W->Edit1KeyPress(Enter));
    EXPECT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Readout(), Before);
    EXPECT_EQ(CursorColumns(), std::set<int>({ColumnOf(60)}));
}

TEST_F(CurveWindow, LeavingTheReadoutClearsItsSelection)
{
    Open();
    const QRect Cell = W->StringGrid1->CellRect(1, 3);
    QTest::mouseClick(W->StringGrid1, Qt::LeftButton, Qt::NoModifier,
                      Cell.center() + QPoint(TStringGridView::BorderWidth, TStringGridView::BorderWidth));
    ASSERT_EQ(W->FGrid.Selection().Top, 3);

    // Another window taking the focus is no exit from the grid.
    QFocusEvent Away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(W->StringGrid1, &Away);
    EXPECT_EQ(W->FGrid.Selection().Top, 3);

    QFocusEvent Out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(W->StringGrid1, &Out);
    EXPECT_EQ(W->FGrid.Selection().Left, -1);
    EXPECT_EQ(W->FGrid.Selection().Top, -1);
}

TEST_F(CurveWindow, ReadoutTextsAreCentredInTheirCells)
{
    Open();
    // One cell painted alone on white: the ink is as far from the left edge as from the right.
    const QRect Rect(0, 0, 93, 24);
    for (int Row : {0, 1, 4})
    {
        QImage Cell(Rect.size(), QImage::Format_RGB32);
        Cell.fill(Qt::white);
        QPainter P(&Cell);
        P.setBrush(Qt::white);
        P.setPen(Qt::black);
        W->StringGrid1DrawCell(P, 1, Row, Rect);
        P.end();
        int Left = Rect.width(), Right = -1;
        for (int X = 0; X < Cell.width(); ++X)
            for (int Y = 0; Y < Cell.height(); ++Y)
                if (qGray(Cell.pixel(X, Y)) < 160)
                {
                    Left = std::min(Left, X);
                    Right = std::max(Right, X);
                }
        ASSERT_GE(Right, Left) << Row;
        EXPECT_LE(std::abs(Left - (Rect.width() - 1 - Right)), 3) << Row << ": " << Left << ".." << Right;
    }
}

TEST_F(CurveWindow, WithoutAMechanismTheWindowRaisesAnError)
{
    W = std::make_unique<TfrmCurve>();
    W->SetAnalyse(nullptr);
    EXPECT_THROW(W->FormShow(), EVarnelError);
    W->Edit1->setText("10");
    EXPECT_THROW(W->Button1Click(), EVarnelError);
}

namespace
{
struct CurveHandOver : TMainWindowFixture
{
    // Where the curve window did not open, nothing would close and the command would wait for ever: this
    // closes whatever dialog is up.
    static void RejectOpenDialogs()
    {
        for (QWidget* Top : QApplication::topLevelWidgets())
            if (auto* Dialog = dynamic_cast<QDialog*>(Top); Dialog && Dialog->isVisible())
                Dialog->reject();
    }

    // The curve window the command has open: the modal widget, or failing that the visible one.
    static TfrmCurve* OpenCurveWindow()
    {
        if (auto* Modal = dynamic_cast<TfrmCurve*>(QApplication::activeModalWidget()))
            return Modal;
        for (QWidget* Top : QApplication::topLevelWidgets())
            if (auto* Curve = dynamic_cast<TfrmCurve*>(Top); Curve && Curve->isVisible())
                return Curve;
        return nullptr;
    }

    // Runs Check on the curve window once the command has opened it (Seen tells that it did), then
    // closes it; where no curve window opened, whatever dialog is up is closed instead.
    static void WhenTheCurveWindowOpens(bool& Seen, std::function<void(TfrmCurve&)> Check)
    {
        QTimer::singleShot(0,
                           [&Seen, Check]
                           {
                               TfrmCurve* Curve = OpenCurveWindow();
                               if (!Curve)
                                   return RejectOpenDialogs();
                               Seen = true;
                               Check(*Curve);
                               Curve->close();
                           });
    }
};
} // namespace

TEST_F(CurveHandOver, TheMainWindowGetsItsCanvasAndCrankAngleBack)
{
    TclsAnalyse& M = *Main->FAnalyse;
    Main->ToolButton26Click(); // running
    ASSERT_TRUE(Main->Timer1->isActive());
    M.FCal.FPhi1 = 37.25;

    bool Seen = false;
    TImage* DrawnOn = nullptr;
    std::string Edit;
    WhenTheCurveWindowOpens(Seen,
                            [&](TfrmCurve& Curve)
                            {
                                DrawnOn = M.FImage == Curve.Image1 ? M.FImage : nullptr;
                                Edit = Curve.Edit1->text().toStdString();
                                EXPECT_FALSE(Main->Timer1->isActive());
                                EXPECT_FALSE(M.FRunning);
                                EXPECT_EQ(M.FCal.FPhi1, 180);
                            });
    Main->ToolButton16Click();

    ASSERT_TRUE(Seen);
    EXPECT_NE(DrawnOn, nullptr);
    EXPECT_EQ(Edit, "180");
    EXPECT_EQ(M.FCal.FPhi1, 37.25);
    EXPECT_EQ(M.FImage, Main->Image1);
    for (const TclsPole& Link : M.PP)
        EXPECT_EQ(Link.FImage, Main->Image1);
    EXPECT_FALSE(Main->Timer1->isActive());
    EXPECT_TRUE(Scripted.FAsked.empty());
}

// Resizing the main window while the curve window is open leaves the curves alone; the main canvas is
// redrawn, at its new size, when the mechanism comes back.
TEST_F(CurveHandOver, AResizeMeanwhileRedrawsTheMainCanvasOnlyAfterwards)
{
    TclsAnalyse& M = *Main->FAnalyse;
    const double CrankX = M.PP[0].GetX0();
    bool Seen = false;
    WhenTheCurveWindowOpens(Seen,
                            [&](TfrmCurve& Curve)
                            {
                                const QImage Plot = Curve.Image1->Bitmap().copy();
                                Main->resize(900, 640);
                                QCoreApplication::processEvents();
                                EXPECT_EQ(Curve.Image1->Bitmap(), Plot);
                                EXPECT_EQ(M.FImage, Curve.Image1);
                            });
    Main->ToolButton16Click();

    ASSERT_TRUE(Seen);
    EXPECT_FALSE(Main->FResizedWhileLent);
    EXPECT_EQ(M.FImage, Main->Image1);
    // Redrawn at the new size: the mechanism's centre follows the canvas, the linkage stays as it was.
    EXPECT_EQ(Main->FCenterX, Main->Image1->Width() / 2.0);
    EXPECT_EQ(M.PP[0].GetX0(), CrankX);
    const QImage& Canvas = Main->Image1->Bitmap();
    EXPECT_EQ(Canvas.deviceIndependentSize().toSize(), QSize(Main->Image1->Width(), Main->Image1->Height()));
    // The grid is drawn over the whole canvas, so its last row is not blank.
    bool Drawn = false;
    for (int X = 0; X < Canvas.width() && !Drawn; ++X)
        Drawn = Canvas.pixel(X, Canvas.height() - 1) != Canvas.pixel(0, 0);
    EXPECT_TRUE(Drawn);
}
