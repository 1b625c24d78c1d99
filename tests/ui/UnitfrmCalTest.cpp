// The simple calculation window: its boxes after opening, the calculation written back in the fixed
// format, unassemblable and periodic inputs, and errors that leave every box as it was.
#include "ui/windows/UnitfrmCal.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "ui/app/UnitApplication.h"
#include "ui/app/UnitQtDialogs.h"
#include "ui/app/UnitQtText.h"
#include "ui/canvas/UnitLinkagePicture.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
using TSix = std::array<const char*, 6>;

struct CalWindow : ::testing::Test
{
    TScriptedDialogs Scripted;
    TfrmCal W;

    void SetUp() override { SetDialogs(&Scripted); }
    void TearDown() override { SetDialogs(nullptr); }

    std::array<QString, 12> Texts() const
    {
        std::array<QString, 12> T;
        for (size_t I = 0; I < 12; ++I)
            T[I] = W.Edits()[I]->text();
        return T;
    }
    void SetInputs(const TSix& Inputs)
    {
        for (size_t I = 0; I < 6; ++I)
            W.Edits()[I]->setText(QString::fromUtf8(Inputs[I]));
    }
    void Click() { QTest::mouseClick(W.Button1, Qt::LeftButton); }
};

// What the result boxes show for a solver given these inputs, computed here without the window.
std::array<std::string, 6> Solved(double L1, double L2, double L3, double L4, double Phi1, double Omega1)
{
    TclsVarnelCal Cal;
    Cal.FL1 = L1;
    Cal.FL2 = L2;
    Cal.FL3 = L3;
    Cal.FL4 = L4;
    Cal.FPhi1 = Phi1;
    Cal.FOmega1 = Omega1;
    Cal.Calculate();
    const double Values[6] = {Cal.FPhi2 * 180 / Pi, Cal.FPhi3 * 180 / Pi, Cal.FOmega2,
                              Cal.FOmega3,          Cal.FAlpha2,          Cal.FAlpha3};
    std::array<std::string, 6> Texts;
    for (size_t I = 0; I < 6; ++I)
        Texts[I] = FormatFloat("0.0000", Values[I]);
    return Texts;
}

// Which of our errors the handler raised.
std::string RaisedBy(TfrmCal& W)
{
    try
    {
        W.Button1Click();
    }
    catch (const EConvertError&)
    {
        return "EConvertError";
    }
    catch (const EZeroDivide&)
    {
        return "EZeroDivide";
    }
    catch (const EInvalidOp&)
    {
        return "EInvalidOp";
    }
    return "nothing";
}
} // namespace

TEST_F(CalWindow, OpensWithTheSolversStartingValues)
{
    EXPECT_EQ(W.windowTitle(), QStringLiteral("简单计算"));
    EXPECT_EQ(W.size(), QSize(430, 489));
    EXPECT_EQ(W.minimumSize(), W.maximumSize());
    EXPECT_EQ(W.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(W.font().pixelSize(), 14);
    const QRect Area = W.screen()->geometry();
    EXPECT_EQ(W.pos(), QPoint(Area.x() + (Area.width() - 430) / 2, Area.y() + (Area.height() - 489) / 2));
    EXPECT_EQ(W.GroupBox1->title(), QStringLiteral("已知参数"));
    EXPECT_EQ(W.GroupBox2->title(), QStringLiteral("计算结果"));
    EXPECT_EQ(W.Button1->text(), QStringLiteral("计 算"));

    const char* Labels[12] = {"L1   ", "L2   ", "L3  ", "L4  ", "φ1", "ω1  ",
                              "φ2 ",   "φ3",    "ω2 ",  "ω3 ",  "α2", "α3"};
    const char* Texts[12] = {"130", "260", "280", "400", "60", "20", "", "", "", "", "", ""};
    for (int I = 0; I < 12; ++I)
    {
        QLineEdit* Edit = W.Edits()[static_cast<size_t>(I)];
        EXPECT_EQ(Edit->objectName(), QStringLiteral("Edit%1").arg(I + 1));
        EXPECT_EQ(Edit->parentWidget(), I < 6 ? W.GroupBox1 : W.GroupBox2) << I;
        EXPECT_EQ(Edit->text(), QString::fromUtf8(Texts[I])) << I;
        const auto* Label = W.findChild<QLabel*>(QStringLiteral("Label%1").arg(I + 1));
        ASSERT_NE(Label, nullptr) << I;
        EXPECT_EQ(Label->text(), QString::fromUtf8(Labels[I])) << I;
        EXPECT_EQ(Label->buddy(), Edit) << I;
        // Side by side on one row.
        EXPECT_EQ(Label->geometry().center().y(), Edit->geometry().center().y()) << I;
        EXPECT_LT(Label->geometry().right(), Edit->geometry().left()) << I;
    }

    // Nothing is kept between openings: a second window starts from the same texts.
    W.Edit1->setText("99");
    W.Button1Click();
    TfrmCal Again;
    EXPECT_EQ(Again.Edit1->text(), QStringLiteral("130"));
    EXPECT_EQ(Again.Edit7->text(), QString());
}

TEST_F(CalWindow, PictureShowsTheLinkageItComputes)
{
    ASSERT_NE(W.Image1, nullptr);
    EXPECT_EQ(W.Image1->parentWidget(), W.Panel1);
    EXPECT_NE(W.Panel1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(W.Image1->geometry(), W.Panel1->contentsRect());
    const TLinkageLabels& L = W.Image1->FLabels;
    EXPECT_TRUE(L.Axes && L.Points && L.Omega);
    EXPECT_TRUE(L.L1 && L.L2 && L.L3 && L.L4);
    EXPECT_TRUE(L.Phi1 && L.Phi2 && L.Phi3);
    EXPECT_FALSE(L.Phi4); // the frame angle is not an input of this window

    // Something is drawn on the white ground.
    const QImage Picture = W.Image1->grab().toImage();
    int Dark = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Dark += qGray(Picture.pixel(X, Y)) < 100;
    EXPECT_GT(Dark, 500);
}

// The group boxes, the picture's frame and the button lie inside the window and clear of each other;
// the boxes and labels lie inside their group boxes.
TEST_F(CalWindow, ControlsFitWithoutOverlapping)
{
    const QRect Client = W.rect();
    const QWidget* Top[] = {W.GroupBox1, W.GroupBox2, W.Panel1, W.Button1, W.Label13};
    for (const QWidget* A : Top)
    {
        EXPECT_TRUE(Client.contains(A->geometry())) << A->objectName().toStdString();
        for (const QWidget* B : Top)
        {
            if (A == B)
                continue;
            EXPECT_FALSE(A->geometry().intersects(B->geometry()))
                << A->objectName().toStdString() << " " << B->objectName().toStdString();
        }
    }
    for (const QGroupBox* Group : {W.GroupBox1, W.GroupBox2})
        for (const QWidget* Child : Group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(Group->contentsRect().contains(Child->geometry()))
                << Child->objectName().toStdString();
}

TEST_F(CalWindow, DefaultsGiveTheFirstExampleWithFourDecimals)
{
    Click();
    const auto T = Texts();
    const char* Inputs[6] = {"130.0000", "260.0000", "280.0000", "400.0000", "60.0000", "20.0000"};
    for (size_t I = 0; I < 6; ++I)
        EXPECT_EQ(T[I], QString::fromUtf8(Inputs[I])) << I;
    const auto Expected = Solved(130, 260, 280, 400, 60, 20);
    for (size_t I = 0; I < 6; ++I)
        EXPECT_EQ(S(T[I + 6]), Expected[I]) << I;

    // φ2, φ3 in degrees; ω2, ω3, α2, α3 as the solver gives them.
    const double Near[6][2] = {{33.0, 0.05}, {115, 0.5}, {-8.25, 0.01}, {4.25, 0.01}, {107, 0.5}, {229, 0.5}};
    for (size_t I = 0; I < 6; ++I)
    {
        const QString Text = T[I + 6];
        EXPECT_NEAR(StrToFloat(S(Text)), Near[I][0], Near[I][1]) << I;
        EXPECT_EQ(Text.size() - Text.indexOf('.') - 1, 4) << S(Text);
    }
    EXPECT_TRUE(Scripted.FAsked.empty());
}

struct TCalCase
{
    const char* Name;
    TSix Typed;
    TSix Shown;      // the inputs as written back
    double Solve[6]; // the values a solver of our own is given for the expected results
    bool NoPosition; // the linkage cannot be assembled: six "-" and the line that says so
};

class CalInputs : public CalWindow, public ::testing::WithParamInterface<TCalCase>
{
};

TEST_P(CalInputs, WriteBackTheInputsAndTheResults)
{
    const TCalCase& C = GetParam();
    // Old texts in the result boxes: the calculation overwrites them.
    for (size_t I = 6; I < 12; ++I)
        W.Edits()[I]->setText("old");
    SetInputs(C.Typed);
    Click();
    const auto T = Texts();
    for (size_t I = 0; I < 6; ++I)
        EXPECT_EQ(T[I], QString::fromUtf8(C.Shown[I])) << I;
    const double* V = C.Solve;
    const auto Expected = Solved(V[0], V[1], V[2], V[3], V[4], V[5]);
    for (size_t I = 0; I < 6; ++I)
    {
        if (C.NoPosition)
            EXPECT_EQ(T[I + 6], QStringLiteral("-")) << I;
        else
            EXPECT_EQ(S(T[I + 6]), Expected[I]) << I;
    }
    EXPECT_EQ(W.Label13->isVisibleTo(&W), C.NoPosition);
    EXPECT_TRUE(Scripted.FAsked.empty()); // a linkage that cannot close is a result, not an error
}

// The line that says the linkage cannot be assembled goes with the next good calculation.
TEST_F(CalWindow, TheNoPositionLineGoesWithTheNextGoodCalculation)
{
    EXPECT_EQ(W.Label13->text(), QStringLiteral("该位置无法装配"));
    EXPECT_FALSE(W.Label13->isVisibleTo(&W));
    // On one row.
    EXPECT_LE(W.Label13->fontMetrics().horizontalAdvance(W.Label13->text()), W.Label13->width());
    SetInputs({"130", "10", "10", "400", "60", "20"});
    Click();
    EXPECT_TRUE(W.Label13->isVisibleTo(&W));
    EXPECT_EQ(W.Edit7->text(), QStringLiteral("-"));
    SetInputs({"130", "260", "280", "400", "60", "20"});
    Click();
    EXPECT_FALSE(W.Label13->isVisibleTo(&W));
    EXPECT_EQ(S(W.Edit7->text()), Solved(130, 260, 280, 400, 60, 20)[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cal, CalInputs,
    ::testing::Values(TCalCase{"AsOpened",
                               {"130", "260", "280", "400", "60", "20"},
                               {"130.0000", "260.0000", "280.0000", "400.0000", "60.0000", "20.0000"},
                               {130, 260, 280, 400, 60, 20},
                               false},
                      TCalCase{"CouplerAndRockerTooShort",
                               {"130", "10", "10", "400", "60", "20"},
                               {"130.0000", "10.0000", "10.0000", "400.0000", "60.0000", "20.0000"},
                               {130, 10, 10, 400, 60, 20},
                               true},
                      // A crank angle past a full turn is the same position, and is written back as typed.
                      TCalCase{"CrankAngleOfMoreThanATurn",
                               {"130", "260", "280", "400", "420", "20"},
                               {"130.0000", "260.0000", "280.0000", "400.0000", "420.0000", "20.0000"},
                               {130, 260, 280, 400, 60, 20},
                               false},
                      TCalCase{"OtherNumberForms",
                               {" 130 ", "2.6e2", "+280", "400.", "60.00004", "-20"},
                               {"130.0000", "260.0000", "280.0000", "400.0000", "60.0000", "-20.0000"},
                               {130, 260, 280, 400, 60.00004, -20},
                               false},
                      // The same linkage in a unit 1E68 times smaller: the same angles and speeds.
                      TCalCase{"TinyLengths",
                               {"1.3e-66", "2.6e-66", "2.8e-66", "4e-66", "60", "20"},
                               {"1.3000E-66", "2.6000E-66", "2.8000E-66", "4.0000E-66", "60.0000", "20.0000"},
                               {130, 260, 280, 400, 60, 20},
                               false},
                      // B = (0, -130), C = (312, 0), D = (400, 0): the rocker points back along the frame,
                      // where the half-angle tangent of C on the upper side has no finite value; a
                      // position all the same, φ3 = 180°.
                      TCalCase{"RockerBackAlongTheFrame",
                               {"130", "338", "88", "400", "270", "20"},
                               {"130.0000", "338.0000", "88.0000", "400.0000", "270.0000", "20.0000"},
                               {130, 338, 88, 400, 270, 20},
                               false}),
    [](const ::testing::TestParamInfo<TCalCase>& Info) { return std::string(Info.param.Name); });

// Results exactly as for φ1 = 60, though the crank angle differs by a turn.
TEST_F(CalWindow, CrankAngleOfMoreThanATurnGivesTheResultsOfItsAngleWithinTheTurn)
{
    Click();
    const auto At60 = Texts();
    W.Edit5->setText("420");
    Click();
    const auto At420 = Texts();
    for (size_t I = 6; I < 12; ++I)
        EXPECT_EQ(At420[I], At60[I]) << I;
}

// The inputs take digits and the point; φ1 and ω1 also a leading minus. The results are read-only.
TEST_F(CalWindow, InputBoxesTakeNumbersAndResultsAreReadOnly)
{
    for (size_t I = 0; I < 6; ++I)
    {
        QLineEdit* Edit = W.Edits()[I];
        const bool Signed = I >= 4;
        Edit->clear();
        Scripted.FBeeps = 0;
        QTest::keyClicks(Edit, QStringLiteral("-1a-2x.5 "));
        EXPECT_EQ(Edit->text(), Signed ? QStringLiteral("-12.5") : QStringLiteral("12.5")) << I;
        EXPECT_EQ(Scripted.FBeeps, Signed ? 4 : 5) << I;
        EXPECT_FALSE(Edit->isReadOnly()) << I;
    }
    for (size_t I = 6; I < 12; ++I)
        EXPECT_TRUE(W.Edits()[I]->isReadOnly()) << I;

    // Enter in an input calculates, without a beep.
    Scripted.FBeeps = 0;
    SetInputs({"130", "260", "280", "400", "60", "20"});
    QTest::keyClick(W.Edit3, Qt::Key_Return);
    EXPECT_EQ(W.Edit3->text(), QStringLiteral("280.0000"));
    EXPECT_EQ(S(W.Edit7->text()), Solved(130, 260, 280, 400, 60, 20)[0]);
    EXPECT_EQ(Scripted.FBeeps, 0);
}

struct TCalError
{
    const char* Name;
    TSix Typed;
    int Box; // the box named and focused, 1 to 6
    const char* Message;
};

class CalErrors : public CalWindow, public ::testing::WithParamInterface<TCalError>
{
};

// A box without a fitting number ends the calculation before anything is written: the message names the
// box and says what to type, the box takes the focus, the inputs keep their unformatted texts and the
// result boxes what they held.
TEST_P(CalErrors, NameTheBoxAndEveryBoxKeepsItsText)
{
    const TCalError& C = GetParam();
    W.show();
    for (size_t I = 6; I < 12; ++I)
        W.Edits()[I]->setText(QStringLiteral("r%1").arg(I + 1));
    SetInputs(C.Typed);
    const auto Before = Texts();

    EXPECT_EQ(RaisedBy(W), "nothing");
    EXPECT_EQ(Texts(), Before);
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, C.Message);
    EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
    EXPECT_EQ(Scripted.FAsked[0].Icon, miInformation);
    if (C.Box > 0)
    {
        EXPECT_EQ(W.focusWidget(), W.Edits()[static_cast<size_t>(C.Box - 1)]);
    }
    EXPECT_FALSE(W.Label13->isVisibleTo(&W));
}

const std::string Huge = "9" + std::string(307, '0'); // 9E307 degrees: no finite value in radians

INSTANTIATE_TEST_SUITE_P(
    Cal, CalErrors,
    ::testing::Values(
        TCalError{"LonePointInL1",
                  {".", "260", "280", "400", "60", "20"},
                  1,
                  "“L1”中的“.”不是一个有效的数，请重新输入。"},
        TCalError{"LettersInL4",
                  {"130", "260", "280", "abc", "60", "20"},
                  4,
                  "“L4”中的“abc”不是一个有效的数，请重新输入。"},
        TCalError{"TwoPointsInL2",
                  {"130", "1.2.3", "280", "400", "60", "20"},
                  2,
                  "“L2”中的“1.2.3”不是一个有效的数，请重新输入。"},
        TCalError{"LoneMinusInPhi1",
                  {"130", "260", "280", "400", "-", "20"},
                  5,
                  "“φ1”中的“-”不是一个有效的数，请重新输入。"},
        TCalError{"EmptyOmega1", {"130", "260", "280", "400", "60", ""}, 6, "“ω1”不能为空，请输入一个数。"},
        TCalError{"CommaInPhi1",
                  {"130", "260", "280", "400", "60,5", "20"},
                  5,
                  "“φ1”中的“60,5”不是一个有效的数，请重新输入。"},
        // L3 = 0 would leave the solver 0/0: no length is asked for before it is tried.
        TCalError{
            "RockerOfNoLength", {"130", "260", "0", "400", "60", "20"}, 3, "“L3”必须大于0，请重新输入。"},
        TCalError{
            "NegativeFrame", {"130", "260", "280", "-400", "60", "20"}, 4, "“L4”必须大于0，请重新输入。"},
        TCalError{
            "FirstOfTwoIsNamed", {"0", "260", "280", "400", "", "20"}, 1, "“L1”必须大于0，请重新输入。"},
        TCalError{"CrankAngleBeyondRadians",
                  {"130", "260", "280", "400", Huge.c_str(), "20"},
                  5,
                  "“φ1”的数值太大，请输入一个较小的数。"},
        // Every input fits alone, but the speed is so large that the accelerations overflow.
        TCalError{"SpeedTooLargeToSolve",
                  {"130", "260", "280", "400", "60",
                   "1"
                   "000000000000000000000000000000"
                   "00000000000000000000000000000000"
                   "00000000000000000000000000000000"
                   "00000000000000000000000000000000"
                   "00000000000000000000000000000000"},
                  0,
                  "输入的数值太大，无法计算，请输入较小的长度或角速度。"},
        // Lengths spanning more than the solver honours: refused by name, not as numbers too large.
        TCalError{"LengthsSpanningTooFar",
                  {"1e-10", "260", "280", "400", "60", "20"},
                  0,
                  "各杆长度相差过于悬殊：最长杆超过最短杆的 10¹² 倍，无法计算，请改变杆长。"}),
    [](const ::testing::TestParamInfo<TCalError>& Info) { return std::string(Info.param.Name); });
