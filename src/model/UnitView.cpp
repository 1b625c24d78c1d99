// The view's conversions between canvas points and screen pixels.
#include "model/UnitView.h"

#include "platform/UnitNumbers.h"

#include <algorithm>
#include <climits>

int PixelOffset(int Pixel, long long By)
{
    return static_cast<int>(std::clamp<long long>(Pixel + By, INT_MIN, INT_MAX));
}

int TView::Column(double X) const
{
    return Round(X);
}

int TView::Row(double Y) const
{
    return PixelOffset(Height, -static_cast<long long>(Round(Y)));
}
