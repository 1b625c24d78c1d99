// The hinged four-bar linkage as a value: its lengths, the frame's direction, the side of C, the crank's
// speed and the coupler point, with the one dyad, the one assembly test and the one placement of its
// joints that every question about its geometry goes through.
#pragma once

#include <optional>

class TclsVarnelCal;

// The side of joint C: "上" to the left of the directed line from B to D, "下" to the right. The data
// file and the solver keep it as the integer 0 or 1.
enum class TSide
{
    Upper = 0,
    Lower = 1,
};

// A at the origin, B = L1·e^{iφ1}, D = L4·e^{iφ4}, |BC| = L2, |DC| = L3, in the program's lengths (the
// property window's). φ4 is kept in radians, as the frame's direction is measured on the canvas, so
// that the solver gets it bit for bit; crank angles are in degrees, as everywhere the user sees them.
struct TLinkage
{
    double L1 = 130.0;   // crank AB
    double L2 = 260.0;   // coupler BC
    double L3 = 280.0;   // rocker DC, from D to C
    double L4 = 400.0;   // frame AD
    double Phi4 = 0.0;   // frame angle, radians
    TSide Side = TSide::Upper;
    double Omega1 = 20.0; // crank speed, rad/s, counter-clockwise positive
    // The coupler point E: P along B→C from B, Q to the left of B→C.
    double CouplerP = 130.0;
    double CouplerQ = 80.0;

    bool operator==(const TLinkage&) const = default;
};

struct TPlanePoint
{
    double X = 0, Y = 0;
    bool operator==(const TPlanePoint&) const = default;
};

// The dyad: joint C of two bars of lengths L2 (from B) and L3 (from D), on Side of the directed line
// B→D, by the law of cosines at B. Reach is false where the bars cannot meet (|cos| > 1, or B on D, or
// L2 = 0); C is then stretched along B→D at L2 from B, which is where the drawing puts it.
struct TDyad
{
    TPlanePoint C;
    bool Reach = true;
    double Toward = 0;  // G, the direction of B→D (AngleOfVector), radians
    double Opening = 0; // F, the angle at B between B→D and B→C, radians (0 where out of reach)
    double Direction = 0; // of B→C: G + F on the upper side, G − F on the lower
};
TDyad Dyad(TPlanePoint B, TPlanePoint D, double L2, double L3, TSide Side);

// Whether the loop closes at crank angle Phi1 (degrees): the loop-closure equation's discriminant is
// positive (see LoopClosure in UnitclsVarnelCal.h), the solver's own test and the tolerance every
// caller shares: a flat position of a change-point linkage (discriminant 0) does not count. Lengths
// whose squares overflow, or a rocker of no length, raise the arithmetic error.
bool CanAssemble(const TLinkage& Linkage, double Phi1);

// The joints at crank angle Phi1 (degrees), A at the origin, E the coupler point; nothing where the
// loop does not close there.
struct TLinkagePlace
{
    TPlanePoint A, B, C, D, E;
};
std::optional<TLinkagePlace> PlaceLinkage(const TLinkage& Linkage, double Phi1);
// B at crank angle Phi1 (degrees) and D, A at the origin: they stand also where the loop does not close.
TPlanePoint CrankEnd(const TLinkage& Linkage, double Phi1);
TPlanePoint FramePivot(const TLinkage& Linkage);

// The solver loaded with the linkage at crank angle Phi1 (degrees), and the linkage a solver holds (its
// coupler point the default one, which the solver does not know).
TclsVarnelCal SolverOf(const TLinkage& Linkage, double Phi1);
TLinkage LinkageOf(const TclsVarnelCal& Cal);
// The linkage's inputs (lengths, φ4, side, ω1) written into a solver, its crank angle and results kept.
void LoadLinkage(TclsVarnelCal& Cal, const TLinkage& Linkage);
