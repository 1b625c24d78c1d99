// The motion-parameter table: the range boxes with their key filter, the sweep of the mechanism's solver,
// and the table that shows the computed rows and copies them to the clipboard.
#include "ui/windows/UnitfrmGrid.h"

#include "kinematics/UnitCommonMethod.h"
#include "model/UnitclsAnalyse.h"
#include "platform/UnitDialogs.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "ui/app/UnitQtText.h"
#include "ui/windows/UnitBoxNumbers.h"
#include "ui/windows/UnitForms.h"
#include "ui/windows/UnitNumberKeys.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The mechanism the table is computed for; not owned.
TclsAnalyse* GridAnalyse = nullptr;

// The mechanism, or an error where none was given: a window without one has nothing to show.
TclsAnalyse& Mechanism()
{
    if (!GridAnalyse)
        throw EVarnelError("The table window has no mechanism");
    return *GridAnalyse;
}

// Wider than the first design's 570 pixels: the 复制 button and the headings' units need the room.
constexpr int FormWidth = 640;
constexpr int FormHeight = 453;
constexpr int PanelHeight = 49;
constexpr int ColWidth = 77;
constexpr int RowHeight = 24;
constexpr int EditWidth = 64;
constexpr int EditHeight = 22;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
// Room around a cell's text: 2 pixels each side inside the cell, and a little air besides.
constexpr int CellPadding = 12;
} // namespace

// ---------------------------------------------------------------------------------------------------------
// TGridTableModel

int TGridTableModel::rowCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : FRowCount;
}

int TGridTableModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : ColCount;
}

QString TGridTableModel::Heading(int Col)
{
    // The crank angle in degrees beside the two link angles in radians: the units say so.
    static const QString Headings[ColCount] = {QStringLiteral("φ1 (°)"),     QStringLiteral("φ2 (rad)"),
                                               QStringLiteral("φ3 (rad)"),   QStringLiteral("ω2 (rad/s)"),
                                               QStringLiteral("ω3 (rad/s)"), QStringLiteral("α2 (rad/s²)"),
                                               QStringLiteral("α3 (rad/s²)")};
    return Col >= 0 && Col < ColCount ? Headings[Col] : QString();
}

bool TGridTableModel::RowValid(int Row) const
{
    return FValid.empty() ||
           (Row >= 0 && Row < static_cast<int>(FValid.size()) && FValid[static_cast<size_t>(Row)]);
}

QString TGridTableModel::CellText(int Col, int Row) const
{
    if (Col < 0 || Col >= ColCount || Row < 0 || Row >= static_cast<int>(FRows.size()))
        return {};
    // The solver's zeros where the loop cannot close are no motion: they are not shown as data.
    if (Col > 0 && !RowValid(Row))
        return QStringLiteral("-");
    return Q(FormatFloat("0.0000", FRows[static_cast<size_t>(Row)][static_cast<size_t>(Col)]));
}

QString TGridTableModel::CopyText(int Col, int Row) const
{
    // A pasted "-" would be text among numbers in a spreadsheet; an empty cell is a value that is not.
    if (Col > 0 && Row >= 0 && Row < static_cast<int>(FRows.size()) && !RowValid(Row))
        return {};
    return CellText(Col, Row);
}

QString TGridTableModel::WidestText(int Col) const
{
    // The longest text is that of the largest or the most negative value; formatting only those two keeps
    // this cheap for fifty thousand rows.
    double Max = 0, Min = 0;
    bool Any = false;
    for (size_t R = 0; R < FRows.size(); ++R)
    {
        if (Col > 0 && !RowValid(static_cast<int>(R)))
            continue;
        const double V = FRows[R][static_cast<size_t>(Col)];
        Max = Any ? std::max(Max, V) : V;
        Min = Any ? std::min(Min, V) : V;
        Any = true;
    }
    if (!Any)
        return {};
    const QString High = Q(FormatFloat("0.0000", Max)), Low = Q(FormatFloat("0.0000", Min));
    return High.size() >= Low.size() ? High : Low;
}

QVariant TGridTableModel::data(const QModelIndex& Index, int Role) const
{
    if (!Index.isValid())
        return {};
    if (Role == Qt::DisplayRole)
        return CellText(Index.column(), Index.row());
    if (Role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignTop));
    return {};
}

QVariant TGridTableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    if (Role == Qt::DisplayRole)
        return Heading(Section);
    if (Role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void TGridTableModel::SetRows(std::vector<TGridRow> Rows, std::vector<char> Valid)
{
    if (!Valid.empty() && Valid.size() != Rows.size())
        throw EVarnelError("The table's rows and their flags differ in number");
    beginResetModel();
    FRows = std::move(Rows);
    FValid = std::move(Valid);
    FRowCount = static_cast<int>(FRows.size());
    endResetModel();
}

void TGridTableModel::SetBlankRows(int Count)
{
    beginResetModel();
    FRows.clear();
    FValid.clear();
    FRowCount = Count;
    endResetModel();
}

// ---------------------------------------------------------------------------------------------------------
// TGridCellDelegate and TGridTableView

void TGridCellDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const
{
    if (OnDrawCell)
        OnDrawCell(*Painter, Option, Index);
}

void TGridTableView::keyPressEvent(QKeyEvent* Event)
{
    // The view's own copy takes the current cell alone; ours takes the selection with its headings.
    if (Event->matches(QKeySequence::Copy))
    {
        if (OnCopy)
            OnCopy();
        Event->accept();
        return;
    }
    QTableView::keyPressEvent(Event);
}

// ---------------------------------------------------------------------------------------------------------
// TfrmGrid

TfrmGrid::TfrmGrid(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("计算运动参数"));
    SetFormFont(this);
    setSizeGripEnabled(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(0, 0, FormWidth, PanelHeight);

    // Label, box, label, box, label, box, button, left to right across the panel.
    int X = 12;
    auto AddBox = [&](QLabel*& Label, QLineEdit*& Edit, const QString& Caption, const char* Name)
    {
        Label = new QLabel(Caption, Panel1);
        Label->adjustSize();
        Label->setGeometry(X, 0, Label->width(), PanelHeight);
        Label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        X += Label->width();
        Edit = new QLineEdit(Panel1);
        Edit->setObjectName(Name);
        Edit->setGeometry(X, (PanelHeight - EditHeight) / 2, EditWidth, EditHeight);
        // Text reaches the box only through the key and paste filter: no input method and no dropped text.
        Edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        Edit->setAcceptDrops(false);
        Edit->installEventFilter(this);
        X += EditWidth + 12;
    };
    AddBox(Label1, Edit1, QStringLiteral("起始角度： "), "Edit1");
    AddBox(Label2, Edit2, QStringLiteral("终止角度： "), "Edit2");
    AddBox(Label3, Edit3, QStringLiteral("计算步长： "), "Edit3");
    Button1 = new QPushButton(QStringLiteral("计算"), Panel1);
    Button1->setObjectName("Button1");
    Button1->setGeometry(X + 4, (PanelHeight - ButtonHeight) / 2, ButtonWidth, ButtonHeight);
    // Enter belongs to the boxes' key filter, which refuses it; it must not press the button instead.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    X += 4 + ButtonWidth + 8;
    Button2 = new QPushButton(QStringLiteral("复制"), Panel1);
    Button2->setObjectName("Button2");
    Button2->setToolTip(QStringLiteral("复制选中的单元格（未选中时复制整个表格）"));
    Button2->setGeometry(X, (PanelHeight - ButtonHeight) / 2, ButtonWidth, ButtonHeight);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, [this] { StringGrid1Copy(); });
    const int PanelWidth = X + ButtonWidth + 12;

    FTable = new TGridTableModel(this);
    StringGrid1 = new TGridTableView(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setModel(FTable);
    auto* Delegate = new TGridCellDelegate(StringGrid1);
    Delegate->OnDrawCell = [this](QPainter& Canvas, const QStyleOptionViewItem& Option,
                                  const QModelIndex& Index) { StringGrid1DrawCell(Canvas, Option, Index); };
    StringGrid1->setItemDelegate(Delegate);
    StringGrid1->OnCopy = [this] { StringGrid1Copy(); };
    PopupMenu1 = new QMenu(StringGrid1);
    CopyItem = PopupMenu1->addAction(QStringLiteral("复制(&C)"));
    CopyItem->setShortcut(QKeySequence::Copy);
    // The view answers Ctrl+C itself; the item only shows the key.
    CopyItem->setShortcutContext(Qt::WidgetShortcut);
    connect(CopyItem, &QAction::triggered, this, [this] { StringGrid1Copy(); });
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(At)); });
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StringGrid1->setWordWrap(false);
    StringGrid1->setCornerButtonEnabled(false);
    // Every row and column the same fixed size: the view then places any of fifty thousand rows by
    // arithmetic and paints only those on screen.
    QHeaderView* Rows = StringGrid1->verticalHeader();
    Rows->hide();
    Rows->setMinimumSectionSize(1);
    Rows->setSectionResizeMode(QHeaderView::Fixed);
    Rows->setDefaultSectionSize(RowHeight);
    QHeaderView* Headings = StringGrid1->horizontalHeader();
    // The columns are sized to their texts, and the user may widen them further.
    Headings->setSectionResizeMode(QHeaderView::Interactive);
    Headings->setDefaultSectionSize(ColWidth);
    Headings->setDefaultAlignment(Qt::AlignCenter);
    Headings->setHighlightSections(false);
    Headings->setStretchLastSection(false);
    Headings->setFixedHeight(RowHeight);
    StringGrid1->installEventFilter(this);

    // A new table: the headings over four empty rows.
    FTable->SetBlankRows(4);
    FTableStep = 1.0;
    FitColumns();

    // Wide enough for the boxes and buttons and for every heading; the window may be resized from there.
    int TableWidth = 2 * StringGrid1->frameWidth() + StringGrid1->verticalScrollBar()->sizeHint().width();
    for (int Col = 0; Col < TGridTableModel::ColCount; ++Col)
        TableWidth += StringGrid1->columnWidth(Col);
    resize(std::max({FormWidth, PanelWidth, TableWidth}), FormHeight);
    setMinimumSize(PanelWidth, PanelHeight + 4 * RowHeight);
    PlaceControls();
}

void TfrmGrid::FitColumns()
{
    const QFontMetrics Metrics(StringGrid1->font());
    const QFontMetrics HeadingMetrics(StringGrid1->horizontalHeader()->font());
    for (int Col = 0; Col < TGridTableModel::ColCount; ++Col)
    {
        const int Text = Metrics.horizontalAdvance(FTable->WidestText(Col));
        const int Heading = HeadingMetrics.horizontalAdvance(TGridTableModel::Heading(Col));
        StringGrid1->setColumnWidth(Col, std::max({ColWidth, Text + CellPadding, Heading + CellPadding}));
    }
}

void TfrmGrid::PlaceControls()
{
    // The panel keeps its height across the top; the table takes the rest.
    Panel1->setGeometry(0, 0, width(), PanelHeight);
    StringGrid1->setGeometry(0, PanelHeight, width(), height() - PanelHeight);
}

void TfrmGrid::resizeEvent(QResizeEvent* Event)
{
    QDialog::resizeEvent(Event);
    PlaceControls();
}

TfrmGrid::~TfrmGrid()
{
    // The children outlive this part of the window; their last focus events must not reach handlers of a
    // window half gone.
    for (QWidget* W : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2),
                       static_cast<QWidget*>(Edit3), static_cast<QWidget*>(StringGrid1)})
        W->removeEventFilter(this);
}

void TfrmGrid::SetAnalyse(TclsAnalyse* Analyse)
{
    GridAnalyse = Analyse;
}

void TfrmGrid::ClearGridSelection()
{
    // Clearing the current cell too, so that no cell is marked at all.
    StringGrid1->selectionModel()->clear();
}

void TfrmGrid::FormShow()
{
    Edit1->setText(Q(FormatFloat("0.00", FTableFrom)));
    Edit2->setText(Q(FormatFloat("0.00", FTableFrom + 360)));
    Edit3->setText(Q(FormatFloat("0.00", FTableStep)));
    Edit3->setFocus();
    // Typing replaces the step, as in a box entered from the keyboard.
    Edit3->selectAll();
    ClearGridSelection();
}

void TfrmGrid::Button1Click()
{
    // A box without a fitting number is named with what to type, takes the focus, and nothing is
    // computed: the table stays as it was. Start and end may be negative: the crank turns either way.
    double From = 0, To = 0, Step = 0;
    if (!ReadNumberBox(*Edit1, QStringLiteral("起始角度"), TBoxRule::Any, From) ||
        !ReadNumberBox(*Edit2, QStringLiteral("终止角度"), TBoxRule::Any, To) ||
        !ReadNumberBox(*Edit3, QStringLiteral("计算步长"), TBoxRule::Step, Step))
        return;
    FTableFrom = From;
    FTableTo = To;
    FTableStep = Step;
    const int N = TclsAnalyse::TableSteps(FTableFrom, FTableTo, FTableStep);
    if (N > TclsAnalyse::MaxTableSteps)
    {
        Dialogs().MessageBox("计算量太大，内存不够，请增大计算步长！", "提示", miInformation, mbOK);
        return;
    }
    // The last row's angle, a step beyond the end at most, must still turn into radians.
    if (N > 0 && !std::isfinite(DegToRad(FTableFrom + N * FTableStep)))
    {
        RefuseBox(*Edit2, QStringLiteral("“终止角度”太大，无法计算，请输入较小的终止角度或计算步长。"));
        return;
    }

    // The rows are built aside and shown together, so that a solver error leaves the table as it was.
    const std::vector<TMotionRow> Motion = Mechanism().MotionTable(FTableFrom, FTableStep, N);
    std::vector<TGridRow> Rows;
    std::vector<char> Valid;
    Rows.reserve(Motion.size());
    Valid.reserve(Motion.size());
    for (const TMotionRow& R : Motion)
    {
        Rows.push_back({R.Phi1, R.Phi2, R.Phi3, R.Omega2, R.Omega3, R.Alpha2, R.Alpha3});
        Valid.push_back(R.Valid ? 1 : 0);
    }
    FTable->SetRows(std::move(Rows), std::move(Valid));
    FitColumns();

    Edit3->setFocus();
    Edit3->selectAll();
}

void TfrmGrid::Edit1KeyPress(QChar& Key)
{
    FilterNumberKey(Key);
}

void TfrmGrid::StringGrid1DrawCell(QPainter& Canvas, const QStyleOptionViewItem& Option,
                                   const QModelIndex& Index)
{
    const bool Selected = Option.state.testFlag(QStyle::State_Selected);
    const QPalette& Colours = StringGrid1->palette();
    Canvas.save();
    Canvas.setFont(StringGrid1->font());
    Canvas.fillRect(Option.rect, Selected ? Colours.highlight() : Colours.base());
    Canvas.setPen(Selected ? Colours.highlightedText().color() : Colours.text().color());
    const Qt::Alignment Align = Index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    Canvas.drawText(Option.rect.adjusted(2, 2, -2, -2), static_cast<int>(Align),
                    FTable->CellText(Index.column(), Index.row()));
    Canvas.restore();
}

void TfrmGrid::StringGrid1Exit()
{
    ClearGridSelection();
}

QString TfrmGrid::SelectionAsText() const
{
    const int RowCount = FTable->rowCount();
    const QItemSelection Selection = StringGrid1->selectionModel()->selection();
    const bool All = Selection.isEmpty();
    // The rows and columns that hold a selected cell; within them an unselected cell is left empty, so
    // that the pasted cells keep their places.
    std::vector<char> UsedRows(static_cast<size_t>(RowCount), All ? 1 : 0);
    std::vector<char> UsedCols(TGridTableModel::ColCount, All ? 1 : 0);
    for (const QItemSelectionRange& Range : Selection)
    {
        for (int R = Range.top(); R <= Range.bottom() && R < RowCount; ++R)
            UsedRows[static_cast<size_t>(R)] = 1;
        for (int C = Range.left(); C <= Range.right() && C < TGridTableModel::ColCount; ++C)
            UsedCols[static_cast<size_t>(C)] = 1;
    }

    QString Text;
    auto AddLine = [&](auto CellOf)
    {
        bool First = true;
        for (int C = 0; C < TGridTableModel::ColCount; ++C)
        {
            if (!UsedCols[static_cast<size_t>(C)])
                continue;
            if (!First)
                Text += QLatin1Char('\t');
            Text += CellOf(C);
            First = false;
        }
        Text += QLatin1Char('\n');
    };
    AddLine([](int C) { return TGridTableModel::Heading(C); });
    for (int R = 0; R < RowCount; ++R)
        if (UsedRows[static_cast<size_t>(R)])
            AddLine(
                [&](int C) {
                    return All || Selection.contains(FTable->index(R, C)) ? FTable->CopyText(C, R)
                                                                          : QString();
                });
    return Text;
}

void TfrmGrid::StringGrid1Copy()
{
    QGuiApplication::clipboard()->setText(SelectionAsText());
}

bool TfrmGrid::eventFilter(QObject* Watched, QEvent* Event)
{
    // Start and end take a leading minus; the step is positive.
    if (Watched == Edit1 || Watched == Edit2)
    {
        auto* Box = static_cast<QLineEdit*>(Watched);
        if (FilterNumberBoxEvent(
                *Box, *Event, [Box](QChar& Key) { FilterSignedNumberKey(*Box, Key); }, true))
            return true;
    }
    if (Watched == Edit3 && FilterNumberBoxEvent(*Edit3, *Event, [this](QChar& Key) { Edit1KeyPress(Key); }))
        return true;
    if (Event->type() == QEvent::FocusOut && Watched == StringGrid1)
    {
        // Switching to another window or opening a popup is no exit: the selection stays.
        const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
        if (Reason != Qt::ActiveWindowFocusReason && Reason != Qt::PopupFocusReason)
            StringGrid1Exit();
        return false;
    }
    return QDialog::eventFilter(Watched, Event);
}

void TfrmGrid::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}
