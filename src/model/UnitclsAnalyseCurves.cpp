// The mechanism's motion curves: the four-bar solver swept over the crank angles, the angle curves made
// continuous, the plot with its axes, extreme markers and cursor, and the readout at one crank angle.
#include "model/UnitclsAnalyse.h"

#include "kinematics/UnitCommonMethod.h"
#include "model/UnitMotionCurves.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "platform/UnitStringGrid.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>

namespace
{

// Kind k (2..7) shows the motion curve k − 2 alone, Kind 1 all of them.
const char* const AllCurvesLabel = "φ2,φ3,ω2,ω3,α2,α3";
// A curve shown alone is labelled with its unit, as its extreme markers give its values: the angles in
// degrees, the speeds and accelerations as ω1 gives them, in rad/s.
const char* const CurveUnits[6] = {" (°)", " (°)", " (rad/s)", " (rad/s)", " (rad/s²)", " (rad/s²)"};

// Room right of the sweep's last column for the axis's arrow and name; a tick is labelled every
// TickDegrees of crank angle.
constexpr double PlotRightMargin = 80;
constexpr double TickDegrees = 30;

// The distance from the axis of the value plotted farthest from it: |Min| when that reaches Max.
double Amplitude(double Max, double Min)
{
    return std::fabs(Min) >= Max ? std::fabs(Min) : Max;
}

// The maximum of E for Direction 1, else the minimum, with its sample's index.
double PickExtreme(const Analysis::TCurveExtremes& E, int Direction, int& Index)
{
    Index = static_cast<int>(Direction == 1 ? E.MaxAt : E.MinAt);
    return Direction == 1 ? E.Max : E.Min;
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
    const TCurveKind Curves = CurveKindOf(Kind);
    const int N = Analysis::CurveSampleCount(FCurveFrom, FCurveTo);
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
    // Where it can be assembled nowhere, the curves have no extremes and the plot no markers.
    const std::optional<Analysis::TCurveExtremes> Extremes =
        Analysis::CurveExtremes(FCurveData, Valid, Curves);
    const int FirstCurve = Curves == TCurveKind::All ? 0 : CurveIndex(Curves);
    const int LastCurve = Curves == TCurveKind::All ? 5 : FirstCurve;
    const double Max = Extremes ? Extremes->Max : 0, Min = Extremes ? Extremes->Min : 0;
    const double Reach = Amplitude(Max, Min);
    double Scale;
    if (Curves == TCurveKind::All)
    {
        Scale = 1;
        if (Reach != 0)
            Scale = 0.8 * FCenterY / Reach;
        C.TextOut(Round(FCurveOriginX - 50), 5, AllCurvesLabel);
    }
    else
    {
        Scale = 0;
        if (Reach > 0)
            Scale = 0.8 * FCenterY / Reach;
        C.TextOut(Round(FCurveOriginX - 30), 5,
                  std::string(MotionCurves[FirstCurve].Label) + CurveUnits[FirstCurve]);
    }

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
    if (Extremes)
    {
        C.Pen.Style = psDot;
        C.Pen.Color = RGB(0, 0, 0);
        const int YMax = H - Round(Max * Scale + FCurveOriginY);
        const int YMin = H - Round(Min * Scale + FCurveOriginY);
        const int X0 = Round(FCurveOriginX);
        C.Line(X0, YMax, Round(FCurveData[Extremes->MaxAt].Phi1), YMax);
        C.Line(X0, YMin, Round(FCurveData[Extremes->MinAt].Phi1), YMin);
        C.Line(Round(FCurveOriginX - 5), YMax, X0, YMax);
        C.TextOut(Round(FCurveOriginX - 50), YMax, FormatFloat("0.00", Max));
        C.Line(Round(FCurveOriginX - 5), YMin, X0, YMin);
        C.TextOut(Round(FCurveOriginX - 50), YMin, FormatFloat("0.00", Min));
    }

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
    Analysis::CurveSampleCount(FCurveFrom, FCurveTo);
    FCurveStep = Analysis::CurveStep;
    Analysis::TCurveSweep Sweep;
    LeavingSolverAtFailure([&] { Sweep = Analysis::SampleCurves(LinkageOf(FCal), FCurveFrom, FCurveTo); });
    LeaveSolverAt(Sweep.Samples.back().Phi1);
    Valid = std::move(Sweep.Valid);
    return std::move(Sweep.Samples);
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
    Grid.SetCells(1, 2, FormatFloat("0.0000", RadToDeg(FCal.FPhi2)));
    Grid.SetCells(1, 3, FormatFloat("0.0000", RadToDeg(FCal.FPhi3)));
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
    // Over the six value fields of every sample; ties go to the later sample, and Index names the
    // sample, not the field. No samples counted leave the first sample's φ2.
    Index = 0;
    if (Count <= 0)
        return Samples[0].Phi2;
    return PickExtreme(*Analysis::CurveExtremes(std::span(Samples).first(static_cast<std::size_t>(Count)), {},
                                                TCurveKind::All),
                       Direction, Index);
}

double TclsAnalyse::FindCurveExtreme(const std::vector<TCurveSample>& Samples, int Kind, int Direction,
                                     int& Index)
{
    if (Kind < 2 || Kind > 7)
        throw EVarnelError("Curve kind " + IntToStr(Kind) + " does not show one curve alone");
    if (Samples.empty())
        throw EVarnelError("The extreme of a curve is asked of no samples");
    // Every sample counts, whether the linkage can be assembled there or not; ties go to the later one.
    return PickExtreme(*Analysis::CurveExtremes(Samples, {}, CurveKindOf(Kind)), Direction, Index);
}

double TclsAnalyse::UnwrapAngle2(double Prev, double Angle)
{
    return Analysis::UnwrapAngle2(Prev, Angle);
}

double TclsAnalyse::UnwrapAngle3(double Prev, double Angle)
{
    return Analysis::UnwrapAngle3(Prev, Angle);
}
