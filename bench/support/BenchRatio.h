// Ratios a benchmark program prints after its results: one benchmark's time over another's, beside
// the goal set for it; and the run of the benchmarks with that printing, shared by every bench main.
#pragma once

#include <string>

// Name's time over Over's, at most Goal; or, with Over empty, Name's own time at most Goal milliseconds.
struct TBenchRatio
{
    std::string Name, Over;
    double Goal;
};

// Called once by a benchmark file as it starts (a namespace-level constant's initialiser).
bool AddBenchRatio(const TBenchRatio& Ratio);

// Runs the benchmarks the command line selects and prints the ratios, from the medians when there are
// repetitions (in the console format only; another format is reported as the library reports it).
int RunBenchmarksWithRatios(int Argc, char** Argv);
