// Integer points and rectangles: pixel positions, handle boxes and link extents.
#pragma once

struct TPoint
{
    int X = 0;
    int Y = 0;
};

// In world terms (y up) Top is the larger y; on the screen the caller decides.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};
