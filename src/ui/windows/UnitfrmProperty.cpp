// The property window: the grid and its in-place editors, the two buttons and the explanatory picture.
#include "ui/windows/UnitfrmProperty.h"

#include "kinematics/UnitclsVarnelCal.h"
#include "model/UnitclsAnalyse.h"
#include "platform/UnitDialogs.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "ui/app/UnitQtText.h"
#include "ui/canvas/UnitLinkagePicture.h"
#include "ui/windows/UnitCharacteristicsText.h"
#include "ui/windows/UnitForms.h"
#include "ui/windows/UnitNumberKeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <qdrawutil.h>

namespace
{
// The mechanism the window works on; not owned.
TclsAnalyse* PropertyAnalyse = nullptr;

// The mechanism, or an error where none was given: a window without one has nothing to show.
TclsAnalyse& Mechanism()
{
    if (!PropertyAnalyse)
        throw EVarnelError("The property window has no mechanism");
    return *PropertyAnalyse;
}

constexpr int FormWidth = 218;
// The strip under the buttons that says values are pending; the window is that much taller.
constexpr int PendingHeight = 32;
// The characteristics under the picture take up to three short lines: the present position, the kind,
// and K with γmin or the crank's range. The window grows by the two lines beyond the first.
constexpr int CharacteristicsLines = 3;
constexpr int FormTop = 70;
constexpr int GridBoxHeight = 241;
constexpr int ButtonBoxHeight = 54;
// The line under the picture: its height and its text's pixel size, small enough for the longest line
// ("曲柄摇杆机构  K = 1.29  γmin = 22.1°") to fit the window's width.
constexpr int LineHeight = 18;
constexpr int LinePixelSize = 12;
constexpr int FormHeight = 498 + PendingHeight + (CharacteristicsLines - 1) * LineHeight;
// A value typed and not applied: its cell and the line under the buttons in these colours.
const QColor PendingInk(176, 48, 0);
const QColor PendingPaper(255, 236, 179);
// The rows' short names in messages.
const char* const RowNames[8] = {"", "L1", "L2", "L3", "L4", "φ1", "φ4", "ω1"};

bool SignedRow(int Row)
{
    return Row >= 5 && Row <= 7;
}
} // namespace

TfrmProperty::TfrmProperty(QWidget* Parent)
    : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("属性设置"));
    SetFormFont(this);
    setFixedSize(FormWidth, FormHeight);
    // The right edge of the screen the main window is on, clear of task bars and docks.
    QScreen* Screen = Parent ? Parent->screen() : QGuiApplication::primaryScreen();
    const QRect Avail = Screen ? Screen->availableGeometry() : QRect(0, 0, 1024, 768);
    move(Avail.x() + Avail.width() - FormWidth, (Screen ? Screen->geometry().y() : 0) + FormTop);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(0, 0, FormWidth, GridBoxHeight);
    StringGrid1 = new TStringGridView(FGrid, GroupBox1);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->FColWidths = {100, 100};
    StringGrid1->FRowHeights = {24, 24, 19, 24, 24, 24, 24, 24, 24};
    StringGrid1->setGeometry(4, 8, FormWidth - 8, GridBoxHeight - 12);
    StringGrid1->OnSelectCell = [this](int Col, int Row) { return StringGrid1SelectCell(Col, Row); };
    StringGrid1->OnDrawCell = [this](QPainter& Canvas, int Col, int Row, const QRect& Rect)
    { StringGrid1DrawCell(Canvas, Col, Row, Rect); };
    FGrid.OnChange = [this]
    {
        StringGrid1->update();
        ShowPending();
    };

    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    // Text reaches the box only through the key and paste filter: no input method and no dropped text.
    Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
    Edit1->setAcceptDrops(false);
    Edit1->hide();
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName("ComboBox1");
    // Editable, as a drop-down box whose text can also be typed; the exit check catches other texts.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("上"), QStringLiteral("下")});
    ComboBox1->hide();

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setGeometry(0, GridBoxHeight, FormWidth, ButtonBoxHeight);
    Button1 = new QPushButton(QStringLiteral("确定"), GroupBox2);
    Button1->setObjectName("Button1");
    Button1->setGeometry(20, 16, 73, 25);
    Button2 = new QPushButton(QStringLiteral("取消"), GroupBox2);
    Button2->setObjectName("Button2");
    Button2->setGeometry(120, 16, 73, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    Label2 = new QLabel(QStringLiteral("有未应用的修改：按“确定”应用，\n按“取消”放弃"), this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(2, GridBoxHeight + ButtonBoxHeight, FormWidth - 4, PendingHeight);
    Label2->setAlignment(Qt::AlignCenter);
    QFont PendingFont = Label2->font();
    PendingFont.setPixelSize(LinePixelSize);
    Label2->setFont(PendingFont);
    QPalette PendingColours = Label2->palette();
    PendingColours.setColor(QPalette::WindowText, PendingInk);
    Label2->setPalette(PendingColours);
    Label2->hide();

    GroupBox3 = new QGroupBox(QStringLiteral("提示"), this);
    GroupBox3->setGeometry(0, GridBoxHeight + ButtonBoxHeight + PendingHeight, FormWidth,
                           FormHeight - GridBoxHeight - ButtonBoxHeight - PendingHeight);
    TLinkageLabels Labels; // the defaults are this window's set: everything but l1
    Image1 = new TLinkagePicture(Labels, GroupBox3);
    Image1->setObjectName("Image1");
    const int LinesHeight = CharacteristicsLines * LineHeight;
    Image1->setGeometry(6, 22, FormWidth - 12, GroupBox3->height() - 30 - LinesHeight);
    Label1 = new QLabel(GroupBox3);
    Label1->setObjectName("Label1");
    Label1->setGeometry(2, Image1->geometry().bottom() + 2, FormWidth - 4, LinesHeight);
    Label1->setAlignment(Qt::AlignCenter);
    QFont LineFont = Label1->font();
    LineFont.setPixelSize(LinePixelSize);
    Label1->setFont(LineFont);

    for (QWidget* W :
         {static_cast<QWidget*>(StringGrid1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ComboBox1)})
        W->installEventFilter(this);
    FGrid.SetSelection({1, 1, 1, 1});
}

TfrmProperty::~TfrmProperty()
{
    // The children outlive this part of the window; their last focus and change events must not
    // reach handlers of a window half gone.
    for (QWidget* W :
         {static_cast<QWidget*>(StringGrid1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ComboBox1)})
        W->removeEventFilter(this);
    FGrid.OnChange = nullptr;
}

void TfrmProperty::SetAnalyse(TclsAnalyse* Analyse)
{
    PropertyAnalyse = Analyse;
    // What was typed survives the refill: a pending value goes back into its cell, and an open editor
    // keeps its text when it was typed into (one that was not follows its cell).
    std::string Kept[9];
    bool Keep[9] = {};
    for (int Row = 1; Row <= 8; ++Row)
        if ((Keep[Row] = Pending(Row)))
            Kept[Row] = FGrid.Cells(1, Row);
    const bool EditTyped = !Edit1->isHidden() && S(Edit1->text()) != FGrid.Cells(1, FEdit1Row);
    const bool ComboTyped =
        !ComboBox1->isHidden() && S(ComboBox1->currentText()) != FGrid.Cells(1, FComboBox1Row);

    Mechanism().FillPropertyGrid(FGrid);
    for (int Row = 0; Row <= 8; ++Row)
        FShown[Row] = FGrid.Cells(1, Row);
    for (int Row = 1; Row <= 8; ++Row)
        if (Keep[Row])
            FGrid.SetCells(1, Row, Kept[Row]);
    if (!Edit1->isHidden() && !EditTyped)
    {
        Edit1->setText(Q(FGrid.Cells(1, FEdit1Row)));
        Edit1->selectAll();
    }
    if (!ComboBox1->isHidden() && !ComboTyped)
        ComboBox1->setEditText(Q(FGrid.Cells(1, FComboBox1Row)));
    ShowCharacteristics();
    ShowPending();
}

void TfrmProperty::DiscardPendingEdits()
{
    CloseEditors();
    for (int Row = 0; Row <= 8; ++Row)
        FShown[Row] = FGrid.Cells(1, Row);
    ShowPending();
}

bool TfrmProperty::Pending(int Row) const
{
    return Row >= 1 && Row <= 8 && FGrid.Cells(1, Row) != FShown[Row];
}

bool TfrmProperty::AnyPending() const
{
    for (int Row = 1; Row <= 8; ++Row)
        if (Pending(Row))
            return true;
    return false;
}

void TfrmProperty::ShowPending()
{
    if (Label2)
        Label2->setVisible(AnyPending());
}

void TfrmProperty::ShowCharacteristics()
{
    std::string Line;
    try
    {
        Line = CharacteristicsLine(Mechanism().Characteristics());
    }
    catch (const ELengthSpan&)
    {
        Line = LengthSpanLine;
    }
    catch (const EVarnelError&)
    {
        // A link of no length: the grid shows it, the line only says there is nothing to analyse.
        Line = NoCharacteristicsLine;
    }
    Label1->setText(Q(Line));
}

void TfrmProperty::CloseEditors()
{
    FClosingEditors = true;
    Edit1->hide();
    ComboBox1->hide();
    FClosingEditors = false;
}

void TfrmProperty::ClearGridSelection()
{
    FGrid.SetSelection({-1, -1, -1, -1});
}

void TfrmProperty::FormShow()
{
    raise();
    ClearGridSelection();
}

void TfrmProperty::FormClose()
{
    if (OnClosed)
        OnClosed();
}

bool TfrmProperty::StringGrid1SelectCell(int, int ARow)
{
    if (ARow >= 1 && ARow <= 7)
    {
        FEdit1Row = ARow;
        Edit1->setText(Q(FGrid.Cells(1, ARow)));
        PlaceEditor(Edit1, ARow);
        // Typing replaces the value, as the box opens with its text selected.
        Edit1->selectAll();
    }
    else if (ARow == 8)
    {
        FComboBox1Row = ARow;
        ComboBox1->setEditText(Q(FGrid.Cells(1, ARow)));
        PlaceEditor(ComboBox1, ARow);
    }
    return true;
}

void TfrmProperty::PlaceEditor(QWidget* Editor, int Row)
{
    const QRect Cell = StringGrid1->CellRect(1, Row);
    Editor->setGeometry(StringGrid1->x() + Cell.left() + 2, StringGrid1->y() + Cell.top() + 3,
                        StringGrid1->FColWidths[1], Cell.height());
    Editor->show();
    Editor->raise();
    Editor->setFocus();
}

void TfrmProperty::StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect)
{
    Canvas.setFont(StringGrid1->font());
    // A value typed and not applied stands out until 确定 applies it or 取消 drops it.
    const bool Marked = ACol == 1 && Pending(ARow);
    Canvas.fillRect(Rect, Marked ? QBrush(PendingPaper) : Canvas.brush());
    if (ACol != 0 && ACol != 1)
        return;
    // One line, centred, its em box at the top of the cell shrunk by 2 pixels. The baseline comes from
    // the em size rather than the font's ascent: the Song face a substitute stands in for has a line
    // one em high, and the 19-pixel row leaves no room for the extra leading of the substitutes.
    const QRect Inner = Rect.adjusted(2, 2, -2, -2);
    const QString Text = Q(FGrid.Cells(ACol, ARow));
    const QFontMetrics Metrics(Canvas.font());
    const int Baseline = Inner.top() + qRound(QFontInfo(Canvas.font()).pixelSize() * 0.88);
    const int Left = Inner.left() + (Inner.width() - Metrics.horizontalAdvance(Text)) / 2;
    Canvas.save();
    Canvas.setClipRect(Rect);
    if (Marked)
        Canvas.setPen(PendingInk);
    Canvas.drawText(QPoint(Left, Baseline), Text);
    Canvas.restore();
}

void TfrmProperty::StringGrid1Exit()
{
    ClearGridSelection();
}

void TfrmProperty::Edit1KeyPress(QChar& Key)
{
    // φ1, φ4 and ω1 may be negative (a negative ω1 turns the crank clockwise); the lengths may not.
    if (SignedRow(FEdit1Row))
        FilterSignedNumberKey(*Edit1, Key);
    else
        FilterNumberKey(Key);
}

void TfrmProperty::Edit1Exit()
{
    if (!Edit1->text().isEmpty())
    {
        FGrid.SetCells(1, FEdit1Row, S(Edit1->text()));
        Edit1->hide();
        return;
    }
    if (Dialogs().MessageBox("不能为空！", "提示", miInformation, mbYes) == mrYes)
    {
        Edit1->setText(Q(FGrid.Cells(1, FEdit1Row)));
        // The message box handed the keyboard back to the window it belongs to; typing goes on here.
        activateWindow();
        Edit1->setFocus();
        return;
    }
    FGrid.SetCells(1, FEdit1Row, "");
    Edit1->hide();
}

void TfrmProperty::Edit1Cancel()
{
    // The grid takes the keyboard before the box goes, so that its focus loss writes nothing back and the
    // arrow keys go on from the same cell.
    FClosingEditors = true;
    StringGrid1->setFocus();
    Edit1->hide();
    FClosingEditors = false;
}

void TfrmProperty::ComboBox1Exit()
{
    const QString Text = ComboBox1->currentText();
    if (Text == QStringLiteral("上") || Text == QStringLiteral("下"))
    {
        FGrid.SetCells(1, FComboBox1Row, S(Text));
        ComboBox1->hide();
        return;
    }
    Dialogs().MessageBox("不能为其他数据！请输入\"上\"或\"下\"", "提示", miInformation, mbOK);
    ComboBox1->setEditText(Q(FGrid.Cells(1, FComboBox1Row)));
    ComboBox1->setFocus();
}

void TfrmProperty::Button1Click()
{
    ClearGridSelection();
    // A value that is no number is named, and stays as typed (marked) to be put right; nothing applies.
    for (int Row = 1; Row <= 7; ++Row)
    {
        double Value = 0;
        if (!TryStrToFloat(FGrid.Cells(1, Row), Value))
        {
            Dialogs().MessageBox(std::string("“") + RowNames[Row] + "”的值“" + FGrid.Cells(1, Row) +
                                     "”不是有效的数字，请重新输入。",
                                 "提示", miInformation, mbOK);
            return;
        }
    }
    if (const int Row = Mechanism().NonPositiveLengthRow(FGrid))
    {
        Dialogs().MessageBox(FGrid.Cells(0, Row) + "必须大于0，请重新设置参数！", "提示", miInformation,
                             mbOK);
        Mechanism().WritePropertyGrid(FGrid);
        return;
    }
    bool Assembles = false;
    try
    {
        // Lengths the solver cannot honour are named first; then lengths the canvas cannot hold.
        if (Mechanism().ValidatePropertyGrid(FGrid) && !Mechanism().CanvasHoldsGridLengths(FGrid))
        {
            Dialogs().MessageBox("杆长相对于当前的显示比例过小，画布无法准确绘制该机构，请重新设置参数！",
                                 "提示", miInformation, mbOK);
            return;
        }
        Assembles = Mechanism().ReadPropertyGrid(FGrid);
    }
    catch (const ELengthSpan&)
    {
        Dialogs().MessageBox("各杆长度相差过于悬殊：最长杆超过最短杆的 10¹² 倍，无法计算，请重新设置参数！",
                             "提示", miInformation, mbOK);
        return;
    }
    catch (const EVarnelError&)
    {
        // Lengths so large that the assembly test overflows: nothing to compute with.
        Dialogs().MessageBox("参数数值过大，无法计算，请重新设置参数！", "提示", miInformation, mbOK);
        return;
    }
    if (Assembles)
    {
        Mechanism().ApplyPropertyGrid(FGrid);
        // What is in the grid now is what the linkage is: nothing is pending any more.
        for (int Row = 0; Row <= 8; ++Row)
            FShown[Row] = FGrid.Cells(1, Row);
        ShowPending();
        StringGrid1->update();
        ShowCharacteristics();
        if (OnApplied)
            OnApplied();
        return;
    }
    Dialogs().MessageBox("不满足四杆机构要求，请重新设置参数！", "提示", miInformation, mbOK);
    Mechanism().WritePropertyGrid(FGrid);
}

void TfrmProperty::Button2Click()
{
    ClearGridSelection();
    Mechanism().WritePropertyGrid(FGrid);
}

bool TfrmProperty::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Edit1 && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape)
    {
        Edit1Cancel();
        return true;
    }
    if (Watched == Edit1 &&
        FilterNumberBoxEvent(
            *Edit1, *Event, [this](QChar& Key) { Edit1KeyPress(Key); }, SignedRow(FEdit1Row)))
        return true;
    if (Event->type() == QEvent::FocusOut && !FClosingEditors)
    {
        // Switching to another window or opening the combo's list is no exit: the focus stays put.
        const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
        if (Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason)
            return false;
        // The control finishes its own focus loss first, so that a handler may hand the focus back.
        Watched->event(Event);
        if (Watched == Edit1 && !Edit1->isHidden())
            Edit1Exit();
        else if (Watched == ComboBox1 && !ComboBox1->isHidden())
            ComboBox1Exit();
        else if (Watched == StringGrid1)
            StringGrid1Exit();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TfrmProperty::showEvent(QShowEvent* Event)
{
    QWidget::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TfrmProperty::closeEvent(QCloseEvent* Event)
{
    QWidget::closeEvent(Event);
    FormClose();
}
