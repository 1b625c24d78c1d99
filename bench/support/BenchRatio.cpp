// The ratio printing of every benchmark program: after the results, the ratios the benchmark files
// asked for, from the medians when there are repetitions.
#include "BenchRatio.h"
#include "platform/UnitNumbers.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::vector<TBenchRatio>& Ratios()
{
    static std::vector<TBenchRatio> Kept;
    return Kept;
}

class TRatioReporter : public benchmark::ConsoleReporter
{
  public:
    // In colour on a terminal, as the library's own reporter.
    TRatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs)
        {
            const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
            if (R.error_occurred || (R.run_type == Run::RT_Aggregate && !Median))
                continue;
            TTimes& T = FTimes[R.run_name.str()];
            if (Median || !T.Median)
            {
                // The adjusted times are in the run's own unit; the goals in milliseconds.
                const double ToMs = 1e3 / benchmark::GetTimeUnitMultiplier(R.time_unit);
                T = {R.GetAdjustedRealTime(), R.GetAdjustedCPUTime(), R.GetAdjustedRealTime() * ToMs,
                     R.GetAdjustedCPUTime() * ToMs, Median};
                // A benchmark of a whole process measures the wall time, and the process's own processor
                // time is its counter, not this program's.
                const auto Child = R.counters.find("child_cpu_ms");
                if (Child != R.counters.end())
                    T.CpuMs = Child->second.value;
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const TBenchRatio& Ratio : Ratios())
        {
            const auto Name = FTimes.find(Ratio.Name), Over = FTimes.find(Ratio.Over);
            if (Name != FTimes.end() && Ratio.Over.empty())
            {
                const std::string Line = Ratio.Name + ": " + FormatFloat("0.00", Name->second.RealMs) +
                                         " ms (processor time " + FormatFloat("0.00", Name->second.CpuMs) +
                                         " ms), goal at most " + FormatFloat("0.00", Ratio.Goal) + " ms\n";
                GetOutputStream() << Line << std::flush;
                continue;
            }
            if (Name == FTimes.end() || Over == FTimes.end() || Over->second.Real <= 0 ||
                Over->second.Cpu <= 0)
                continue;
            // A Qt application switches the C library to the user's locale: the numbers go through the
            // program's own conversion.
            const std::string Line = Ratio.Name + " / " + Ratio.Over + ": " +
                                     FormatFloat("0.00", Name->second.Real / Over->second.Real) +
                                     " (processor time " +
                                     FormatFloat("0.00", Name->second.Cpu / Over->second.Cpu) +
                                     "), goal at most " + FormatFloat("0.00", Ratio.Goal) + "\n";
            GetOutputStream() << Line << std::flush;
        }
    }

  private:
    struct TTimes
    {
        double Real = 0, Cpu = 0;
        double RealMs = 0, CpuMs = 0;
        bool Median = false;
    };
    std::map<std::string, TTimes> FTimes;
};

// Another output format than the console table was asked for: the library reports as it is told.
bool OtherFormat(int Argc, char** Argv)
{
    for (int I = 1; I < Argc; ++I)
        if (std::strncmp(Argv[I], "--benchmark_format=", 19) == 0 &&
            std::strcmp(Argv[I] + 19, "console") != 0)
            return true;
    return false;
}
} // namespace

bool AddBenchRatio(const TBenchRatio& Ratio)
{
    Ratios().push_back(Ratio);
    return true;
}

int RunBenchmarksWithRatios(int Argc, char** Argv)
{
    const bool Plain = OtherFormat(Argc, Argv);
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv))
        return 1;
    if (Plain)
        benchmark::RunSpecifiedBenchmarks();
    else
    {
        TRatioReporter Reporter;
        benchmark::RunSpecifiedBenchmarks(&Reporter);
    }
    benchmark::Shutdown();
    return 0;
}
