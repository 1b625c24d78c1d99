// Speed of the motion-parameter table: from the press of "计算" for 50 001 rows until the table's first
// rows are painted, and a repaint after a jump to the middle of the table.
#include "model/UnitclsAnalyse.h"
#include "platform/UnitRecordingCanvas.h"
#include "ui/app/UnitQtDialogs.h"
#include "ui/windows/UnitfrmGrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <string>

namespace
{
// The default linkage as the main window builds it, on a canvas that only counts, and the table window
// shown for it with the range 0 to 360 in steps of 0.0072 degrees: exactly 50 000 steps.
struct TBenchGrid
{
    TScriptedDialogs Scripted;
    TRecordingImage Image{1000, 600};
    TclsAnalyse M;
    TfrmGrid W;
    QPixmap Pixmap;

    TBenchGrid()
    {
        SetDialogs(&Scripted);
        Image.FCanvas.FCountOnly = true;
        M.SetImage(&Image);
        // The build puts Lib/ beside the executables, as the program finds its part files beside itself.
        M.FAppPath = QCoreApplication::applicationDirPath().toStdString() + "/";
        M.BuildMechanism(Image.Width() / 2.0, Image.Height() / 2.0);
        M.UpdateAndDraw();
        M.StorePositions();
        W.SetAnalyse(&M);
        W.FTableFrom = 0;
        W.show();
        QCoreApplication::processEvents();
        W.Edit3->setText("0.0072");
        Pixmap = QPixmap(W.StringGrid1->size());
    }
    ~TBenchGrid() { SetDialogs(nullptr); }

    void Paint() { W.StringGrid1->render(&Pixmap); }
};

void BM_GridComputeAndPaint50001Rows(benchmark::State& State)
{
    TBenchGrid B;
    for (auto _ : State)
    {
        B.W.Button1Click();
        B.Paint();
    }
    if (B.W.FTable->rowCount() != 50001 || !B.Scripted.FAsked.empty())
        State.SkipWithError("the table was not computed");
    State.counters["rows"] = B.W.FTable->rowCount();
}
BENCHMARK(BM_GridComputeAndPaint50001Rows)->Unit(benchmark::kMillisecond);

// Scrolling: a jump to another part of the long table and the repaint of what then shows.
void BM_GridScrollAndPaint(benchmark::State& State)
{
    TBenchGrid B;
    B.W.Button1Click();
    int Row = 0;
    for (auto _ : State)
    {
        Row = (Row + 12345) % 50001;
        B.W.StringGrid1->scrollTo(B.W.FTable->index(Row, 0), QAbstractItemView::PositionAtTop);
        B.Paint();
    }
}
BENCHMARK(BM_GridScrollAndPaint)->Unit(benchmark::kMicrosecond);
} // namespace
