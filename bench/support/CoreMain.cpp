// The main of the core benchmarks: the benchmarks, then the ratios their files asked for.
#include "BenchRatio.h"

int main(int Argc, char** Argv)
{
    return RunBenchmarksWithRatios(Argc, Argv);
}
