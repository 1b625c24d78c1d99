// Key and outline points of a link.
#include "model/UnitclsPoint.h"

#include "kinematics/UnitCommonMethod.h"

#include <cmath>

void TclsPoint::SetLocalXY(double X, double Y)
{
    FDistance = Distance(0, 0, X, Y);
    if (std::fabs(X) < 1e-15)
        FAngle = Y > 0 ? HalfPi : -HalfPi;
    else
    {
        FAngle = std::atan(Y / X);
        if (X < 0)
            FAngle += Pi;
    }
}

void TclsPoint::ScaleBy(double K)
{
    if (std::fabs(K) < 1e-15)
        return;
    FDistance *= K;
    FPointScale = 1.0;
}

void TclsPoint::SetScale(double S)
{
    if (std::fabs(S) < 1e-15)
        return;
    // FPointScale is never 0: it is 1 or an S that passed the test above.
    FDistance = FDistance * S / FPointScale;
    FPointScale = S;
}

double TclsPoint::GetX() const
{
    return FX0 + FDistance * std::cos(FAngle + FRotation);
}

double TclsPoint::GetY() const
{
    return FY0 + FDistance * std::sin(FAngle + FRotation);
}
