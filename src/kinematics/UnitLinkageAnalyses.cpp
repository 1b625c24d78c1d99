// The analyses of a linkage value: each loads a solver of its own from the value and runs it through the
// crank sweep, so that no caller's solver is ever borrowed or put back.
#include "kinematics/UnitLinkageAnalyses.h"

#include "kinematics/UnitCommonMethod.h"
#include "kinematics/UnitVarnelSweep.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitNumbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <limits>

namespace
{

// The solver's error (a zero divisor or an undefined operation) at crank angle Phi1; any other error,
// such as an angle refused before the solver saw it, as it is.
[[noreturn]] void RaiseAt(const std::exception_ptr& Failure, double Phi1)
{
    try
    {
        std::rethrow_exception(Failure);
    }
    catch (const EZeroDivide& E)
    {
        throw EAtCrankAngle<EZeroDivide>(E, Phi1);
    }
    catch (const EInvalidOp& E)
    {
        throw EAtCrankAngle<EInvalidOp>(E, Phi1);
    }
}

// Runs Make, whose failure is one at crank angle Phi1.
template <typename TMake> auto AtAngle(double Phi1, const TMake& Make)
{
    try
    {
        return Make();
    }
    catch (const EVarnelError&)
    {
        RaiseAt(std::current_exception(), Phi1);
    }
}

// The one rule for the lengths, before any crank angle is solved.
void CheckLengths(const TLinkage& L)
{
    CheckLinkageLengths(L.L1, L.L2, L.L3, L.L4);
}

// The crank sweep at Angles, each checked as one position checks it: the solved ones up to the first
// failure, whose error the result holds (an angle refused before the solver saw it included).
TCrankSweep SweepAt(const TclsVarnelCal& Cal, const std::vector<double>& Angles)
{
    std::size_t Checked = 0;
    std::exception_ptr CheckFailure;
    try
    {
        for (; Checked < Angles.size(); ++Checked)
            CheckCrankAngle(Angles[Checked]);
    }
    catch (const EVarnelError&)
    {
        CheckFailure = std::current_exception();
    }
    TCrankSweep Sweep = SolveCrankSweep(Cal, Angles.data(), Checked, true);
    if (!Sweep.Failure)
        Sweep.Failure = CheckFailure;
    return Sweep;
}

// The sweep's failure, if it has one, at the angle where it happened.
void RaiseSweepFailure(const TCrankSweep& Sweep, const double* Angles)
{
    if (Sweep.Failure)
        RaiseAt(Sweep.Failure, Angles[Sweep.Solved]);
}

// The table's crank angles in pieces: Piece(Angles) for each, the angle accumulated by addition
// throughout.
void AnglePieces(double From, double Step, int Steps,
                 const std::function<void(const std::vector<double>&)>& Piece)
{
    if (Steps > Analysis::MaxTableSteps)
        throw EVarnelError("A table of " + IntToStr(Steps) + " steps is beyond the " +
                           IntToStr(Analysis::MaxTableSteps) + " it may have");
    if (Steps < 0)
        return;
    std::vector<double> Angles;
    double Phi = From;
    for (std::size_t Left = static_cast<std::size_t>(Steps) + 1; Left > 0;)
    {
        Angles.resize(std::min(Left, Analysis::TablePiece));
        for (double& Angle : Angles)
        {
            Angle = Phi;
            Phi += Step;
        }
        Left -= Angles.size();
        Piece(Angles);
    }
}

// The rows of a table made in pieces, gathered.
template <typename TRow, typename TPieces> std::vector<TRow> WholeTable(int Steps, const TPieces& Pieces)
{
    std::vector<TRow> Rows;
    if (Steps >= 0 && Steps <= Analysis::MaxTableSteps)
        Rows.reserve(static_cast<std::size_t>(Steps) + 1);
    Pieces([&](const std::vector<TRow>& Piece) { Rows.insert(Rows.end(), Piece.begin(), Piece.end()); });
    return Rows;
}

// One continuity rule: a previous angle in [PrevLo, PrevHi] and a new principal value in
// [AngleLo, AngleHi], bounds included, shift the new value by Shift. The first rule that matches applies.
struct TUnwrapRule
{
    double PrevLo, PrevHi, AngleLo, AngleHi, Shift;
};

constexpr double Any = std::numeric_limits<double>::infinity();

// φ2 is a principal value in [−π/2, π/2]: where the coupler passes the vertical it jumps by π, and the
// rules carry it on across half-turns, up or down.
constexpr TUnwrapRule Unwrap2Rules[] = {
    {0, 0, -Any, Any, 0}, // a fresh start keeps the principal value
    {Pi / 18, HalfPi, -HalfPi, 0, Pi},
    {HalfPi, Pi, -HalfPi, 0, Pi},
    {HalfPi, Pi, 0, HalfPi, Pi},
    {Pi, 3 * Pi / 2, 0, HalfPi, Pi},
    {Pi, 3 * Pi / 2, -HalfPi, 0, TwoPi},
    {3 * Pi / 2, TwoPi, -HalfPi, 0, TwoPi},
    {-HalfPi, -Pi / 4, Pi / 4, HalfPi, -Pi},
    {-Pi, -HalfPi, 0, HalfPi, -Pi},
    {-Pi, -3 * Pi / 4, -HalfPi, 0, -Pi},
    {-3 * Pi / 2, -Pi, -HalfPi, 0, -Pi},
};

// φ3 is a principal value in [−π, π]: it jumps by 2π where the rocker passes the −x direction.
constexpr TUnwrapRule Unwrap3Rules[] = {
    {0, 0, -Pi, -HalfPi, TwoPi},
    {Pi, 3 * Pi / 2, -Pi, -HalfPi, TwoPi},
    {Pi, 3 * Pi / 2, -HalfPi, 0, TwoPi},
    {3 * Pi / 2, TwoPi, -HalfPi, 0, TwoPi},
    {3 * Pi / 2, TwoPi, 0, HalfPi, TwoPi},
    {0, 0, -Any, Any, 0},
    {HalfPi, Pi, -Pi, -HalfPi, TwoPi},
    {-Pi, -HalfPi, HalfPi, Pi, -TwoPi},
    {-3 * Pi / 2, -Pi, HalfPi, Pi, -TwoPi},
};

template <std::size_t Count>
double ApplyUnwrapRules(const TUnwrapRule (&Rules)[Count], double Prev, double Angle)
{
    for (const TUnwrapRule& R : Rules)
        if (Prev >= R.PrevLo && Prev <= R.PrevHi && Angle >= R.AngleLo && Angle <= R.AngleHi)
            return Angle + R.Shift;
    return Angle;
}

// The value fields of a sample, in the order of the curve kinds φ2 to α3.
constexpr double TCurveSample::*CurveFields[6] = {&TCurveSample::Phi2,   &TCurveSample::Phi3,
                                                  &TCurveSample::Omega2, &TCurveSample::Omega3,
                                                  &TCurveSample::Alpha2, &TCurveSample::Alpha3};

} // namespace

TCurveKind CurveKindOf(int Kind)
{
    if (Kind < static_cast<int>(TCurveKind::All) || Kind > static_cast<int>(TCurveKind::Alpha3))
        throw EVarnelError("Curve kind " + IntToStr(Kind) + " is not one of 1 to 7");
    return static_cast<TCurveKind>(Kind);
}

namespace Analysis
{

int TableSteps(double From, double To, double Step)
{
    if (Step == 0)
        throw EZeroDivide();
    // To the nearest whole step, halves to even. Round gives the int range's end for an overflowing
    // quotient, which the step limit then refuses.
    return Round((To - From) / Step);
}

TMotionRow MotionAt(const TLinkage& Linkage, double Phi1)
{
    CheckLengths(Linkage);
    CheckCrankAngle(Phi1);
    TclsVarnelCal Cal = SolverOf(Linkage, Phi1);
    AtAngle(Phi1, [&] { Cal.CalculateNamingTheCause(); });
    return {Phi1,        Cal.FPhi2,   Cal.FPhi3,   Cal.FOmega2,
            Cal.FOmega3, Cal.FAlpha2, Cal.FAlpha3, !Cal.NoPosition()};
}

void MotionTablePieces(const TLinkage& Linkage, double From, double Step, int Steps,
                       const std::function<void(const std::vector<TMotionRow>&)>& Piece)
{
    CheckLengths(Linkage);
    const TclsVarnelCal Cal = SolverOf(Linkage, From);
    std::vector<TMotionRow> Rows;
    AnglePieces(From, Step, Steps,
                [&](const std::vector<double>& Angles)
                {
                    const TCrankSweep Sweep = SweepAt(Cal, Angles);
                    RaiseSweepFailure(Sweep, Angles.data());
                    Rows.resize(Angles.size());
                    for (std::size_t I = 0; I < Rows.size(); ++I)
                        Rows[I] = {Angles[I],       Sweep.Phi2[I],   Sweep.Phi3[I],   Sweep.Omega2[I],
                                   Sweep.Omega3[I], Sweep.Alpha2[I], Sweep.Alpha3[I], Sweep.Valid[I] != 0};
                    Piece(Rows);
                });
}

std::vector<TMotionRow> MotionTable(const TLinkage& Linkage, double From, double Step, int Steps)
{
    return WholeTable<TMotionRow>(Steps, [&](const auto& Piece)
                                  { MotionTablePieces(Linkage, From, Step, Steps, Piece); });
}

void CouplerTablePieces(const TLinkage& Linkage, double From, double Step, int Steps,
                        const std::function<void(const std::vector<TCouplerRow>&)>& Piece)
{
    CheckLengths(Linkage);
    const TclsVarnelCal Cal = SolverOf(Linkage, From);
    std::vector<TCouplerRow> Rows;
    AnglePieces(From, Step, Steps,
                [&](const std::vector<double>& Angles)
                {
                    const TCrankSweep Sweep = SweepAt(Cal, Angles);
                    // The point at each solved angle in turn, before the sweep's own failure: a point
                    // whose arithmetic fails is a failure at its angle.
                    Rows.resize(Sweep.Solved);
                    TclsVarnelCal At = Cal;
                    for (std::size_t I = 0; I < Sweep.Solved; ++I)
                    {
                        LoadSweepPosition(At, Sweep, I, Angles[I]);
                        Rows[I] = {Angles[I],
                                   AtAngle(Angles[I], [&]
                                           { return CouplerPoint(At, Linkage.CouplerP, Linkage.CouplerQ); })};
                    }
                    RaiseSweepFailure(Sweep, Angles.data());
                    Piece(Rows);
                });
}

std::vector<TCouplerRow> CouplerTable(const TLinkage& Linkage, double From, double Step, int Steps)
{
    return WholeTable<TCouplerRow>(Steps, [&](const auto& Piece)
                                   { CouplerTablePieces(Linkage, From, Step, Steps, Piece); });
}

std::optional<TCouplerState> CouplerAt(const TLinkage& Linkage, double Phi1)
{
    CheckLengths(Linkage);
    CheckCrankAngle(Phi1);
    TclsVarnelCal Cal = SolverOf(Linkage, Phi1);
    return AtAngle(Phi1,
                   [&]
                   {
                       Cal.CalculateNamingTheCause();
                       return CouplerPoint(Cal, Linkage.CouplerP, Linkage.CouplerQ);
                   });
}

TCouplerPath CouplerPath(const TLinkage& Linkage, double Phi1)
{
    constexpr int PathSteps = 360;
    TclsVarnelCal Cal = SolverOf(Linkage, Phi1);
    // Where the crank does not turn fully, its range: the arc it stands in.
    const TLinkageCharacteristics Traits = LinkageCharacteristics(Cal);
    double From = 0, To = 360;
    if (!Traits.CrankFullTurn && Traits.CrankFrom && Traits.CrankTo)
    {
        From = *Traits.CrankFrom;
        To = *Traits.CrankTo;
        if (To < From)
            To += 360;
    }
    TCouplerPath Path;
    Path.Closed = Traits.CrankFullTurn;
    if (!Traits.Assembles)
        return Path;
    Path.Points.reserve(PathSteps + 1);
    const double DX = Cal.FL4 * std::cos(Cal.FPhi4), DY = Cal.FL4 * std::sin(Cal.FPhi4);
    // Each angle from the ends, not accumulated, so that the last one is the range's end.
    double Angles[PathSteps + 1];
    for (int I = 0; I <= PathSteps; ++I)
        Angles[I] = From + (To - From) * I / PathSteps;
    const TCrankSweep Sweep = SolveCrankSweep(Cal, Angles, PathSteps + 1, false);
    for (std::size_t I = 0; I < Sweep.Solved; ++I)
    {
        LoadSweepPosition(Cal, Sweep, I, Angles[I]);
        if (const auto E = AtAngle(Angles[I], [&]
                                   { return CouplerPoint(Cal, Linkage.CouplerP, Linkage.CouplerQ, DX, DY); }))
            Path.Points.push_back(*E);
    }
    RaiseSweepFailure(Sweep, Angles);
    return Path;
}

TLinkageCharacteristics Characteristics(const TLinkage& Linkage, double Phi1)
{
    return LinkageCharacteristics(SolverOf(Linkage, Phi1));
}

int CurveSampleCount(double From, double To)
{
    const double Span = (To - From) / CurveStep;
    if (!(To >= From) || !std::isfinite(Span))
        throw EVarnelError("The crank angles of the curves must run upwards from a finite first angle "
                           "to a finite last one");
    const int Steps = Round(Span);
    if (Steps == INT_MAX)
        throw EVarnelError("The sweep of the crank angle has too many samples");
    return Steps + 1;
}

TCurveSweep SampleCurves(const TLinkage& Linkage, double From, double To)
{
    CheckLengths(Linkage);
    const int N = CurveSampleCount(From, To);
    // The crank angle is accumulated by addition, so the solver sees exactly the angles the plot's
    // columns stand for when the step is whole.
    std::vector<double> Angles(N);
    double Theta = From;
    for (double& Angle : Angles)
    {
        Angle = Theta;
        Theta += CurveStep;
    }
    const TCrankSweep Sweep = SweepAt(SolverOf(Linkage, From), Angles);
    RaiseSweepFailure(Sweep, Angles.data());
    TCurveSweep Out;
    Out.Samples.resize(N);
    Out.Valid.assign(N, 0);
    for (int I = 0; I < N; ++I)
    {
        Out.Samples[I] = {Angles[I],       Sweep.Phi2[I],   Sweep.Phi3[I],  Sweep.Omega2[I],
                          Sweep.Omega3[I], Sweep.Alpha2[I], Sweep.Alpha3[I]};
        Out.Valid[I] = Sweep.Valid[I];
    }

    // Continuity of φ2 and φ3, in degrees from here on. Each run of assemblable samples after a gap
    // starts again from Prev = 0; the first of the sweep starts from its own value.
    bool First = true;
    double Prev2 = 0, Prev3 = 0;
    for (int I = 0; I < N; ++I)
    {
        TCurveSample& S = Out.Samples[I];
        if (!Out.Valid[I])
        {
            Prev2 = Prev3 = 0;
            continue;
        }
        if (First)
        {
            First = false;
            Prev2 = S.Phi2;
            Prev3 = S.Phi3;
        }
        S.Phi2 = RadToDeg(UnwrapAngle2(Prev2, S.Phi2));
        Prev2 = DegToRad(S.Phi2);
        S.Phi3 = RadToDeg(UnwrapAngle3(Prev3, S.Phi3));
        Prev3 = DegToRad(S.Phi3);
    }
    return Out;
}

double UnwrapAngle2(double Prev, double Angle)
{
    return ApplyUnwrapRules(Unwrap2Rules, Prev, Angle);
}

double UnwrapAngle3(double Prev, double Angle)
{
    return ApplyUnwrapRules(Unwrap3Rules, Prev, Angle);
}

std::optional<TCurveExtremes> CurveExtremes(std::span<const TCurveSample> Samples, std::span<const int> Valid,
                                            TCurveKind Kind)
{
    const int First = Kind == TCurveKind::All ? 0 : CurveIndex(Kind);
    const int Last = Kind == TCurveKind::All ? 5 : First;
    std::optional<TCurveExtremes> E;
    for (std::size_t I = 0; I < Samples.size(); ++I)
    {
        if (!Valid.empty() && (I >= Valid.size() || !Valid[I]))
            continue;
        for (int K = First; K <= Last; ++K)
        {
            const double V = Samples[I].*CurveFields[K];
            if (!E)
                E = TCurveExtremes{V, V, I, I};
            if (V <= E->Min)
                E->Min = V, E->MinAt = I;
            if (V >= E->Max)
                E->Max = V, E->MaxAt = I;
        }
    }
    return E;
}

} // namespace Analysis
