// Speed of the curve window's plot on the Qt canvas: all six curves drawn by the mechanism on the window's
// own plot image, painter closed so that the picture is ready to show, a whole click on the plot and a
// drag of its cursor.
#include "model/UnitclsAnalyse.h"
#include "support/BenchRatio.h"
#include "ui/canvas/UnitImageWidget.h"
#include "ui/windows/UnitfrmCurve.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

namespace
{

// All seven curves on the plot in at most a millisecond.
const bool PlotGoal = AddBenchRatio({"BM_DrawCurvesOnPlot", "", 1});

// The default linkage as the main window builds it, with the curve window open on it as the "运动图线"
// command opens it. The build puts Lib/ beside the executables.
struct TBenchCurveWindow
{
    TclsAnalyse M;
    TfrmCurve Window;

    TBenchCurveWindow()
    {
        M.FAppPath = QCoreApplication::applicationDirPath().toStdString() + "/";
        M.SetImage(Window.Image1);
        M.BuildMechanism(500, 300);
        M.UpdateAndDraw();
        M.StorePositions();
        Window.SetAnalyse(&M);
        // Showing runs the window's opening: the plot image takes its size and the first plot is drawn.
        Window.show();
        QCoreApplication::processEvents();
    }
};

void ReportPlotSize(benchmark::State& State, TImageWidget& Plot)
{
    State.counters["width"] = Plot.Width();
    State.counters["height"] = Plot.Height();
}

// 361 solver runs, the continuity pass, the extremes, axes, markers and 2160 segments on the painter.
void BM_DrawCurvesOnPlot(benchmark::State& State)
{
    try
    {
        TBenchCurveWindow B;
        for (auto _ : State)
        {
            B.M.DrawCurves(1);
            benchmark::DoNotOptimize(B.Window.Image1->Bitmap().constBits());
        }
        ReportPlotSize(State, *B.Window.Image1);
    }
    catch (const std::exception& E)
    {
        State.SkipWithError(E.what());
    }
}
BENCHMARK(BM_DrawCurvesOnPlot)->Unit(benchmark::kMillisecond);

// A click on the plot: the plot again, the readout at the clicked angle, the φ1 box and the cursor.
void BM_ClickOnPlot(benchmark::State& State)
{
    try
    {
        TBenchCurveWindow B;
        for (auto _ : State)
        {
            B.Window.Image1MouseDown(Qt::LeftButton, 160, 100);
            benchmark::DoNotOptimize(B.Window.Image1->Bitmap().constBits());
        }
        ReportPlotSize(State, *B.Window.Image1);
    }
    catch (const std::exception& E)
    {
        State.SkipWithError(E.what());
    }
}
BENCHMARK(BM_ClickOnPlot)->Unit(benchmark::kMillisecond);

// Dragging the cursor: each move of the held mouse to another degree redraws as a click does, so a drag
// across the plot is as smooth as this is short.
void BM_DragCursor(benchmark::State& State)
{
    try
    {
        TBenchCurveWindow B;
        B.Window.Image1MouseDown(Qt::LeftButton, 160, 100);
        int X = 160;
        for (auto _ : State)
        {
            X = X == 160 ? 400 : 160;
            B.Window.Image1MouseMove(Qt::LeftButton, X, 100);
            benchmark::DoNotOptimize(B.Window.Image1->Bitmap().constBits());
        }
        ReportPlotSize(State, *B.Window.Image1);
    }
    catch (const std::exception& E)
    {
        State.SkipWithError(E.what());
    }
}
BENCHMARK(BM_DragCursor)->Unit(benchmark::kMillisecond);

} // namespace
