// Shared stateless routines: plane geometry in the world frame (x right, y up, radians
// counter-clockwise from +x) and the comma-separated list splitters of the part library.
#pragma once

#include "platform/UnitTypes.h"

#include <string>
#include <vector>

constexpr double Pi = 3.14159265358979324;
constexpr double TwoPi = 2 * Pi;
constexpr double HalfPi = Pi / 2;

// Degrees to radians and back, always as X·π/180 and X·180/π in this order of operations, so that a
// value turned the same way anywhere in the program has the same bits.
constexpr double DegToRad(double Deg)
{
    return Deg * Pi / 180;
}
constexpr double RadToDeg(double Rad)
{
    return Rad * 180 / Pi;
}

// Direction of the vector (DX, DY) in (-π/2, 3π/2); a null vector gives -π/2.
double AngleOfVector(double DY, double DX);
// Direction from (X1, Y1) to (X2, Y2) in [0, 2π); coincident points give 0.
double AngleOfLine(double X1, double Y1, double X2, double Y2);
// Distance, and the direction of AngleOfLine in degrees [0, 360).
void DistanceAndAngle(double X1, double Y1, double X2, double Y2, double& Dist, double& AngleDeg);
double Distance(double X1, double Y1, double X2, double Y2);
// The power of two to divide lengths by before squaring them, so that squares of lengths up to the
// largest neither overflow nor fall into the subnormals: 0 (nothing to do) for every ordinary size, and
// exact where it is not, so a length's bits never depend on its unit.
int SquareSafeExponent(double Largest);
// (X, Y) turned counter-clockwise by Angle about (CX, CY).
void RotatePoint(double CX, double CY, double X, double Y, double Angle, double& NX, double& NY);
// The points of the circle (CX, CY, R) at the angles A1 and A2.
void ArcEndPoints(double CX, double CY, double R, double A1, double A2, double& X1, double& Y1, double& X2,
                  double& Y2);
// The y-up box of a circle: Top is Y + R.
void CircleBounds(double X, double Y, double R, double& Left, double& Top, double& Right, double& Bottom);
// The point Ratio of the way from the first point towards the second.
void PointOnSegment(double X1, double Y1, double X2, double Y2, double Ratio, double& X, double& Y);
double PointToLineDistance(double PX, double PY, double X1, double Y1, double X2, double Y2);
// Seen from C, the direction to P lies within the half-turn counter-clockwise from the direction to R
// (bounds included): the side test of a joint against a line.
bool InHalfTurn(double PX, double PY, double CX, double CY, double RX, double RY);
// Left <= X <= Right and Bottom <= Y <= Top, for a y-up rectangle.
bool PointInRect(TPoint P, TRect R);

// Element-type codes "1".."7" of the part library and their names; "0" is no known type.
void ElementNameToCode(const std::string& Name, std::string& Code);
// The comma-separated items of List (at most 13 are kept), codes "1".."7" replaced by their names.
void CodeListToElementNames(const std::string& List, int& Count, std::vector<std::string>& Items);
// Splits S at commas into Items (resized to ArrayLen + 1 entries, the first ArrayLen cleared) and returns
// the number stored; a list longer than ArrayLen is reported once and cut after ArrayLen + 1 items.
int ChangeStringToArray(const std::string& S, std::vector<std::string>& Items, int ArrayLen);
