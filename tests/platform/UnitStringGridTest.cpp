// The text grid keeps its cells across resizes and tells its view about changes.
#include "platform/UnitErrors.h"
#include "platform/UnitStringGrid.h"

#include <gtest/gtest.h>

TEST(StringGrid, CellsSurviveResizeAndOutOfRangeIsSafe)
{
    TStringGrid G(2, 9);
    int Changes = 0;
    G.OnChange = [&] { ++Changes; };
    G.SetCells(1, 8, "上");
    G.SetRowCount(10);
    EXPECT_EQ(G.Cells(1, 8), "上");
    G.SetRowCount(3);
    G.SetRowCount(9);
    EXPECT_EQ(G.Cells(1, 8), "");
    EXPECT_EQ(G.Cells(5, 5), "");
    EXPECT_THROW(G.SetCells(2, 0, "x"), EVarnelError);
    G.SetSelection({-1, -1, -1, -1});
    EXPECT_EQ(G.Selection().Left, -1);
    EXPECT_EQ(Changes, 5);
}
