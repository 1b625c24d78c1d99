// The mechanism's motion curves: the four-bar solver swept over the crank angles, the angle curves made
// continuous, the plot with its axes, extreme markers and cursor, and the readout at one crank angle.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "model/UnitMotionCurves.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "platform/UnitStringGrid.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace
{

// Kind k (2..7) shows the motion curve k − 2 alone, Kind 1 all of them.
const char* const AllCurvesLabel = "φ2,φ3,ω2,ω3,α2,α3";
// A curve shown alone is labelled with its unit, as its extreme markers give its values: the angles in
// degrees, the speeds and accelerations as ω1 gives them, in rad/s.
const char* const CurveUnits[6] = {" (°)", " (°)", " (rad/s)", " (rad/s)", " (rad/s²)", " (rad/s²)"};

// One sample per degree of crank angle.
constexpr double SweepStep = 1;

// Room right of the sweep's last column for the axis's arrow and name; a tick is labelled every
// TickDegrees of crank angle.
constexpr double PlotRightMargin = 80;
constexpr double TickDegrees = 30;

// The distance from the axis of the value plotted farthest from it: |Min| when that reaches Max.
double Amplitude(double Max, double Min)
{
    return std::fabs(Min) >= Max ? std::fabs(Min) : Max;
}

// Number of samples of the sweep from From to To: Round((To − From) / step) + 1. The sweep only runs
// upwards, and the count must be an int.
int SweepCount(double From, double To)
{
    const double Span = (To - From) / SweepStep;
    if (!(To >= From) || !std::isfinite(Span))
        throw EVarnelError("The crank angles of the curves must run upwards from a finite first angle "
                           "to a finite last one");
    const int Steps = Round(Span);
    if (Steps == INT_MAX)
        throw EVarnelError("The sweep of the crank angle has too many samples");
    return Steps + 1;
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

} // namespace

// In the order in which they are stored, scaled and drawn.
const TMotionCurve MotionCurves[6] = {
    {&TCurveSample::Phi2, RGB(0, 0, 0), "φ2"},       {&TCurveSample::Phi3, RGB(255, 0, 0), "φ3"},
    {&TCurveSample::Omega2, RGB(0, 255, 0), "ω2"},   {&TCurveSample::Omega3, RGB(0, 0, 255), "ω3"},
    {&TCurveSample::Alpha2, RGB(0, 144, 255), "α2"}, {&TCurveSample::Alpha3, RGB(233, 0, 255), "α3"},
};

void TclsAnalyse::DrawCurves(int Kind)
{
    if (Kind < 1 || Kind > 7)
        throw EVarnelError("Curve kind " + IntToStr(Kind) + " is not one of 1 to 7");
    const int N = SweepCount(FCurveFrom, FCurveTo);
    TCanvas& C = DrawingCanvas();
    const int W = FImage->Width(), H = FImage->Height();

    LoadCal();
    FCenterX = W / 2.0;
    FCenterY = H / 2.0;
    FCurveOriginX = 70;
    FCurveOriginY = FCenterY;
    // The sweep spans the plot from the value axis to the margin on the right, whatever its width.
    const double Span = FCurveTo - FCurveFrom;
    const double Room = W - FCurveOriginX - PlotRightMargin;
    FCurveScaleX = Span > 0 && Room > 0 ? Room / Span : 1;
    C.FillRect({0, 0, W, H});
    DrawCurveAxes();

    // A zero divisor of the solver ends the plot here, with the axes drawn.
    std::vector<int> Valid;
    FCurveData = SampleCurves(Valid);

    // Extremes and scale: the value farthest from the axis plots at 80 % of the half height; on ties the
    // later sample wins. Only samples where the linkage can be assembled count: the solver's zeros
    // elsewhere are no motion, and a marker at 0.00 for them would be a value the curve never takes.
    // Where it can be assembled nowhere, the zeros are all there is.
    std::vector<TCurveSample> Counted;
    std::vector<int> CountedIndex;
    for (int I = 0; I < N; ++I)
        if (Valid[I])
        {
            Counted.push_back(FCurveData[I]);
            CountedIndex.push_back(I);
        }
    if (Counted.empty())
    {
        Counted = FCurveData;
        for (int I = 0; I < N; ++I)
            CountedIndex.push_back(I);
    }
    const int FirstCurve = Kind == 1 ? 0 : Kind - 2;
    const int LastCurve = Kind == 1 ? 5 : Kind - 2;
    double Max, Min, Scale;
    int IMax = 0, IMin = 0;
    if (Kind == 1)
    {
        const int Count = static_cast<int>(Counted.size());
        Max = FindExtreme(Counted, Count, 1, IMax);
        Min = FindExtreme(Counted, Count, -1, IMin);
        const double A = Amplitude(Max, Min);
        Scale = 1;
        if (A != 0)
            Scale = 0.8 * FCenterY / A;
        C.TextOut(Round(FCurveOriginX - 50), 5, AllCurvesLabel);
    }
    else
    {
        Max = FindCurveExtreme(Counted, Kind, 1, IMax);
        Min = FindCurveExtreme(Counted, Kind, -1, IMin);
        const double A = Amplitude(Max, Min);
        Scale = 0;
        if (A > 0)
            Scale = 0.8 * FCenterY / A;
        C.TextOut(Round(FCurveOriginX - 30), 5,
                  std::string(MotionCurves[FirstCurve].Label) + CurveUnits[FirstCurve]);
    }
    IMax = CountedIndex[static_cast<std::size_t>(IMax)];
    IMin = CountedIndex[static_cast<std::size_t>(IMin)];

    // Layout: x = (θ − FCurveFrom) × FCurveScaleX + FCurveOriginX, each value's height = value × scale +
    // FCurveOriginY (only the curve shown is scaled when it is shown alone).
    for (TCurveSample& S : FCurveData)
        for (int K = FirstCurve; K <= LastCurve; ++K)
            S.*MotionCurves[K].Field *= Scale;
    double Theta = FCurveFrom;
    for (TCurveSample& S : FCurveData)
    {
        S.Phi1 = CurveX(Theta);
        for (const TMotionCurve& Curve : MotionCurves)
            S.*Curve.Field += FCurveOriginY;
        Theta += FCurveStep;
    }

    // Extreme markers: dotted lines from the vertical axis to the sample's column, a tick left of the
    // axis and the unscaled value beside it.
    C.Pen.Style = psDot;
    C.Pen.Color = RGB(0, 0, 0);
    const int YMax = H - Round(Max * Scale + FCurveOriginY);
    const int YMin = H - Round(Min * Scale + FCurveOriginY);
    const int X0 = Round(FCurveOriginX);
    C.Line(X0, YMax, Round(FCurveData[IMax].Phi1), YMax);
    C.Line(X0, YMin, Round(FCurveData[IMin].Phi1), YMin);
    C.Line(Round(FCurveOriginX - 5), YMax, X0, YMax);
    C.TextOut(Round(FCurveOriginX - 50), YMax, FormatFloat("0.00", Max));
    C.Line(Round(FCurveOriginX - 5), YMin, X0, YMin);
    C.TextOut(Round(FCurveOriginX - 50), YMin, FormatFloat("0.00", Min));

    // Curves: a segment only between two assemblable samples, so a position the linkage cannot take
    // breaks every curve. Each curve is one stroke in its own pen, and later curves lie over earlier
    // ones.
    C.Pen.Style = psSolid;
    for (int K = FirstCurve; K <= LastCurve; ++K)
    {
        const auto F = MotionCurves[K].Field;
        C.Pen.Color = MotionCurves[K].Color;
        for (int M = 0; M + 1 < N; ++M)
        {
            if (!Valid[M] || !Valid[M + 1])
                continue;
            const TCurveSample& A = FCurveData[M];
            const TCurveSample& B = FCurveData[M + 1];
            C.Line(Round(A.Phi1), H - Round(A.*F), Round(B.Phi1), H - Round(B.*F));
        }
    }
}

std::vector<TCurveSample> TclsAnalyse::SampleCurves(std::vector<int>& Valid)
{
    const int N = SweepCount(FCurveFrom, FCurveTo);
    FCurveStep = SweepStep;

    // The crank angle is accumulated by addition, so the solver sees exactly the angles the plot's
    // columns stand for when the step is whole.
    std::vector<double> Angles(N);
    double Theta = FCurveFrom;
    for (double& Angle : Angles)
    {
        Angle = Theta;
        Theta += FCurveStep;
    }
    const TCrankSweep Sweep = SolveSweep(Angles);
    if (Sweep.Failure)
        std::rethrow_exception(Sweep.Failure);
    std::vector<TCurveSample> Samples(N);
    Valid.assign(N, 0);
    for (int I = 0; I < N; ++I)
    {
        Samples[I] = {Angles[I],       Sweep.Phi2[I],   Sweep.Phi3[I],  Sweep.Omega2[I],
                      Sweep.Omega3[I], Sweep.Alpha2[I], Sweep.Alpha3[I]};
        Valid[I] = Sweep.Valid[I];
    }

    // Continuity of φ2 and φ3, in degrees from here on. Each run of assemblable samples after a gap
    // starts again from Prev = 0; the first of the sweep starts from its own value.
    bool First = true;
    double Prev2 = 0, Prev3 = 0;
    for (int I = 0; I < N; ++I)
    {
        TCurveSample& S = Samples[I];
        if (!Valid[I])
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
        S.Phi2 = UnwrapAngle2(Prev2, S.Phi2) * 180 / Pi;
        Prev2 = S.Phi2 * Pi / 180;
        S.Phi3 = UnwrapAngle3(Prev3, S.Phi3) * 180 / Pi;
        Prev3 = S.Phi3 * Pi / 180;
    }
    return Samples;
}

void TclsAnalyse::DrawCurveAxes()
{
    TCanvas& C = DrawingCanvas();
    const int W = FImage->Width(), H = FImage->Height();
    const double X0 = FCurveOriginX;
    const int Y = Round(FCurveOriginY);
    C.Pen.Color = RGB(0, 0, 0);

    // The crank-angle axis with its arrow head, a tick every 30 degrees of the sweep labelled with its
    // angle centred under it, and the axis's name with its unit beyond the last one.
    C.Line(Round(X0 - 10), Y, W - 50, Y);
    C.Line(W - 55, Y - 5, W - 50, Y);
    C.Line(W - 50, Y, W - 55, Y + 5);
    if (FCurveTo > FCurveFrom && std::isfinite(FCurveTo - FCurveFrom))
    {
        const double First = std::floor(FCurveFrom / TickDegrees) + 1;
        const double Last = std::floor(FCurveTo / TickDegrees);
        // Whole multiples of 30 only; a sweep far wider than one turn gets no more than it has room for.
        for (double K = First; K <= Last && K - First < 1000; ++K)
        {
            const double Angle = K * TickDegrees;
            const int X = Round(CurveX(Angle));
            const std::string Label = FloatToStr(Angle);
            C.Line(X, Y, X, Y + 5);
            C.TextOut(X - C.TextWidth(Label) / 2, Y + 10, Label);
        }
    }
    C.TextOut(W - 45, Y + 10, "φ1");

    // The value axis has no scale of its own: the extreme markers are its labels.
    C.Line(Round(X0), 20, Round(X0), H - 20);
    C.MoveTo(Round(X0 - 5), 25);
    C.LineTo(Round(X0), 20);
    C.LineTo(Round(X0 + 5), 25);
}

double TclsAnalyse::CurveX(double Phi1) const
{
    return (Phi1 - FCurveFrom) * FCurveScaleX + FCurveOriginX;
}

double TclsAnalyse::CurveAngleAt(double X) const
{
    return (X - FCurveOriginX) / FCurveScaleX + FCurveFrom;
}

void TclsAnalyse::DrawCurveCursor(double X)
{
    TCanvas& C = DrawingCanvas();
    const int H = FImage->Height();
    C.Pen.Style = psDot;
    C.Pen.Color = RGB(0, 0, 0);
    C.Line(Round(X), 0, Round(X), H);
    C.Pen.Style = psSolid;
}

void TclsAnalyse::ShowValuesAt(TStringGrid& Grid, double Phi1)
{
    // The solver keeps the inputs the last DrawCurves loaded; only the crank angle changes.
    FCal.FPhi1 = Phi1;
    FCal.Calculate();
    Grid.SetCells(1, 1, FormatFloat("0.0000", Phi1));
    if (FCal.NoPosition())
    {
        for (int Row = 2; Row <= 7; ++Row)
            Grid.SetCells(1, Row, "-");
        return;
    }
    // The angles are the solver's principal values, in degrees.
    Grid.SetCells(1, 2, FormatFloat("0.0000", FCal.FPhi2 * 180 / Pi));
    Grid.SetCells(1, 3, FormatFloat("0.0000", FCal.FPhi3 * 180 / Pi));
    Grid.SetCells(1, 4, FormatFloat("0.0000", FCal.FOmega2));
    Grid.SetCells(1, 5, FormatFloat("0.0000", FCal.FOmega3));
    Grid.SetCells(1, 6, FormatFloat("0.0000", FCal.FAlpha2));
    Grid.SetCells(1, 7, FormatFloat("0.0000", FCal.FAlpha3));
}

double TclsAnalyse::FindExtreme(std::vector<TCurveSample> Samples, int Count, int Direction, int& Index)
{
    if (Samples.empty() || (Count > 0 && static_cast<std::size_t>(Count) > Samples.size()))
        throw EVarnelError("The extreme is asked of " + IntToStr(Count) + " curve samples where " +
                           IntToStr(static_cast<long long>(Samples.size())) + " are held");
    double V = Samples[0].Phi2;
    Index = 0;
    // Over the six value fields of every sample; ties go to the later sample, and Index names the
    // sample, not the field.
    for (int I = 0; I < Count; ++I)
        for (const TMotionCurve& Curve : MotionCurves)
        {
            const double F = Samples[I].*Curve.Field;
            if ((Direction == 1 && F >= V) || (Direction == -1 && F <= V))
            {
                V = F;
                Index = I;
            }
        }
    return V;
}

double TclsAnalyse::FindCurveExtreme(const std::vector<TCurveSample>& Samples, int Kind, int Direction,
                                     int& Index)
{
    if (Kind < 2 || Kind > 7)
        throw EVarnelError("Curve kind " + IntToStr(Kind) + " does not show one curve alone");
    if (Samples.empty())
        throw EVarnelError("The extreme of a curve is asked of no samples");
    // Every sample counts, whether the linkage can be assembled there or not; ties go to the later one.
    const auto F = MotionCurves[Kind - 2].Field;
    double V = Samples[0].*F;
    Index = 0;
    for (std::size_t I = 0; I < Samples.size(); ++I)
    {
        const double Value = Samples[I].*F;
        if ((Direction == 1 && Value >= V) || (Direction == -1 && Value <= V))
        {
            V = Value;
            Index = static_cast<int>(I);
        }
    }
    return V;
}

double TclsAnalyse::UnwrapAngle2(double Prev, double Angle)
{
    return ApplyUnwrapRules(Unwrap2Rules, Prev, Angle);
}

double TclsAnalyse::UnwrapAngle3(double Prev, double Angle)
{
    return ApplyUnwrapRules(Unwrap3Rules, Prev, Angle);
}
