// One tick of the crank driver.
#include "model/UnitclsMotor.h"

#include "model/UnitclsPole.h"

#include <cmath>

void TclsMotor::SetLink(TclsPole* Link)
{
    FLink = Link;
}

void TclsMotor::SetAngle(double A)
{
    FCrankAngle = A;
    TurnLink();
}

void TclsMotor::SetMinAngle(double A)
{
    FMinAngle = A;
    // A range of a full turn, or short of it by less than about 3e-4 rad, counts as full rotation.
    FLimited = std::fabs(FMaxAngle - A) <= 6.28298;
}

void TclsMotor::SetReverse(bool Value)
{
    FReverse = Value;
}

void TclsMotor::SetDirection(bool Clockwise)
{
    FStep = Clockwise ? -std::fabs(FStep) : std::fabs(FStep);
    FReverse = false;
}

void TclsMotor::Step()
{
    if (FReverse)
    {
        FReverse = false;
        FStep = -FStep;
    }
    FCrankAngle += FStep;
    if (FLimited && FCrankAngle < FMinAngle)
    {
        FCrankAngle = FMinAngle;
        FStep = std::fabs(FStep);
    }
    else if (FLimited && FCrankAngle > FMaxAngle)
    {
        FCrankAngle = FMaxAngle;
        FStep = -std::fabs(FStep);
    }
    // The crank follows the clamped angle at either bound, so it never lags one tick behind.
    TurnLink();
}

void TclsMotor::TurnLink()
{
    if (FLink)
        FLink->SetAngle(FCrankAngle);
}
