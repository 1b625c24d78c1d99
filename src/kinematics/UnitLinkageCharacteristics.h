// The characteristics of the hinged four-bar linkage in closed form: Grashof's condition and the kind of
// four-bar, which links turn fully, the crank's range where it does not, the rocker's limit positions
// (the dead points when the rocker drives) with the swing angle, the crank angle between the limit
// positions and the time-ratio coefficient, and the transmission angle now and at its extremes.
//
// The linkage is the solver's (see UnitclsVarnelCal.h): A at the origin, B = L1·e^{iφ1} the crank's end,
// D = L4·e^{iφ4} the rocker's pivot, C = D + L3·e^{iφ3}, |BC| = L2; side 0 puts C to the left of the
// directed line B→D, side 1 to the right. Every value is computed in closed form (half-angle forms of the
// law of cosines), never read off samples. Angles are in degrees; directions (φ1, φ3, the crank's range)
// lie in [0, 360).
#pragma once

#include <optional>
#include <vector>

class TclsVarnelCal;

// The kind of four-bar, by the textbook rule (孙桓《机械原理》 and others): with Grashof's condition
// (shortest + longest ≤ the sum of the other two) the shortest link as the frame gives a double-crank,
// as the crank or the rocker (beside the frame) a crank-rocker, as the coupler a double-rocker; without
// it every linkage is a double-rocker. The kind is decided from which of crank and rocker turn fully,
// which is the same rule for a single shortest link; where two links tie for the shortest it names the
// parallelogram (L1 = L3, L2 = L4) a double-crank, as the textbooks do.
enum class TLinkageKind
{
    CrankRocker,  // 曲柄摇杆机构: the crank turns fully, the rocker swings
    DoubleCrank,  // 双曲柄机构: both turn fully
    DoubleRocker, // 双摇杆机构: neither turns fully
};

// How far apart, relative to the longest link, two sums of lengths may lie and still count as equal in
// every test of Grashof's condition and of the change point: lengths that come out of a computation
// (a design, a file's scale times its canvas length) are change points to about 1E-13.
constexpr double GrashofTolerance = 1e-10;

// "曲柄摇杆机构", "双曲柄机构" or "双摇杆机构" (UTF-8).
const char* LinkageKindName(TLinkageKind Kind);
// "crank-rocker", "double-crank" or "double-rocker", as the command line's CSV writes it.
const char* LinkageKindCsvName(TLinkageKind Kind);

// One limit position of the rocker: the crank angle φ1 and the rocker angle φ3, degrees in [0, 360).
struct TLimitPosition
{
    double Phi1 = 0, Phi3 = 0;
    // At the flat position of a change-point linkage (all four joints in line): the loop does not
    // close there, so the position is named as that flat position and not as one the linkage takes.
    bool Flat = false;
};

// One extreme of the transmission angle γ over the crank's motion: γ in degrees (0 to 90) and the crank
// angle φ1 where it occurs, degrees in [0, 360). Where it occurs at two crank angles, either is given.
struct TGammaExtreme
{
    double Gamma = 0, Phi1 = 0;
    bool Flat = false; // Phi1 is the flat position of a change point, which γ only approaches
};

struct TLinkageCharacteristics
{
    TLinkageKind Kind = TLinkageKind::DoubleRocker;
    bool Grashof = false;        // shortest + longest ≤ the sum of the other two
    bool ChangePoint = false;    // shortest + longest = the sum of the other two: a flat position exists
    bool CrankFullTurn = false;  // the crank L1 turns through the whole circle
    bool RockerFullTurn = false; // the rocker L3 turns through the whole circle
    // The loop closes at some crank angle. When it does not, none of the optional values is set.
    bool Assembles = false;

    // Where the crank does not turn fully: its range, the counter-clockwise arc from CrankFrom to
    // CrankTo. Where the loop closes on two separate arcs, the one holding the present crank angle (the
    // nearer one when the loop does not close there).
    std::optional<double> CrankFrom, CrankTo;

    // Where the crank turns fully and the rocker does not: the rocker's limit positions on the linkage's
    // own side, crank and coupler in line. Limit1 is the stretched one (|AC| = L1 + L2), Limit2 the
    // folded one (|AC| = |L2 − L1|). They are the dead points when the rocker drives. Not set either in
    // the one degenerate case L1 = L2, where the folded position puts C on A and has no crank angle.
    std::optional<TLimitPosition> Limit1, Limit2;
    std::optional<double> SwingAngle; // ψ, the angle C1·D·C2 the rocker swings through, 0 to 180
    std::optional<double> LimitAngle; // θ (极位夹角), the angle C1·A·C2, 0 to 180
    std::optional<double> TimeRatio;  // K = (180 + θ) / (180 − θ)

    // The transmission angle γ (传动角): the acute angle between coupler and rocker at C, 0 to 90. Now,
    // at the present crank angle (not set when the loop does not close there), and its extremes over
    // the crank's motion (the full turn, or the crank's range).
    std::optional<double> GammaNow;
    std::optional<TGammaExtreme> GammaMin, GammaMax;

    // The crank angles (degrees in [0, 360)) of a change point's flat positions, where all four joints
    // lie in line and the loop does not close: none, one or two (a parallelogram's).
    std::vector<double> FlatPositions;
};

// The one rule for a linkage's lengths that every analysis over its crank angles applies: each a
// positive finite number (a frame of no length puts D on A), and the longest at most MaxLengthSpan
// times the shortest. Raises EVarnelError (ELengthSpan for the span) naming the length.
void CheckLinkageLengths(double L1, double L2, double L3, double L4);

// The characteristics of the linkage with lengths L1 (crank AB), L2 (coupler BC), L3 (rocker DC), L4
// (frame AD), frame angle Phi4 and present crank angle Phi1 (both degrees) and side 0 or 1. Lengths that
// are not positive finite numbers, angles that are not finite, or another side raise EVarnelError.
TLinkageCharacteristics LinkageCharacteristics(double L1, double L2, double L3, double L4, double Phi4,
                                               int Side, double Phi1);

// The same for the solver's inputs: FL1..FL4, FPhi4 (radians), FSide and FPhi1 (degrees).
TLinkageCharacteristics LinkageCharacteristics(const TclsVarnelCal& Cal);
