// The grid widget: cells laid out by column widths and row heights, drawn by its owner, selected by the
// mouse and the arrow keys.
#include "ui/windows/UnitStringGridView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

TStringGridView::TStringGridView(TStringGrid& Grid, QWidget* Parent) : QWidget(Parent), FGrid(Grid)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect TStringGridView::CellRect(int Col, int Row) const
{
    if (Col < 0 || Row < 0 || Col >= static_cast<int>(FColWidths.size()) ||
        Row >= static_cast<int>(FRowHeights.size()))
        return {};
    int Left = 0, Top = 0;
    for (int C = 0; C < Col; ++C)
        Left += FColWidths[static_cast<size_t>(C)] + GridLineWidth;
    for (int R = 0; R < Row; ++R)
        Top += FRowHeights[static_cast<size_t>(R)] + GridLineWidth;
    return {Left, Top, FColWidths[static_cast<size_t>(Col)], FRowHeights[static_cast<size_t>(Row)]};
}

bool TStringGridView::MouseToCell(QPoint At, int& Col, int& Row) const
{
    const QPoint Client = At - QPoint(BorderWidth, BorderWidth);
    for (int R = 0; R < static_cast<int>(FRowHeights.size()); ++R)
        for (int C = 0; C < static_cast<int>(FColWidths.size()); ++C)
            if (CellRect(C, R).contains(Client))
            {
                Col = C;
                Row = R;
                return true;
            }
    return false;
}

void TStringGridView::paintEvent(QPaintEvent*)
{
    QPainter P(this);
    P.fillRect(rect(), palette().base());
    P.translate(BorderWidth, BorderWidth);
    const QRect Selection(QPoint(FGrid.Selection().Left, FGrid.Selection().Top),
                          QPoint(FGrid.Selection().Right, FGrid.Selection().Bottom));
    for (int R = 0; R < static_cast<int>(FRowHeights.size()); ++R)
        for (int C = 0; C < static_cast<int>(FColWidths.size()); ++C)
        {
            const QRect Cell = CellRect(C, R);
            const bool Fixed = C < FFixedCols || R < FFixedRows;
            const bool Selected = !Fixed && Selection.contains(C, R);
            // The brush the cell is filled with, and the pen for its text, as a grid sets them before
            // its owner draws the cell.
            P.setBrush(Fixed ? palette().button() : Selected ? palette().highlight() : palette().base());
            P.setPen(Fixed      ? palette().buttonText().color()
                     : Selected ? palette().highlightedText().color()
                                : palette().text().color());
            P.setFont(font());
            if (OnDrawCell)
                OnDrawCell(P, C, R, Cell);
            // One-pixel lines right of and below every cell: dark around the fixed cells, light elsewhere.
            const QColor Line = Fixed ? palette().shadow().color() : palette().midlight().color();
            P.fillRect(QRect(Cell.right() + 1, Cell.top(), GridLineWidth, Cell.height() + GridLineWidth),
                       Line);
            P.fillRect(QRect(Cell.left(), Cell.bottom() + 1, Cell.width() + GridLineWidth, GridLineWidth),
                       Line);
            if (Fixed)
            {
                // A raised edge on the headings, as buttons have.
                P.setPen(palette().light().color());
                P.drawLine(Cell.topLeft(), Cell.topRight());
                P.drawLine(Cell.topLeft(), Cell.bottomLeft());
            }
        }
    P.resetTransform();
    // The sunken two-pixel border of a grid control.
    qDrawWinPanel(&P, rect(), palette(), true);
}

void TStringGridView::TrySelect(int Col, int Row)
{
    if (Col < FFixedCols || Row < FFixedRows || Col >= FGrid.ColCount() || Row >= FGrid.RowCount())
        return;
    if (OnSelectCell && !OnSelectCell(Col, Row))
        return;
    FGrid.SetSelection({Col, Row, Col, Row});
}

void TStringGridView::mousePressEvent(QMouseEvent* Event)
{
    int Col = 0, Row = 0;
    if (Event->button() == Qt::LeftButton && MouseToCell(Event->position().toPoint(), Col, Row))
        TrySelect(Col, Row);
}

void TStringGridView::keyPressEvent(QKeyEvent* Event)
{
    // Up and down walk the values; with no selection they start from the first or last value row.
    const TRect Sel = FGrid.Selection();
    const int Col = Sel.Left >= FFixedCols ? Sel.Left : FFixedCols;
    if (Event->key() == Qt::Key_Down)
        TrySelect(Col, Sel.Top >= FFixedRows ? Sel.Top + 1 : FFixedRows);
    else if (Event->key() == Qt::Key_Up)
        TrySelect(Col, Sel.Top >= FFixedRows ? Sel.Top - 1 : FGrid.RowCount() - 1);
    else
        QWidget::keyPressEvent(Event);
}
