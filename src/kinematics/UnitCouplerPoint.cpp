// The coupler point's position, velocity and acceleration from a solution of the four-bar solver.
#include "kinematics/UnitCouplerPoint.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"

#include <algorithm>
#include <cmath>

std::optional<TPlanePoint> CouplerOffset(TPlanePoint B, TPlanePoint C, double P, double Q)
{
    // The unit vector from the difference over a power of two near its size: exact, and no square of
    // a difference at any scale overflows or vanishes.
    const double DX = C.X - B.X, DY = C.Y - B.Y;
    const double Size = std::max(std::fabs(DX), std::fabs(DY));
    if (!(Size > 0) || !std::isfinite(Size))
        return std::nullopt;
    const int Exponent = std::ilogb(Size);
    const double SX = std::ldexp(DX, -Exponent), SY = std::ldexp(DY, -Exponent);
    const double Length = std::sqrt(SX * SX + SY * SY);
    const double UX = SX / Length, UY = SY / Length;
    return TPlanePoint{P * UX - Q * UY, P * UY + Q * UX};
}

std::optional<TCouplerState> CouplerPoint(const TclsVarnelCal& Cal, double P, double Q)
{
    return CouplerPoint(Cal, P, Q, Cal.FL4 * std::cos(Cal.FPhi4), Cal.FL4 * std::sin(Cal.FPhi4));
}

std::optional<TCouplerState> CouplerPoint(const TclsVarnelCal& Cal, double P, double Q, double DX, double DY)
{
    if (Cal.NoPosition())
        return std::nullopt;
    const double Phi1 = DegToRad(Cal.FPhi1);
    const double BX = Cal.FL1 * std::cos(Phi1), BY = Cal.FL1 * std::sin(Phi1);
    // C = D + L3·e^{iφ3}: the solver's φ3 is the rocker's true direction, its φ2 only modulo π.
    const double CX = DX + Cal.FL3 * std::cos(Cal.FPhi3);
    const double CY = DY + Cal.FL3 * std::sin(Cal.FPhi3);
    const auto R = CouplerOffset({BX, BY}, {CX, CY}, P, Q);
    if (!R)
        throw EInvalidOp(CouplerTooFar);
    const double RX = R->X, RY = R->Y;
    const double W1 = Cal.FOmega1, W2 = Cal.FOmega2, A2 = Cal.FAlpha2;
    TCouplerState E;
    E.X = BX + RX;
    E.Y = BY + RY;
    E.VX = -W1 * BY - W2 * RY;
    E.VY = W1 * BX + W2 * RX;
    E.AX = -W1 * W1 * BX - A2 * RY - W2 * W2 * RX;
    E.AY = -W1 * W1 * BY + A2 * RX - W2 * W2 * RY;
    if (!(std::isfinite(E.X) && std::isfinite(E.Y) && std::isfinite(E.VX) && std::isfinite(E.VY) &&
          std::isfinite(E.AX) && std::isfinite(E.AY)))
        throw EInvalidOp(CouplerTooFar);
    return E;
}
