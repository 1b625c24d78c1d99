// A point E fixed to the coupler BC: its position, velocity and acceleration from the four-bar solver's
// results at one crank angle, in closed form.
#pragma once

#include "kinematics/UnitLinkage.h"

#include <optional>

class TclsVarnelCal;

// Where E lies from B on a coupler from B to C: r = E − B = P·u + Q·n, u the unit vector from B to C and
// n its left normal (u turned a quarter counter-clockwise), so P runs along BC from B and Q to the left
// of B→C. Nothing where B and C coincide. Every place that puts E on its coupler goes through this.
std::optional<TPlanePoint> CouplerOffset(TPlanePoint B, TPlanePoint C, double P, double Q);

// The cause of EInvalidOp where E's position, velocity or acceleration has no finite value: a point so
// far from its coupler (or a crank so fast) that they overflow.
inline constexpr const char* CouplerTooFar =
    "the coupler point is too far: its position, velocity or acceleration is not a finite number";

// E relative to A, in the solver's frame (x along the canvas's x axis, y upwards), in real lengths, and
// its velocity and acceleration in real lengths per second and per second squared.
struct TCouplerState
{
    double X = 0, Y = 0, VX = 0, VY = 0, AX = 0, AY = 0;
};

// E = B + P·u + Q·n, u the unit vector from B to C and n its left normal (u turned a quarter
// counter-clockwise), so P runs along BC from B and Q to the left of B→C. With the crank turning at the
// constant ω1 and the coupler at ω2, α2 (the solver's FOmega2, FAlpha2, derivatives of the direction of
// B→C), and r = E − B:
//   v_E = ω1·L1·(−sin φ1, cos φ1) + ω2·(−r_y, r_x)
//   a_E = −ω1²·B + α2·(−r_y, r_x) − ω2²·r
// Cal holds a solution (Calculate has run); nothing where it holds the no-position result.
std::optional<TCouplerState> CouplerPoint(const TclsVarnelCal& Cal, double P, double Q);
// The same with the rocker's pivot D = L4·(cos φ4, sin φ4) given, for sweeps in which it stays.
std::optional<TCouplerState> CouplerPoint(const TclsVarnelCal& Cal, double P, double Q, double DX, double DY);
