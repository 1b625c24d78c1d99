// The view: real lengths to canvas units, canvas points to screen pixels with y turned over, and back.
#include "model/UnitView.h"

#include <gtest/gtest.h>

#include <climits>

TEST(View, RowsTurnTheCanvasOver)
{
    TView V;
    V.Height = 600;
    const struct
    {
        double Y;
        int Row;
    } Cases[] = {
        {0, 600},
        {600, 0},
        {299.4, 301},
        {-10, 610},
        // Halves round to even.
        {0.5, 600},
        {1.5, 598},
        {-0.5, 600},
        // Far off the canvas: the rounding saturates, and the turn over stays in the int range.
        {1e300, 600 - INT_MAX},
        {-1e300, INT_MAX},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(V.Row(C.Y), C.Row) << C.Y;
    EXPECT_EQ(V.Column(12.5), 12);
    EXPECT_EQ(V.Column(13.5), 14);
    EXPECT_EQ(V.Pixel(12.4, 10).X, 12);
    EXPECT_EQ(V.Pixel(12.4, 10).Y, 590);
    // A press on a row is at the canvas y that the row was drawn from.
    for (int Row : {0, 1, 299, 600, 700})
        EXPECT_EQ(V.Row(V.CanvasY(Row)), Row);
}

TEST(View, ScaleConvertsLengthsBothWays)
{
    TView V;
    V.Scale = 1.4;
    EXPECT_DOUBLE_EQ(V.ToCanvas(100), 140);
    EXPECT_DOUBLE_EQ(V.ToReal(140), 100);
    for (double Real : {0.1, 130.0, 4e5})
        EXPECT_NEAR(V.ToReal(V.ToCanvas(Real)), Real, 1e-12 * Real);
}
