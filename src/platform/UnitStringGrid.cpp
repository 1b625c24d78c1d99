// Text grid cell storage.
#include "platform/UnitStringGrid.h"

#include "platform/UnitErrors.h"

#include <algorithm>

// Each setter calls Changed, but OnChange is still empty during construction, so nothing fires;
// the rows are sized after the columns, which start empty.
TStringGrid::TStringGrid(int ColCount, int RowCount)
{
    SetColCount(ColCount);
    SetRowCount(RowCount);
}

void TStringGrid::SetColCount(int Count)
{
    FColCount = std::max(Count, 0);
    // Negative counts become zero; added columns get FRowCount empty texts, so every column keeps
    // the same length.
    FCells.resize(static_cast<size_t>(FColCount), std::vector<std::string>(static_cast<size_t>(FRowCount)));
    Changed();
}

void TStringGrid::SetRowCount(int Count)
{
    FRowCount = std::max(Count, 0);
    for (auto& Column : FCells)
        Column.resize(static_cast<size_t>(FRowCount));
    Changed();
}

const std::string& TStringGrid::Cells(int Col, int Row) const
{
    // A static empty string lets an out-of-range read return a reference that stays valid.
    static const std::string Empty;
    if (Col < 0 || Row < 0 || Col >= FColCount || Row >= FRowCount)
        return Empty;
    return FCells[static_cast<size_t>(Col)][static_cast<size_t>(Row)];
}

void TStringGrid::SetCells(int Col, int Row, const std::string& Text)
{
    if (Col < 0 || Row < 0 || Col >= FColCount || Row >= FRowCount)
        throw EVarnelError("Grid cell (" + std::to_string(Col) + ", " + std::to_string(Row) +
                           ") is out of range");
    FCells[static_cast<size_t>(Col)][static_cast<size_t>(Row)] = Text;
    Changed();
}

void TStringGrid::SetSelection(TRect R)
{
    // R is stored without checking it against the grid size.
    FSelection = R;
    Changed();
}

void TStringGrid::Changed()
{
    if (OnChange)
        OnChange();
}
