// Shared geometry and list routines of the kinematics core.
#include "kinematics/UnitCommonMethod.h"

#include "platform/UnitDialogs.h"

#include <algorithm>
#include <cmath>

double AngleOfVector(double DY, double DX)
{
    if (std::fabs(DX) < 1e-15)
        return DY > 0 ? HalfPi : -HalfPi;
    double A = std::atan(DY / DX);
    if (DX < 0)
        A += Pi;
    return A;
}

namespace
{
// The quadrant rules shared by AngleOfLine and DistanceAndAngle, with the constants of the unit in use
// (radians or degrees). The axis tests are exact comparisons; coincident points give 0.
double QuadrantAngle(double X1, double Y1, double X2, double Y2, double Quarter, double Scale)
{
    const double DX = X2 - X1, DY = Y2 - Y1;
    if (DX == 0)
    {
        if (Y1 < Y2)
            return Quarter;
        if (Y1 > Y2)
            return 3 * Quarter;
    }
    if (DY == 0)
    {
        if (X1 > X2)
            return 2 * Quarter;
        return 0;
    }
    if (DX > 0 && DY > 0)
        return std::atan(DY / DX) * Scale;
    if (DX < 0 && DY > 0)
        return Quarter - std::atan(DX / DY) * Scale;
    if (DX < 0 && DY < 0)
        return std::atan(DY / DX) * Scale + 2 * Quarter;
    return 3 * Quarter - std::atan(DX / DY) * Scale;
}
} // namespace

double AngleOfLine(double X1, double Y1, double X2, double Y2)
{
    return QuadrantAngle(X1, Y1, X2, Y2, HalfPi, 1.0);
}

void DistanceAndAngle(double X1, double Y1, double X2, double Y2, double& Dist, double& AngleDeg)
{
    Dist = Distance(X1, Y1, X2, Y2);
    AngleDeg = QuadrantAngle(X1, Y1, X2, Y2, 90.0, 180.0 / Pi);
}

int SquareSafeExponent(double Largest)
{
    // 2^±400 squared and summed a few times stays well inside the normal numbers.
    const double M = std::fabs(Largest);
    return M > 0x1p400 || (M < 0x1p-400 && M > 0) ? std::ilogb(M) : 0;
}

double Distance(double X1, double Y1, double X2, double Y2)
{
    const double DX = X2 - X1, DY = Y2 - Y1;
    const int E = SquareSafeExponent(std::max(std::fabs(DX), std::fabs(DY)));
    if (E == 0)
        return std::sqrt(DX * DX + DY * DY);
    const double X = std::ldexp(DX, -E), Y = std::ldexp(DY, -E);
    return std::ldexp(std::sqrt(X * X + Y * Y), E);
}

void RotatePoint(double CX, double CY, double X, double Y, double Angle, double& NX, double& NY)
{
    const double C = std::cos(Angle), S = std::sin(Angle);
    NX = CX + C * (X - CX) - S * (Y - CY);
    NY = CY + S * (X - CX) + C * (Y - CY);
}

void ArcEndPoints(double CX, double CY, double R, double A1, double A2, double& X1, double& Y1, double& X2,
                  double& Y2)
{
    RotatePoint(CX, CY, CX + R, CY, A1, X1, Y1);
    RotatePoint(CX, CY, CX + R, CY, A2, X2, Y2);
}

void CircleBounds(double X, double Y, double R, double& Left, double& Top, double& Right, double& Bottom)
{
    Left = X - R;
    Top = Y + R;
    Right = X + R;
    Bottom = Y - R;
}

void PointOnSegment(double X1, double Y1, double X2, double Y2, double Ratio, double& X, double& Y)
{
    const double Theta = AngleOfLine(X1, Y1, X2, Y2);
    const double G = Ratio * Distance(X1, Y1, X2, Y2);
    X = X1 + G * std::cos(Theta);
    Y = Y1 + G * std::sin(Theta);
}

double PointToLineDistance(double PX, double PY, double X1, double Y1, double X2, double Y2)
{
    if (std::fabs(X2 - X1) < 1e-19)
        return std::fabs(PX - X1);
    // The line y - Y1 = k (x - X1): distance |k (PX - X1) - (PY - Y1)| / sqrt(k² + 1).
    const double K = (Y2 - Y1) / (X2 - X1);
    return std::fabs(K * (PX - X1) - (PY - Y1)) / std::sqrt(K * K + 1);
}

bool InHalfTurn(double PX, double PY, double CX, double CY, double RX, double RY)
{
    const double A = AngleOfLine(CX, CY, RX, RY);
    const double B = AngleOfLine(CX, CY, PX, PY);
    if (A >= 0 && A <= Pi)
        return A <= B && B <= A + Pi;
    if (A > Pi && A <= TwoPi)
        return (A <= B && B <= TwoPi) || (B >= 0 && B <= A - Pi);
    return false;
}

bool PointInRect(TPoint P, TRect R)
{
    return R.Left <= P.X && P.X <= R.Right && R.Bottom <= P.Y && P.Y <= R.Top;
}

namespace
{
const char* const ElementNames[7] = {"支承约束",     "滑道约束",     "单杆",       "回转件",
                                     "双杆二级杆组", "滑块二级杆组", "液压气动缸"};

// Calls Store for each comma-separated item of List; Store returns false to stop the scan.
template <class F> void ScanList(const std::string& List, F Store)
{
    const std::string S = List + ",";
    size_t Start = 0;
    for (size_t I = 0; I < S.size(); ++I)
        if (S[I] == ',')
        {
            if (!Store(S.substr(Start, I - Start)))
                return;
            Start = I + 1;
        }
}
} // namespace

void ElementNameToCode(const std::string& Name, std::string& Code)
{
    for (int I = 0; I < 7; ++I)
        if (Name == ElementNames[I])
        {
            Code = std::to_string(I + 1);
            return;
        }
    Code.assign(1, '0');
}

void CodeListToElementNames(const std::string& List, int& Count, std::vector<std::string>& Items)
{
    // Only the first 13 items are kept: that is the room every caller has.
    constexpr int MaxItems = 13;
    Items.clear();
    ScanList(List, [&](const std::string& Item) {
        if (Item.size() == 1 && Item[0] >= '1' && Item[0] <= '7')
            Items.push_back(ElementNames[Item[0] - '1']);
        else
            Items.push_back(Item);
        return static_cast<int>(Items.size()) < MaxItems;
    });
    Count = static_cast<int>(Items.size());
}

int ChangeStringToArray(const std::string& S, std::vector<std::string>& Items, int ArrayLen)
{
    const int Room = ArrayLen > 0 ? ArrayLen + 1 : 1;
    Items.assign(static_cast<size_t>(Room), std::string());
    int J = 0;
    ScanList(S, [&](const std::string& Item) {
        Items[static_cast<size_t>(J)] = Item;
        ++J;
        if (J > ArrayLen)
        {
            Dialogs().Information("出错( ChangeStringToArray )： ArrayLen < J , 建议增大ArrayLen");
            return false;
        }
        return true;
    });
    return J;
}
