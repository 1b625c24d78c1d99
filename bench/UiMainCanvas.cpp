// Speed of one full redraw of the linkage on the Qt canvas, as each animation tick does it, against a
// floor: one fill of the same image through the same canvas (the main prints the ratio beside its
// goal). Then the step after it: the canvas widget shown in the window from its image.
#include "model/UnitclsAnalyse.h"
#include "support/UiRatio.h"
#include "ui/canvas/UnitImageWidget.h"
#include "ui/canvas/UnitQtCanvas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <benchmark/benchmark.h>

#include <string>

namespace
{
// The redraw at full-HD size takes at most one and a half fills of its image.
const bool RedrawGoal =
    AddBenchRatio({"BM_UpdateAndDraw/W:1920/H:1080/Coupler:0", "BM_FillFloor/1920/1080", 1.5});

// An image of a fixed size over the Qt canvas, as the canvas widget provides it.
class TBenchImage : public TImage
{
  public:
    TBenchImage(int W, int H) : FBitmap(W, H, QImage::Format_RGB32), FCanvas(&FBitmap)
    {
        FBitmap.fill(Qt::white);
    }
    int Width() const override { return FBitmap.width(); }
    int Height() const override { return FBitmap.height(); }
    TCanvas& Canvas() override { return FCanvas; }
    QImage FBitmap;
    TQtCanvas FCanvas;
};

bool Build(benchmark::State& State, TclsAnalyse& M, TImage& Image)
{
    M.SetImage(&Image);
    M.FAppPath = QCoreApplication::applicationDirPath().toStdString() + "/";
    try
    {
        M.BuildMechanism(Image.Width() / 2.0, Image.Height() / 2.0);
    }
    catch (const std::exception& E)
    {
        State.SkipWithError(E.what());
        return false;
    }
    if (State.range(2) == 1)
        M.SetCoupler(130, 80, true);
    M.SetRunning(true);
    return true;
}

// The redraw with the coupler point shown (Coupler 1) draws its plate and its kept path as well.
void BM_UpdateAndDraw(benchmark::State& State)
{
    TBenchImage Image(static_cast<int>(State.range(0)), static_cast<int>(State.range(1)));
    TclsAnalyse M;
    if (!Build(State, M, Image))
        return;
    for (auto _ : State)
    {
        M.UpdateAndDraw();
        Image.FCanvas.End(); // the picture is complete and ready to show
    }
    // The share of the image the last redraw drew.
    const QRect Redrawn = Image.FCanvas.LastRedrawn();
    State.counters["Redrawn"] = static_cast<double>(Redrawn.width()) * Redrawn.height() /
                                (static_cast<double>(Image.Width()) * Image.Height());
}

// The same redraw when the last picture cannot be relied on, as after a zoom, a pan or a resize: the
// whole image is drawn.
void BM_UpdateAndDrawWhole(benchmark::State& State)
{
    TBenchImage Image(static_cast<int>(State.range(0)), static_cast<int>(State.range(1)));
    TclsAnalyse M;
    if (!Build(State, M, Image))
        return;
    for (auto _ : State)
    {
        Image.FCanvas.SetTarget(&Image.FBitmap); // what was drawn before is forgotten
        M.UpdateAndDraw();
        Image.FCanvas.End();
    }
}

void BM_FillFloor(benchmark::State& State)
{
    TBenchImage Image(static_cast<int>(State.range(0)), static_cast<int>(State.range(1)));
    // Two colours in turn: the same fill again would leave the image as it is.
    int Turn = 0;
    for (auto _ : State)
    {
        Image.FCanvas.Brush.Color = ++Turn % 2 ? RGB(255, 255, 255) : RGB(250, 250, 250);
        Image.FCanvas.FillRect({0, 0, Image.Width(), Image.Height()});
        Image.FCanvas.End();
    }
}

// Counts the paints the widget receives, so that a benchmark of painting knows it painted.
class TPaintCounter : public QObject
{
  public:
    long long FPaints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        FPaints += Event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The canvas widget, shown, with its picture drawn once.
struct TShownCanvas
{
    TImageWidget Widget;
    TPaintCounter Counter;
    TShownCanvas(int W, int H)
    {
        Widget.resize(W, H);
        Widget.show();
        Widget.installEventFilter(&Counter);
        QCoreApplication::processEvents();
    }
};

// The whole image put on the window, as after a zoom, a resize or an uncovered window.
void BM_PaintWindow(benchmark::State& State)
{
    TShownCanvas Shown(static_cast<int>(State.range(0)), static_cast<int>(State.range(1)));
    TclsAnalyse M;
    if (!Build(State, M, Shown.Widget))
        return;
    M.UpdateAndDraw();
    QCoreApplication::processEvents();
    const long long Before = Shown.Counter.FPaints;
    for (auto _ : State)
        Shown.Widget.repaint();
    if (Shown.Counter.FPaints - Before != static_cast<long long>(State.iterations()))
        State.SkipWithError("the widget did not paint at every repaint");
}

// One animation tick on the window: the redraw into the widget's image and the paint that shows it.
void BM_AnimationTick(benchmark::State& State)
{
    TShownCanvas Shown(static_cast<int>(State.range(0)), static_cast<int>(State.range(1)));
    TclsAnalyse M;
    if (!Build(State, M, Shown.Widget))
        return;
    QCoreApplication::processEvents();
    const long long Before = Shown.Counter.FPaints;
    for (auto _ : State)
    {
        M.UpdateAndDraw();
        // The end of the redraw may ask for the paint only when the events posted so far are delivered.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }
    if (Shown.Counter.FPaints - Before != static_cast<long long>(State.iterations()))
        State.SkipWithError("the widget did not paint at every tick");
}
} // namespace

BENCHMARK(BM_UpdateAndDraw)
    ->ArgNames({"W", "H", "Coupler"})
    ->Args({1920, 1080, 0})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UpdateAndDrawWhole)
    ->ArgNames({"W", "H", "Coupler"})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillFloor)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintWindow)
    ->ArgNames({"W", "H", "Coupler"})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimationTick)
    ->ArgNames({"W", "H", "Coupler"})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMicrosecond);
