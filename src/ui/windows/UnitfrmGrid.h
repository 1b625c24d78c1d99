// The motion-parameter table "计算运动参数": φ2, φ3, ω2, ω3, α2, α3 of the mechanism's four-bar over a
// range of crank angles, computed row by row with the mechanism's solver.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>
#include <QTableView>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TclsAnalyse;

// One computed row: φ1 in degrees, then the solver's φ2, φ3 (radians), ω2, ω3, α2, α3.
using TGridRow = std::array<double, 7>;

// The table's data: rows of numbers, turned into text only when a cell is painted or asked for, so that
// fifty thousand rows cost no more to show than the few on screen. Rows without numbers (the empty table
// before the first computation) show empty cells; a crank angle where the linkage cannot be assembled
// shows "-" in its six value columns.
class TGridTableModel : public QAbstractTableModel
{
  public:
    using QAbstractTableModel::QAbstractTableModel;
    static constexpr int ColCount = 7;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;

    // Replaces every row at once; Valid holds one flag a row (empty: every row can be assembled).
    void SetRows(std::vector<TGridRow> Rows, std::vector<char> Valid = {});
    // Empty rows, as the table shows before anything is computed.
    void SetBlankRows(int Count);
    const std::vector<TGridRow>& Rows() const { return FRows; }
    bool RowValid(int Row) const;
    // A cell's text as shown: "0.0000", "-" for a value the linkage has not, or empty in a row without
    // numbers.
    QString CellText(int Col, int Row) const;
    // The same for the clipboard, where a value the linkage has not is an empty cell.
    QString CopyText(int Col, int Row) const;
    // The longest text column Col shows among its computed rows.
    QString WidestText(int Col) const;
    static QString Heading(int Col);

  private:
    std::vector<TGridRow> FRows;
    std::vector<char> FValid;
    int FRowCount = 0;
};

// Paints a cell through the window's drawing handler.
class TGridCellDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    std::function<void(QPainter& Canvas, const QStyleOptionViewItem& Option, const QModelIndex& Index)>
        OnDrawCell;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override;
};

// The table view; Ctrl+C puts the selected cells, or the whole table, on the clipboard.
class TGridTableView : public QTableView
{
  public:
    using QTableView::QTableView;
    std::function<void()> OnCopy;

  protected:
    void keyPressEvent(QKeyEvent* Event) override;
};

class TfrmGrid : public QDialog
{
  public:
    explicit TfrmGrid(QWidget* Parent = nullptr);
    ~TfrmGrid() override;

    // Crank angles of the table in degrees; the opener sets the start.
    double FTableFrom = 0;
    double FTableTo = 360;
    double FTableStep = 1.0;
    void SetAnalyse(TclsAnalyse* Analyse);
    void ClearGridSelection();
    // The selected cells (everything when nothing is selected) as tab-separated lines under the headings.
    QString SelectionAsText() const;

    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;     // start angle
    QLineEdit* Edit2 = nullptr;     // end angle
    QLineEdit* Edit3 = nullptr;     // step
    QPushButton* Button1 = nullptr; // 计算
    QPushButton* Button2 = nullptr; // 复制
    TGridTableView* StringGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // the table's context menu
    QAction* CopyItem = nullptr; // its 复制
    TGridTableModel* FTable = nullptr;

    // Event handlers. Edit1KeyPress serves the step box and discards a key by setting it to the null
    // character; the start and end boxes take a leading minus as well.
    void FormShow();
    void Button1Click();
    void Edit1KeyPress(QChar& Key);
    void StringGrid1DrawCell(QPainter& Canvas, const QStyleOptionViewItem& Option, const QModelIndex& Index);
    void StringGrid1Exit();
    void StringGrid1Copy();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

  private:
    // Each column as wide as its heading and the widest value it shows, never below the default width.
    void FitColumns();
    void PlaceControls();
};
