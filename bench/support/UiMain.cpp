// The main of the Qt benchmarks: the program's application object, offscreen unless the caller chose a
// platform, so that texts are set in the program's fonts. After the results it prints the ratios the
// benchmark files asked for.
#include "BenchRatio.h"
#include "ui/app/UnitApplication.h"

#include <cstdlib>

int main(int Argc, char** Argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TVarnelApplication App(Argc, Argv);
    return RunBenchmarksWithRatios(Argc, Argv);
}
