// The whole varnel-analyse process for the largest table it prints: start, build the default linkage
// from the part files, 50 001 solver rows as CSV to /dev/null, exit. Goal: the motion table at most 30 ms.
#include "support/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

const bool TableGoal = AddBenchRatio({"BM_CliTable50001Rows/Coupler:0/real_time", "", 30});
const bool CouplerGoal = AddBenchRatio({"BM_CliTable50001Rows/Coupler:1/real_time", "", 60});

// varnel-analyse is built into the same folder as the benchmarks.
std::string AnalyseProgram()
{
    std::vector<char> Path(4096);
    const ssize_t Length = readlink("/proc/self/exe", Path.data(), Path.size() - 1);
    if (Length <= 0)
        return "varnel-analyse";
    const std::string Self(Path.data(), static_cast<std::size_t>(Length));
    return Self.substr(0, Self.rfind('/') + 1) + "varnel-analyse";
}

// Runs the program with standard output to /dev/null; the exit status, or -1. CpuSeconds gets the
// child's user and system time, which a machine shared with other work inflates less than the wall time.
int RunToNull(const std::string& Program, std::vector<std::string> Args, double& CpuSeconds)
{
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> Argv{const_cast<char*>(Program.c_str())};
    for (std::string& A : Args)
        Argv.push_back(A.data());
    Argv.push_back(nullptr);
    pid_t Pid = 0;
    const int Error = posix_spawn(&Pid, Program.c_str(), &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    if (Error != 0)
        return -1;
    int Status = 0;
    rusage Usage{};
    while (wait4(Pid, &Status, 0, &Usage) < 0)
        if (errno != EINTR)
            return -1;
    CpuSeconds = static_cast<double>(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
                 static_cast<double>(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) * 1e-6;
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// Args: 0 the motion table, 1 the coupler point's rows.
void BM_CliTable50001Rows(benchmark::State& State)
{
    const std::string Program = AnalyseProgram();
    if (access(Program.c_str(), X_OK) != 0)
    {
        State.SkipWithError(("build varnel-analyse first: " + Program + " is missing").c_str());
        return;
    }
    double Cpu = 0;
    for (auto _ : State)
    {
        double Seconds = 0;
        std::vector<std::string> Args = {"--step", "0.0072"};
        if (State.range(0) == 1)
            Args.insert(Args.end(), {"--coupler", "130", "80"});
        if (RunToNull(Program, Args, Seconds) != 0)
        {
            State.SkipWithError("varnel-analyse did not exit with status 0");
            break;
        }
        Cpu += Seconds;
    }
    State.SetItemsProcessed(State.iterations() * 50001);
    State.counters["child_cpu_ms"] = benchmark::Counter(
        Cpu * 1e3 / static_cast<double>(std::max<benchmark::IterationCount>(State.iterations(), 1)));
}
BENCHMARK(BM_CliTable50001Rows)
    ->ArgName("Coupler")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
