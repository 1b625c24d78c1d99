// The property window "属性设置": the mechanism's dimensions as a name and value grid, edited in place
// and applied to the mechanism; a tool window at the right edge of the screen above the main window.
#pragma once

#include "platform/UnitStringGrid.h"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TclsAnalyse;
class TLinkagePicture;

// The view of a TStringGrid as a fixed table: one fixed row and column, given column widths and row
// heights, one-pixel grid lines, a sunken border and no scroll bars. The owner draws the cells.
class TStringGridView : public QWidget
{
  public:
    TStringGridView(TStringGrid& Grid, QWidget* Parent = nullptr);

    // Cell rectangles in the grid's client area, which lies inside the border.
    QRect CellRect(int Col, int Row) const;
    // The cell under a point of the widget; false outside every cell.
    bool MouseToCell(QPoint At, int& Col, int& Row) const;

    static constexpr int BorderWidth = 2;
    static constexpr int GridLineWidth = 1;
    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    int FFixedCols = 1;
    int FFixedRows = 1;

    // Asked before a cell becomes the selection; false refuses it.
    std::function<bool(int Col, int Row)> OnSelectCell;
    // Paints one cell; the painter's brush is already the cell's background.
    std::function<void(QPainter& Canvas, int Col, int Row, const QRect& Rect)> OnDrawCell;

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

  private:
    void TrySelect(int Col, int Row);
    TStringGrid& FGrid;
};

class TfrmProperty : public QWidget
{
  public:
    explicit TfrmProperty(QWidget* Parent = nullptr);
    ~TfrmProperty() override;

    void SetAnalyse(TclsAnalyse* Analyse);
    void ClearGridSelection();
    // Hides both in-place editors without writing their text into the grid.
    void CloseEditors();

    TStringGrid FGrid{2, 9};
    std::function<void()> OnClosed;
    std::function<void()> OnApplied;

    QGroupBox* GroupBox1 = nullptr;
    TStringGridView* StringGrid1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    TLinkagePicture* Image1 = nullptr;

    // Event handlers. StringGrid1SelectCell answers whether the cell may be selected; Edit1KeyPress
    // discards a key by setting it to the null character.
    void FormShow();
    void FormClose();
    bool StringGrid1SelectCell(int ACol, int ARow);
    void StringGrid1DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect);
    void StringGrid1Exit();
    void Edit1KeyPress(QChar& Key);
    void Edit1Exit();
    // Escape in the edit box: the value stays as the cell holds it and the keyboard goes back to the grid.
    void Edit1Cancel();
    void ComboBox1Exit();
    void Button1Click();
    void Button2Click();

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

  private:
    // Puts an in-place editor over column 1 of Row.
    void PlaceEditor(QWidget* Editor, int Row);
    // The rows each editor was opened on: their text goes back there, whatever the selection is by then.
    int FEdit1Row = 1;
    int FComboBox1Row = 8;
    // Set while CloseEditors hides the editors: their focus loss is no exit.
    bool FClosingEditors = false;
};
