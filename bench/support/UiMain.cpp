// The main of the Qt benchmarks: the program's application object, offscreen unless the caller chose a
// platform, so that texts are set in the program's fonts.
#include "ui/UnitApplication.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int Argc, char** Argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TVarnelApplication App(Argc, Argv);
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
