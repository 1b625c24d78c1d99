// The simple calculation window: the two groups of boxes, the "计 算" button and the picture of the
// linkage it computes.
#include "ui/windows/UnitfrmCal.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitDialogs.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "ui/app/UnitQtText.h"
#include "ui/canvas/UnitLinkagePicture.h"
#include "ui/windows/UnitBoxNumbers.h"
#include "ui/windows/UnitForms.h"
#include "ui/windows/UnitNumberKeys.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <tuple>

namespace
{
constexpr int FormWidth = 430;
constexpr int FormHeight = 489;

// Both group boxes share one layout: six rows of a label and a box.
constexpr int GroupTop = 8;
constexpr int GroupWidth = 203;
constexpr int GroupHeight = 210;
constexpr int RowTop = 28;
constexpr int RowStep = 29;
constexpr int LabelLeft = 18;
constexpr int EditLeft = 56;
constexpr int EditWidth = 128;
constexpr int EditHeight = 22;

struct TRow
{
    const char* Label;
    const char* Text; // after creation: the solver's own starting values
    const char* Name; // the quantity, as a message names it
    TBoxRule Rule;    // what an input may hold
};

// The labels keep their trailing blanks, which only pad them. The lengths are positive; the crank angle
// and speed may be negative (a negative ω1 turns the crank clockwise).
constexpr TRow KnownRows[6] = {
    {"L1   ", "130", "L1", TBoxRule::Positive}, {"L2   ", "260", "L2", TBoxRule::Positive},
    {"L3  ", "280", "L3", TBoxRule::Positive},  {"L4  ", "400", "L4", TBoxRule::Positive},
    {"φ1", "60", "φ1", TBoxRule::Any},          {"ω1  ", "20", "ω1", TBoxRule::Any}};
constexpr TRow ResultRows[6] = {{"φ2 ", "", "", TBoxRule::Any}, {"φ3", "", "", TBoxRule::Any},
                                {"ω2 ", "", "", TBoxRule::Any}, {"ω3 ", "", "", TBoxRule::Any},
                                {"α2", "", "", TBoxRule::Any},  {"α3", "", "", TBoxRule::Any}};

// The group box GroupBox<Index> at Left with its rows; Number is the index of the first box and label
// (Edit1 or Edit7). Returns the boxes.
std::array<QLineEdit*, 6> MakeGroup(QWidget* Parent, const char* Title, int Index, int Left,
                                    const TRow (&Rows)[6], int Number, QGroupBox*& Group)
{
    Group = new QGroupBox(QString::fromUtf8(Title), Parent);
    Group->setObjectName(QStringLiteral("GroupBox%1").arg(Index));
    Group->setGeometry(Left, GroupTop, GroupWidth, GroupHeight);
    std::array<QLineEdit*, 6> Boxes{};
    for (int I = 0; I < 6; ++I, ++Number)
    {
        const int Top = RowTop + I * RowStep;
        auto* Edit = new QLineEdit(QString::fromUtf8(Rows[I].Text), Group);
        Edit->setObjectName(QStringLiteral("Edit%1").arg(Number));
        Edit->setGeometry(EditLeft, Top, EditWidth, EditHeight);
        auto* Label = new QLabel(QString::fromUtf8(Rows[I].Label), Group);
        Label->setObjectName(QStringLiteral("Label%1").arg(Number));
        Label->setGeometry(LabelLeft, Top, EditLeft - LabelLeft - 4, EditHeight);
        Label->setBuddy(Edit);
        Boxes[static_cast<size_t>(I)] = Edit;
    }
    return Boxes;
}
} // namespace

TfrmCal::TfrmCal(QWidget* Parent) : QDialog(Parent)
{
    setWindowTitle(QStringLiteral("简单计算"));
    // Centred on the screen, not over the main window.
    SetUpFixedDialog(this, FormWidth, FormHeight, Parent);

    const auto Known = MakeGroup(this, "已知参数", 1, 8, KnownRows, 1, GroupBox1);
    const auto Results = MakeGroup(this, "计算结果", 2, FormWidth - 8 - GroupWidth, ResultRows, 7, GroupBox2);
    std::tie(Edit1, Edit2, Edit3, Edit4, Edit5, Edit6) = std::tuple_cat(Known);
    std::tie(Edit7, Edit8, Edit9, Edit10, Edit11, Edit12) = std::tuple_cat(Results);
    // The results are the calculation's: they are read and copied, not typed.
    for (QLineEdit* Result : Results)
        Result->setReadOnly(true);
    // The inputs take numbers only, through the key and paste filter.
    for (QLineEdit* Input : Known)
    {
        Input->setAttribute(Qt::WA_InputMethodEnabled, false);
        Input->setAcceptDrops(false);
        Input->installEventFilter(this);
    }

    const int BelowGroups = GroupTop + GroupHeight + 8;
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    // The picture leaves a column on the right for the button and, above it, the line that says when
    // the linkage cannot be assembled, wide enough for that line on one row.
    constexpr int RightColumn = 87 + 32;
    Panel1->setGeometry(8, BelowGroups, FormWidth - 16 - RightColumn, FormHeight - BelowGroups - 8);
    TLinkageLabels Labels;
    Labels.L1 = true;
    Labels.Phi4 = false; // the frame is not an input here: the window computes with φ4 = 0
    Labels.FrameAlongX = true;
    Image1 = new TLinkagePicture(Labels, Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(Panel1->contentsRect());

    // Where the typed linkage cannot be assembled, in the free space above the button.
    Label13 = new QLabel(QStringLiteral("该位置无法装配"), this);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setWordWrap(true);
    Label13->setAlignment(Qt::AlignCenter);
    QPalette Red = Label13->palette();
    Red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    Label13->setPalette(Red);
    Label13->setGeometry(Panel1->geometry().right() + 4, BelowGroups + 12,
                         FormWidth - 4 - Panel1->geometry().right() - 4, 40);
    Label13->hide();

    Button1 = new QPushButton(QStringLiteral("计 算"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(FormWidth - 8 - 87, FormHeight - 8 - 31, 87, 31);
    // Only the button calculates: Enter in a box does not press it.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

std::array<QLineEdit*, 12> TfrmCal::Edits() const
{
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12};
}

void TfrmCal::Button1Click()
{
    // A fresh solver every time: nothing of an earlier calculation carries over, the frame lies along
    // the x axis and C is on the upper side.
    TclsVarnelCal Cal;
    // All six boxes are read, in order, and the position solved before any box is written: the first
    // box without a fitting number is named, takes the focus, and every box keeps its text.
    double* const Inputs[6] = {&Cal.FL1, &Cal.FL2, &Cal.FL3, &Cal.FL4, &Cal.FPhi1, &Cal.FOmega1};
    const auto Boxes = Edits();
    for (size_t I = 0; I < 6; ++I)
        if (!ReadNumberBox(*Boxes[I], QString::fromUtf8(KnownRows[I].Name), KnownRows[I].Rule, *Inputs[I]))
            return;
    try
    {
        Cal.CalculateNamingTheCause();
    }
    catch (const ELengthSpan&)
    {
        Dialogs().MessageBox("各杆长度相差过于悬殊：最长杆超过最短杆的 10¹² 倍，无法计算，请改变杆长。",
                             "提示", miInformation, mbOK);
        return;
    }
    catch (const EVarnelError&)
    {
        // With positive lengths only numbers too large for the solver's squares or speeds fail.
        Dialogs().MessageBox("输入的数值太大，无法计算，请输入较小的长度或角速度。", "提示", miInformation,
                             mbOK);
        return;
    }

    constexpr double ToDegrees = 180.0 / Pi;
    const double Values[12] = {Cal.FL1,
                               Cal.FL2,
                               Cal.FL3,
                               Cal.FL4,
                               Cal.FPhi1,
                               Cal.FOmega1,
                               Cal.FPhi2 * ToDegrees,
                               Cal.FPhi3 * ToDegrees,
                               Cal.FOmega2,
                               Cal.FOmega3,
                               Cal.FAlpha2,
                               Cal.FAlpha3};
    // Where the linkage cannot be assembled the solver's zeros are no position: the results show "-"
    // and the line below says why, until a calculation succeeds again.
    // The lengths typed come back in the scientific form where four decimals would show them as 0 or
    // run past the box; angles and speeds keep the fixed form, whose zeros are rounding noise.
    const bool Assembled = !Cal.NoPosition();
    for (size_t I = 0; I < Boxes.size(); ++I)
        Boxes[I]->setText(I < 4                ? Q(FormatFloatOrScientific("0.0000", Values[I]))
                          : I < 6 || Assembled ? Q(FormatFloat("0.0000", Values[I]))
                                               : QStringLiteral("-"));
    Label13->setVisible(!Assembled);
}

bool TfrmCal::eventFilter(QObject* Watched, QEvent* Event)
{
    const auto Known = Edits();
    const auto Input = std::find(Known.begin(), Known.begin() + 6, Watched);
    if (Input == Known.begin() + 6)
        return QDialog::eventFilter(Watched, Event);
    QLineEdit& Box = **Input;
    // φ1 and ω1 take a leading minus; the lengths are positive. Enter calculates.
    const bool Signed = &Box == Edit5 || &Box == Edit6;
    return FilterNumberBoxEvent(
        Box, *Event,
        [this, &Box, Signed](QChar& Key)
        {
            if (Key == QChar('\r'))
            {
                Key = QChar();
                Button1Click();
            }
            else if (Signed)
                FilterSignedNumberKey(Box, Key);
            else
                FilterNumberKey(Key);
        },
        Signed);
}
