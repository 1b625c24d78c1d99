// The analyses of a linkage value over its crank angles: one position, the motion table, the motion
// curves and their extremes, the characteristics, and the coupler point's state, table and path.
#pragma once

#include "kinematics/UnitCouplerPoint.h"
#include "kinematics/UnitLinkage.h"
#include "kinematics/UnitLinkageCharacteristics.h"
#include "platform/UnitErrors.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// One row of the motion-parameter table: the crank angle in degrees, the solver's six outputs (φ2 and φ3
// in radians), and whether the linkage can be assembled there (the outputs are all 0 where it cannot).
struct TMotionRow
{
    double Phi1 = 0, Phi2 = 0, Phi3 = 0, Omega2 = 0, Omega3 = 0, Alpha2 = 0, Alpha3 = 0;
    bool Valid = false;
};

// One row of the coupler point's table: the crank angle in degrees and E's state, nothing where the
// linkage cannot be assembled.
struct TCouplerRow
{
    double Phi1 = 0;
    std::optional<TCouplerState> State;
};

// One sample of the curve sweep; its meaning changes from solver values to plot heights as the
// plot is laid out.
struct TCurveSample
{
    double Phi1 = 0, Phi2 = 0, Phi3 = 0, Omega2 = 0, Omega3 = 0, Alpha2 = 0, Alpha3 = 0;
};

// Which motion curves a plot shows: all six, or one alone. The values are those the curve window's
// choices have always had.
enum class TCurveKind
{
    All = 1,
    Phi2,
    Phi3,
    Omega2,
    Omega3,
    Alpha2,
    Alpha3,
};
// The curve Kind shows alone, 0 (φ2) to 5 (α3), in TCurveSample's order of value fields; Kind is not All.
inline int CurveIndex(TCurveKind Kind)
{
    return static_cast<int>(Kind) - static_cast<int>(TCurveKind::Phi2);
}
// The kind for 1 to 7; any other number raises EVarnelError.
TCurveKind CurveKindOf(int Kind);

// What an analysis raises when the solver, or the coupler point's arithmetic, fails at one of its crank
// angles: the error as it was (its kind and message), with that angle beside it.
class ECrankAngleFailure
{
  public:
    explicit ECrankAngleFailure(double Phi1) : FPhi1(Phi1) {}
    virtual ~ECrankAngleFailure() = default;
    // The crank angle it failed at, degrees.
    double FPhi1;
    virtual const char* Cause() const noexcept = 0;
};
template <typename TError> class EAtCrankAngle : public TError, public ECrankAngleFailure
{
  public:
    EAtCrankAngle(const TError& Error, double Phi1) : TError(Error), ECrankAngleFailure(Phi1) {}
    const char* Cause() const noexcept override { return this->what(); }
};

namespace Analysis
{

// A table has at most MaxTableSteps steps, that is 50 001 rows, made in pieces of at most TablePiece.
constexpr int MaxTableSteps = 50000;
constexpr std::size_t TablePiece = 4096;
// Round((To − From) / Step), halves to even; a zero step raises EZeroDivide.
int TableSteps(double From, double To, double Step);

// The solver's six results at crank angle Phi1 (degrees); an angle with no finite value in radians
// raises EVarnelError, a failure of the solver its error at Phi1.
TMotionRow MotionAt(const TLinkage& Linkage, double Phi1);

// The rows at From, From + Step, … (the angle accumulated by addition, as the crank turns step by
// step), Steps + 1 of them, none when Steps is negative; more than MaxTableSteps steps raise an error.
// In pieces of at most TablePiece, each handed to Piece as it is made, so that a long table is never
// held whole; a failure ends the pieces with its error at the failing crank angle.
void MotionTablePieces(const TLinkage& Linkage, double From, double Step, int Steps,
                       const std::function<void(const std::vector<TMotionRow>&)>& Piece);
std::vector<TMotionRow> MotionTable(const TLinkage& Linkage, double From, double Step, int Steps);

// The same rows for the coupler point (Linkage's CouplerP and CouplerQ).
void CouplerTablePieces(const TLinkage& Linkage, double From, double Step, int Steps,
                        const std::function<void(const std::vector<TCouplerRow>&)>& Piece);
std::vector<TCouplerRow> CouplerTable(const TLinkage& Linkage, double From, double Step, int Steps);

// The coupler point's state at crank angle Phi1 (degrees), nothing where the linkage cannot be
// assembled there.
std::optional<TCouplerState> CouplerAt(const TLinkage& Linkage, double Phi1);

// The coupler point's path over the crank's motion (the full turn from 0° to 360°, or the crank's range
// about Phi1): 361 crank angles, E relative to A; positions where the linkage cannot be assembled are
// left out. Closed where the crank turns fully.
struct TCouplerPath
{
    std::vector<TCouplerState> Points;
    bool Closed = false;
};
TCouplerPath CouplerPath(const TLinkage& Linkage, double Phi1);

// The characteristics with the crank at Phi1 (degrees).
TLinkageCharacteristics Characteristics(const TLinkage& Linkage, double Phi1);

// The motion curves from From to To, one degree apart (the angle accumulated by addition), after the
// continuity pass: Phi1 the crank angle, Phi2 and Phi3 continuous angles in degrees. Valid[i] is 1 where
// the linkage can be assembled and 0 where the sample holds the solver's zeros. A sweep that does not
// run upwards between finite angles, or has more samples than an int counts, raises an error.
struct TCurveSweep
{
    std::vector<TCurveSample> Samples;
    std::vector<int> Valid;
};
constexpr double CurveStep = 1;
int CurveSampleCount(double From, double To);
TCurveSweep SampleCurves(const TLinkage& Linkage, double From, double To);

// The continuity rules of the coupler's angle (a principal value in [−π/2, π/2]) and the rocker's (in
// [−π, π]): the angle after Prev, radians.
double UnwrapAngle2(double Prev, double Angle);
double UnwrapAngle3(double Prev, double Angle);

// The least and the greatest value of the curves Kind shows (all six, or one alone), with the indexes of
// the samples that hold them; ties go to the later sample. Only the samples where the linkage can be
// assembled count (Valid empty: all of them), and where there are none the curves have no extremes.
struct TCurveExtremes
{
    double Min = 0, Max = 0;
    std::size_t MinAt = 0, MaxAt = 0;
};
std::optional<TCurveExtremes> CurveExtremes(std::span<const TCurveSample> Samples, std::span<const int> Valid,
                                            TCurveKind Kind);

} // namespace Analysis
