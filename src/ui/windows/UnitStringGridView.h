// The grid widget of the property and curve windows: a TStringGrid shown as a fixed table.
#pragma once

#include "platform/UnitStringGrid.h"

#include <QWidget>
#include <functional>
#include <vector>

class QPainter;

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
