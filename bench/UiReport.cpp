// Speed of the experiment report: the default linkage's report gathered from the mechanism and written
// as a four-page PDF file, as 打印实验报告 and varnel --report make it (goal: at most 300 ms).
#include "model/UnitclsAnalyse.h"
#include "platform/UnitRecordingCanvas.h"
#include "ui/report/UnitReport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

namespace
{

// The whole command after the click: the mechanism's rows, the pages drawn with their fonts embedded,
// the text map mended and the file written.
void BM_WriteReportPdf(benchmark::State& State)
{
    try
    {
        TRecordingImage Image(1000, 600);
        Image.FCanvas.FCountOnly = true;
        TclsAnalyse M;
        M.SetImage(&Image);
        // The build puts Lib/ beside the executables, as the program finds its part files beside itself.
        M.FAppPath = QCoreApplication::applicationDirPath().toStdString() + "/";
        M.BuildMechanism(Image.Width() / 2.0, Image.Height() / 2.0);
        M.UpdateAndDraw();
        M.StorePositions();
        QTemporaryDir Dir;
        const std::string File = Dir.filePath("report.pdf").toStdString();
        for (auto _ : State)
            WriteReportPdf(MakeReportData(M, "default.LKX", ReportDate()), File);
        State.counters["bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(File)).size());
    }
    catch (const std::exception& E)
    {
        State.SkipWithError(E.what());
    }
}
BENCHMARK(BM_WriteReportPdf)->Unit(benchmark::kMillisecond);

} // namespace
