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

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TclsAnalyse;

// One computed row: φ1 in degrees, then the solver's φ2, φ3 (radians), ω2, ω3, α2, α3.
using TGridRow = std::array<double, 7>;

// The table's data: rows of numbers, turned into text only when a cell is painted or asked for, so that
// fifty thousand rows cost no more to show than the few on screen. Rows without numbers (the empty table
// before the first computation) show empty cells.
class TGridTableModel : public QAbstractTableModel
{
  public:
    using QAbstractTableModel::QAbstractTableModel;
    static constexpr int ColCount = 7;

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;

    // Replaces every row at once.
    void SetRows(std::vector<TGridRow> Rows);
    // Empty rows, as the table shows before anything is computed.
    void SetBlankRows(int Count);
    const std::vector<TGridRow>& Rows() const { return FRows; }
    // A cell's text as shown: "0.0000", or empty in a row without numbers.
    QString CellText(int Col, int Row) const;
    static QString Heading(int Col);

  private:
    std::vector<TGridRow> FRows;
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
    QLineEdit* Edit1 = nullptr; // start angle
    QLineEdit* Edit2 = nullptr; // end angle
    QLineEdit* Edit3 = nullptr; // step
    QPushButton* Button1 = nullptr;
    TGridTableView* StringGrid1 = nullptr;
    TGridTableModel* FTable = nullptr;

    // Event handlers. Edit1KeyPress serves all three boxes and discards a key by setting it to the null
    // character.
    void FormShow();
    void Button1Click();
    void Edit1KeyPress(QChar& Key);
    void StringGrid1DrawCell(QPainter& Canvas, const QStyleOptionViewItem& Option, const QModelIndex& Index);
    void StringGrid1Exit();
    void StringGrid1Copy();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
};
