// Plain cell data of a two-dimensional text grid: the property, readout and table windows show one,
// and the mechanism fills and reads it without knowing the window.
#pragma once

#include "platform/UnitTypes.h"

#include <functional>
#include <string>
#include <vector>

class TStringGrid
{
  public:
    TStringGrid(int ColCount = 5, int RowCount = 5);

    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    // Resizing keeps the texts of the cells that remain.
    void SetColCount(int Count);
    void SetRowCount(int Count);

    // Reading a cell outside the grid gives the empty text; writing one raises an error.
    const std::string& Cells(int Col, int Row) const;
    void SetCells(int Col, int Row, const std::string& Text);

    // The selected cells as Left, Top, Right, Bottom (columns and rows); all −1 is no selection.
    TRect Selection() const { return FSelection; }
    void SetSelection(TRect R);

    // Called after every change of size, text or selection, so that a view can refresh.
    std::function<void()> OnChange;

  private:
    void Changed();
    int FColCount = 0;
    int FRowCount = 0;
    std::vector<std::vector<std::string>> FCells; // [Col][Row]
    TRect FSelection{0, 0, 0, 0};
};
