// The motion curves of the mechanism: the sweep, the continuity rules of the angle curves, the plot's
// axes, extreme markers, curves and cursor, and the readout at one crank angle.
#include "AnalyseFixture.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "platform/UnitStringGrid.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace
{

// The mechanism points at a plot image of its own, as the curve window does, with the full turn set.
struct CurvesFixture : AnalyseFixture
{
    static constexpr int W = 639;
    static constexpr int H = 471;
    TRecordingImage Plot{W, H};

    void SetUp() override
    {
        AnalyseFixture::SetUp();
        M.SetImage(&Plot);
        M.FCurveFrom = 0;
        M.FCurveTo = 360;
    }

    // The sweep spans the plot from the value axis at 70 to 80 pixels short of the right edge.
    static constexpr double PixelsPerDegree = (W - 70 - 80) / 360.0;
    static double X(double Deg) { return Deg * PixelsPerDegree + 70; }
    static int Col(double Deg) { return Round(X(Deg)); }

    std::vector<TCanvasRecord> Lines() const { return Plot.FCanvas.OfKind(TCanvasOp::LineTo); }
    std::vector<TCanvasRecord> Texts() const { return Plot.FCanvas.OfKind(TCanvasOp::TextOut); }

    // The four marker lines are the only dotted ones of a plot; the curves follow them.
    std::vector<TCanvasRecord> Markers() const
    {
        std::vector<TCanvasRecord> Result;
        for (const auto& R : Lines())
            if (R.PenStyle == psDot)
                Result.push_back(R);
        return Result;
    }
    std::vector<TCanvasRecord> CurveSegments() const
    {
        const auto All = Lines();
        std::size_t Start = 0;
        for (std::size_t I = 0; I < All.size(); ++I)
            if (All[I].PenStyle == psDot)
                Start = I + 1;
        return {All.begin() + static_cast<std::ptrdiff_t>(Start), All.end()};
    }

    // Whether the linkage the solver was last loaded with can be assembled at each whole degree.
    std::vector<bool> Assemblable() const
    {
        TclsVarnelCal Cal = M.FCal;
        std::vector<bool> Result;
        for (int Deg = 0; Deg <= 360; ++Deg)
        {
            Cal.FPhi1 = Deg;
            Cal.Calculate();
            Result.push_back(!Cal.NoPosition());
        }
        return Result;
    }
};

std::vector<int> Coords(int X1, int Y1, int X2, int Y2)
{
    return {X1, Y1, X2, Y2};
}

double Deg(double D)
{
    return D * Pi / 180;
}

} // namespace

TEST_F(CurvesFixture, SweepOfTheDefaultLinkage)
{
    M.DrawCurves(1);
    ASSERT_EQ(M.FCurveData.size(), 361u);
    for (int I = 0; I <= 360; ++I)
        ASSERT_DOUBLE_EQ(M.FCurveData[I].Phi1, X(I));
    EXPECT_EQ(M.FCurveData.back().Phi1, W - 80);
    EXPECT_DOUBLE_EQ(M.FCurveScaleX, PixelsPerDegree);
    EXPECT_EQ(M.FCurveStep, 1);
    EXPECT_EQ(M.FCurveOriginX, 70);
    EXPECT_EQ(M.FCurveOriginY, 235.5);
    EXPECT_EQ(M.FCenterX, 319.5);
    EXPECT_EQ(M.FCenterY, 235.5);
    // The solver is left at the last sampled crank angle, loaded in real units.
    EXPECT_EQ(M.FCal.FPhi1, 360);
    EXPECT_EQ(M.FCal.FL1, 130);
    EXPECT_EQ(M.FCal.FL4, 400);

    // Every sample can be assembled: each curve is one run of 360 segments in its own pen, the curves in
    // their order, so that later curves lie over earlier ones.
    const auto Segments = CurveSegments();
    ASSERT_EQ(Segments.size(), 6u * 360);
    const TColor Colors[6] = {RGB(0, 0, 0),   RGB(255, 0, 0),   RGB(0, 255, 0),
                              RGB(0, 0, 255), RGB(0, 144, 255), RGB(233, 0, 255)};
    for (std::size_t I = 0; I < Segments.size(); ++I)
    {
        ASSERT_EQ(Segments[I].PenColor, Colors[I / 360]) << I;
        ASSERT_EQ(Segments[I].PenStyle, psSolid);
        ASSERT_EQ(Segments[I].Coords[0], Col(static_cast<double>(I % 360)));
        ASSERT_EQ(Segments[I].Coords[2], Col(static_cast<double>(I % 360 + 1)));
    }
    EXPECT_EQ(Plot.FCanvas.Pen.Style, psSolid);
}

TEST_F(CurvesFixture, AllCurvesShareOneScale)
{
    M.DrawCurves(1);
    // α2's maximum at 180° is the farthest value: 0.8 × H / 2 above the axis, 235.5 + 188.4 = 423.9,
    // row 47; α3's minimum at 180°, −365.07 / 394.27 × 188.4 + 235.5 = 61.05, row 410.
    const auto Marks = Markers();
    ASSERT_EQ(Marks.size(), 4u);
    EXPECT_EQ(Marks[0].Coords, Coords(70, 47, Col(180), 47));
    EXPECT_EQ(Marks[1].Coords, Coords(70, 410, Col(180), 410));
    EXPECT_EQ(Marks[2].Coords, Coords(65, 47, 70, 47));
    EXPECT_EQ(Marks[3].Coords, Coords(65, 410, 70, 410));
    for (const auto& R : Marks)
        EXPECT_EQ(R.PenColor, RGB(0, 0, 0));

    const auto T = Texts();
    ASSERT_GE(T.size(), 3u);
    const auto& Label = T[T.size() - 3];
    EXPECT_EQ(Label.Text, "φ2,φ3,ω2,ω3,α2,α3");
    EXPECT_EQ(Label.Coords, (std::vector<int>{20, 5}));
    EXPECT_EQ(T[T.size() - 2].Text, "394.27");
    EXPECT_EQ(T[T.size() - 2].Coords, (std::vector<int>{20, 47}));
    EXPECT_EQ(T.back().Text, "-365.07");
    EXPECT_EQ(T.back().Coords, (std::vector<int>{20, 410}));

    // The α2 curve (the fifth run) reaches the maximum's row at 180°.
    const auto Segments = CurveSegments();
    EXPECT_EQ(Segments[4 * 360 + 180].Coords[1], 47);
    EXPECT_EQ(Segments[4 * 360 + 180].Coords[0], Col(180));
}

TEST_F(CurvesFixture, EachCurveAloneRunsBetweenItsExtremes)
{
    struct Case
    {
        int Kind;
        const char* Label;
        const char* MinText;
        int MinDeg;
        const char* MaxText;
        int MaxDeg;
        TColor Color;
    } Cases[] = {
        {2, "φ2 (°)", "9.58", 163, "73.38", 323, RGB(0, 0, 0)},
        {3, "φ3 (°)", "112.66", 41, "171.43", 199, RGB(255, 0, 0)},
        {4, "ω2 (rad/s)", "-11.20", 20, "11.85", 227, RGB(0, 255, 0)},
        {5, "ω3 (rad/s)", "-10.53", 345, "11.22", 135, RGB(0, 0, 255)},
        {6, "α2 (rad/s²)", "-330.32", 333, "394.27", 180, RGB(0, 144, 255)},
        {7, "α3 (rad/s²)", "-365.07", 180, "309.93", 31, RGB(233, 0, 255)},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        Plot.FCanvas.Clear();
        M.DrawCurves(C.Kind);
        const auto T = Texts();
        ASSERT_GE(T.size(), 3u);
        EXPECT_EQ(T[T.size() - 3].Text, C.Label);
        EXPECT_EQ(T[T.size() - 3].Coords, (std::vector<int>{40, 5}));
        EXPECT_EQ(T[T.size() - 2].Text, C.MaxText);
        EXPECT_EQ(T.back().Text, C.MinText);

        const auto Marks = Markers();
        ASSERT_EQ(Marks.size(), 4u);
        EXPECT_EQ(Marks[0].Coords[2], Col(C.MaxDeg));
        EXPECT_EQ(Marks[1].Coords[2], Col(C.MinDeg));
        // The value farthest from the axis plots 0.8 × H / 2 = 188.4 pixels from it: row 47 above, 424
        // below.
        const double Max = std::stod(C.MaxText), Min = std::stod(C.MinText);
        if (std::fabs(Min) >= Max)
            EXPECT_EQ(Marks[1].Coords[1], 424);
        else
            EXPECT_EQ(Marks[0].Coords[1], 47);

        // One segment per pair of samples, in the curve's colour only.
        const auto Segments = CurveSegments();
        ASSERT_EQ(Segments.size(), 360u);
        for (const auto& R : Segments)
            ASSERT_EQ(R.PenColor, C.Color);
    }
}

TEST(AnalyseCurves, UnwrapRulesKeepTheAngleCurvesContinuous)
{
    // Consecutive assemblable samples: the first of a sweep starts from its own raw value, later ones
    // from the continuous angle before. Degrees in, degrees out.
    struct Case
    {
        const char* Name;
        bool Phi2;
        double Start; // Prev for the first sample; NAN for the sample's own raw value
        std::vector<double> Raw, Plotted;
    } Cases[] = {
        {"φ2 leaves the principal range upwards",
         true,
         NAN,
         {80, 89, -89, -10, 10, 20},
         {80, 89, 91, 170, 190, 200}},
        {"φ2 turns fully and drops back", true, 260, {89, -89, -1, 10}, {269, 271, 359, 10}},
        {"φ2 after a gap keeps its principal value", true, 0, {-40, -50}, {-40, -50}},
        {"φ3 passes 180 upwards", false, NAN, {170, 179, -179, -170}, {170, 179, 181, 190}},
        {"φ3 passes -180 downwards", false, NAN, {-170, -179, 179}, {-170, -179, -181}},
        {"φ3 after a gap below -90 moves up a turn", false, 0, {-100, -95}, {260, 265}},
        {"φ3 after a gap above -90 stays", false, 0, {-80, -85}, {-80, -85}},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        double Prev = std::isnan(C.Start) ? Deg(C.Raw[0]) : Deg(C.Start);
        for (std::size_t I = 0; I < C.Raw.size(); ++I)
        {
            const double Plotted = (C.Phi2 ? TclsAnalyse::UnwrapAngle2(Prev, Deg(C.Raw[I]))
                                           : TclsAnalyse::UnwrapAngle3(Prev, Deg(C.Raw[I]))) *
                                   180 / Pi;
            EXPECT_NEAR(Plotted, C.Plotted[I], 1e-9) << I;
            Prev = Plotted * Pi / 180;
        }
    }
}

TEST(AnalyseCurves, UnwrapBoundsAreInclusiveAndTheFirstRuleWins)
{
    struct Case
    {
        bool Phi2;
        double Prev, Angle, Result;
    } Cases[] = {
        {true, Pi / 18, -HalfPi, HalfPi},     // rule 2 at both lower bounds
        {true, Pi / 18 * 0.99, -0.1, -0.1},   // just below rule 2's range: nothing applies
        {true, Pi, 0, Pi},                    // rules 3 to 6 all hold: rule 3 adds π, not 2π
        {true, 3 * Pi / 2, 0, Pi},            // rule 5, not rule 6 or 7, which add 2π
        {true, -Pi / 2, Pi / 4, Pi / 4 - Pi}, // rule 8
        {true, -Pi, -0.2, -0.2 - Pi},         // rule 10
        {false, 0, -HalfPi, 3 * Pi / 2},      // rule 1 at its upper bound
        {false, 3 * Pi / 2, 0, TwoPi},        // rule 3 and rule 4 agree
        {false, -Pi, Pi, -Pi},                // rule 8: π − 2π
    };
    for (const Case& C : Cases)
    {
        const double Got =
            C.Phi2 ? TclsAnalyse::UnwrapAngle2(C.Prev, C.Angle) : TclsAnalyse::UnwrapAngle3(C.Prev, C.Angle);
        EXPECT_DOUBLE_EQ(Got, C.Result) << C.Prev << " " << C.Angle;
    }
}

TEST_F(CurvesFixture, PositionsThatCannotBeAssembledBreakTheCurves)
{
    // A crank of 200 with L2 260, L3 280, L4 400 cannot pass the frame line.
    M.PP[0].SetScale(2.0);
    for (int Kind : {1, 3})
    {
        SCOPED_TRACE(Kind);
        Plot.FCanvas.Clear();
        M.DrawCurves(Kind);
        const auto Valid = Assemblable();
        int Pairs = 0, Invalid = 0;
        for (int I = 0; I <= 360; ++I)
        {
            Invalid += !Valid[I];
            Pairs += I < 360 && Valid[I] && Valid[I + 1];
        }
        ASSERT_GT(Invalid, 0);
        ASSERT_GT(Pairs, 0);
        const auto Segments = CurveSegments();
        EXPECT_EQ(Segments.size(), static_cast<std::size_t>(Pairs * (Kind == 1 ? 6 : 1)));
        for (const auto& R : Segments)
        {
            const int From = Round((R.Coords[0] - 70) / PixelsPerDegree);
            ASSERT_EQ(R.Coords[0], Col(From));
            ASSERT_EQ(R.Coords[2], Col(From + 1));
            ASSERT_TRUE(Valid[From] && Valid[From + 1]) << From;
        }
    }
}

// The markers give the extremes the curves take: a crank angle where the linkage cannot be assembled
// holds the solver's zeros, which are no value of any curve.
TEST_F(CurvesFixture, ExtremesAreThoseOfPositionsTheLinkageCanTake)
{
    M.PP[0].SetScale(2.0); // a crank of 200: no position around 180°
    for (int Kind = 1; Kind <= 7; ++Kind)
    {
        SCOPED_TRACE(Kind);
        Plot.FCanvas.Clear();
        M.DrawCurves(Kind);
        std::vector<int> Valid;
        const std::vector<TCurveSample> S = M.SampleCurves(Valid);
        double Max = -INFINITY, Min = INFINITY;
        int IMax = -1, IMin = -1;
        for (int I = 0; I < static_cast<int>(S.size()); ++I)
            for (int Curve = 0; Curve < 6; ++Curve)
            {
                if (!Valid[I] || (Kind > 1 && Curve != Kind - 2))
                    continue;
                const double V[6] = {S[I].Phi2,   S[I].Phi3,   S[I].Omega2,
                                     S[I].Omega3, S[I].Alpha2, S[I].Alpha3};
                if (V[Curve] >= Max)
                {
                    Max = V[Curve];
                    IMax = I;
                }
                if (V[Curve] <= Min)
                {
                    Min = V[Curve];
                    IMin = I;
                }
            }
        ASSERT_GE(IMax, 0);
        const auto T = Texts();
        EXPECT_EQ(T[T.size() - 2].Text, FormatFloat("0.00", Max));
        EXPECT_EQ(T.back().Text, FormatFloat("0.00", Min));
        const auto Marks = Markers();
        ASSERT_EQ(Marks.size(), 4u);
        EXPECT_EQ(Marks[0].Coords[2], Col(IMax));
        EXPECT_EQ(Marks[1].Coords[2], Col(IMin));
    }
    // φ3 stays between 90° and 180° where the linkage closes: no marker at 0.00.
    Plot.FCanvas.Clear();
    M.DrawCurves(3);
    const auto T = Texts();
    EXPECT_GT(std::stod(T.back().Text), 90);
}

TEST_F(CurvesFixture, LinkageThatCannotBeAssembledAnywhereDrawsNoCurve)
{
    // Coupler and rocker of 10 never reach across B and D.
    M.PP[1].SetScale(0.1);
    M.PP[2].SetScale(0.1);
    for (int Kind = 1; Kind <= 7; ++Kind)
    {
        SCOPED_TRACE(Kind);
        Plot.FCanvas.Clear();
        M.DrawCurves(Kind);
        // No position, no extremes: the axes alone (18 lines, 12 tick labels and the axis's name) and
        // the curves' label, no marker and no value beside the axis.
        EXPECT_TRUE(Markers().empty());
        EXPECT_EQ(Lines().size(), 18u);
        const auto T = Texts();
        ASSERT_EQ(T.size(), 14u);
        for (const auto& Text : T)
            EXPECT_NE(Text.Text, "0.00");
    }
}

TEST_F(CurvesFixture, AxesOfAnOddHeightPlot)
{
    M.DrawCurves(2);
    const auto L = Lines();
    // The crank-angle axis at Round(471 / 2) = 236, from 60 to W − 50 = 589, and its arrow head.
    ASSERT_GE(L.size(), 3u);
    EXPECT_EQ(L[0].Coords, Coords(60, 236, 589, 236));
    EXPECT_EQ(L[1].Coords, Coords(584, 231, 589, 236));
    EXPECT_EQ(L[2].Coords, Coords(589, 236, 584, 241));
    // Twelve ticks every 30° of crank angle across the plot, the last at W − 80 = 559, each labelled
    // 30 to 360 centred under it ten pixels below the axis; the axis's name beyond the arrow.
    const auto T = Texts();
    for (int I = 1; I <= 12; ++I)
    {
        const int TickX = Col(30 * I);
        const std::string Label = std::to_string(30 * I);
        EXPECT_EQ(L[2 + I].Coords, Coords(TickX, 236, TickX, 241));
        EXPECT_EQ(T[I - 1].Text, Label);
        EXPECT_EQ(T[I - 1].Coords, (std::vector<int>{TickX - Plot.FCanvas.TextWidth(Label) / 2, 246}));
    }
    EXPECT_EQ(L[14].Coords[0], W - 80);
    EXPECT_EQ(T[12].Text, "φ1");
    EXPECT_EQ(T[12].Coords, (std::vector<int>{W - 45, 246}));
    // The value axis from row 20 to H − 20 with its arrow head.
    EXPECT_EQ(L[15].Coords, Coords(70, 20, 70, 451));
    EXPECT_EQ(L[16].Coords, Coords(65, 25, 70, 20));
    EXPECT_EQ(L[17].Coords, Coords(70, 20, 75, 25));
    for (int I = 0; I <= 17; ++I)
        EXPECT_EQ(L[I].PenColor, RGB(0, 0, 0));
    // The plot starts with the whole image cleared.
    const auto& First = Plot.FCanvas.FRecords.front();
    EXPECT_EQ(First.Kind, TCanvasOp::FillRect);
    EXPECT_EQ(First.Coords, Coords(0, 0, W, H));
}

TEST_F(CurvesFixture, CursorIsADottedColumnAndLeavesThePenSolid)
{
    M.DrawCurves(1);
    for (double X : {250.0, 160.5})
    {
        M.DrawCurveCursor(X);
        const auto Cursor = Lines().back();
        const int Column = X == 250 ? 250 : 160; // halves go to the even neighbour
        EXPECT_EQ(Cursor.Coords, Coords(Column, 0, Column, H));
        EXPECT_EQ(Cursor.PenStyle, psDot);
        EXPECT_EQ(Cursor.PenColor, RGB(0, 0, 0));
        EXPECT_EQ(Plot.FCanvas.Pen.Style, psSolid);
    }
}

TEST_F(CurvesFixture, ReadoutAtOneCrankAngle)
{
    TStringGrid Grid(2, 8);
    M.DrawCurves(1);
    M.ShowValuesAt(Grid, 60);
    // The default linkage at 60°: φ2 0.576732420606629 rad, φ3 2.00209907229220 rad, ω2 −8.24965412061142,
    // ω3 4.25413069389656, α2 107.040651734291, α3 228.523109768371.
    const char* Want[] = {"60.0000", "33.0443", "114.7118", "-8.2497", "4.2541", "107.0407", "228.5231"};
    for (int Row = 1; Row <= 7; ++Row)
        EXPECT_EQ(Grid.Cells(1, Row), Want[Row - 1]) << Row;

    // At 180° the crank lies along the frame and ω2 equals ω3.
    M.ShowValuesAt(Grid, 180);
    EXPECT_EQ(Grid.Cells(1, 1), "180.0000");
    EXPECT_EQ(Grid.Cells(1, 4), Grid.Cells(1, 5));
}

TEST_F(CurvesFixture, ReadoutWhereTheLinkageCannotBeAssembled)
{
    TStringGrid Grid(2, 8);
    M.PP[0].SetScale(2.0);
    M.DrawCurves(1);
    // At 179.5° |BD| is about 600, beyond L2 + L3 = 540.
    ASSERT_FALSE(Assemblable()[180]);
    M.ShowValuesAt(Grid, 179.5);
    EXPECT_EQ(Grid.Cells(1, 1), "179.5000");
    for (int Row = 2; Row <= 7; ++Row)
        EXPECT_EQ(Grid.Cells(1, Row), "-") << Row;
}

TEST_F(CurvesFixture, SolverErrorEndsThePlotAfterTheAxes)
{
    // A crank speed of 1E300 overflows the accelerations at the first crank angle.
    M.FOmega1 = 1e300;
    EXPECT_THROW(M.DrawCurves(1), EInvalidOp);
    EXPECT_EQ(M.FCal.FPhi1, 0);
    // Only the clearing and the axes were drawn: 18 axis lines, 12 tick labels and the axis name.
    EXPECT_EQ(Plot.FCanvas.Count(TCanvasOp::FillRect), 1);
    EXPECT_EQ(Plot.FCanvas.Count(TCanvasOp::LineTo), 18);
    EXPECT_EQ(Plot.FCanvas.Count(TCanvasOp::TextOut), 13);
    EXPECT_TRUE(Markers().empty());
}

// L1 75, L2 125, L3 300, L4 400 with C on side 1: at 90° B = (0, 75), C = (100, 0), so the rocker
// points back along the frame, φ3 = 180°, where the half-angle tangent has no finite value. The sweep
// passes it as any other position, and the curve runs on through it.
TEST_F(CurvesFixture, RockerBackAlongTheFrameIsPlotted)
{
    M.PP[0].SetScale(0.75);
    M.PP[1].SetScale(1.25);
    M.PP[2].SetScale(3.0);
    M.Group21.FSide = 1;
    M.LoadCal();
    std::vector<int> Valid;
    const std::vector<TCurveSample> S = M.SampleCurves(Valid);
    ASSERT_EQ(S.size(), 361u);
    ASSERT_EQ(Valid[90], 1);
    EXPECT_EQ(std::fmod(std::fabs(S[90].Phi3), 360.0), 180);
    EXPECT_LT(std::fabs(S[90].Phi3 - S[89].Phi3), 1);
    EXPECT_LT(std::fabs(S[91].Phi3 - S[90].Phi3), 1);
    EXPECT_NO_THROW(M.DrawCurves(1));
}

TEST_F(CurvesFixture, ArgumentsOutsideTheSweepAreClearErrors)
{
    struct Case
    {
        const char* Name;
        int Kind;
        double From, To;
    } Cases[] = {
        {"kind 0", 0, 0, 360},
        {"kind 8", 8, 0, 360},
        {"sweep running backwards", 1, 360, 0},
        {"sweep to no angle", 1, 0, NAN},
        {"sweep to infinity", 1, 0, INFINITY},
        {"more samples than can be counted", 1, -1e12, 1e12},
    };
    M.DrawCurves(1);
    const auto Before = M.FCurveData;
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Plot.FCanvas.Clear();
        M.FCurveFrom = C.From;
        M.FCurveTo = C.To;
        EXPECT_THROW(M.DrawCurves(C.Kind), EVarnelError);
        EXPECT_EQ(Plot.FCanvas.TotalCount(), 0);
        EXPECT_EQ(M.FCurveData.size(), Before.size());
    }
    // A sweep of one crank angle is a single sample and draws no segment.
    M.FCurveFrom = M.FCurveTo = 45;
    M.DrawCurves(1);
    EXPECT_EQ(M.FCurveData.size(), 1u);
    EXPECT_EQ(M.FCurveData[0].Phi1, 70);
}

TEST(AnalyseCurves, FindExtremeNamesTheLaterSampleOnTies)
{
    std::vector<TCurveSample> S(4);
    S[0] = {0, 1, 2, 3, 4, 5, 6};
    S[1] = {0, 6, -2, 0, 0, 0, 0};
    S[2] = {0, 0, 0, 0, 0, -2, 1};
    S[3] = {100, 0, 0, 0, 0, 0, 0}; // Phi1 is no value field
    int Index = -1;
    EXPECT_EQ(TclsAnalyse::FindExtreme(S, 4, 1, Index), 6);
    EXPECT_EQ(Index, 1);
    EXPECT_EQ(TclsAnalyse::FindExtreme(S, 4, -1, Index), -2);
    EXPECT_EQ(Index, 2);
    // Only the first Count samples take part.
    EXPECT_EQ(TclsAnalyse::FindExtreme(S, 1, 1, Index), 6);
    EXPECT_EQ(Index, 0);

    EXPECT_THROW(TclsAnalyse::FindExtreme(S, 5, 1, Index), EVarnelError);
    EXPECT_THROW(TclsAnalyse::FindExtreme({}, 0, 1, Index), EVarnelError);
}
