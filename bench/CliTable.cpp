// The whole varnel-analyse process for the largest table it prints: start, build the default linkage
// from the part files, 50 001 solver rows as CSV to /dev/null, exit. Goal: at most 60 ms.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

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

// Runs the program with standard output to /dev/null; the exit status, or -1.
int RunToNull(const std::string& Program, std::vector<std::string> Args)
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
    while (waitpid(Pid, &Status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

void BM_CliTable50001Rows(benchmark::State& State)
{
    const std::string Program = AnalyseProgram();
    if (access(Program.c_str(), X_OK) != 0)
    {
        State.SkipWithError(("build varnel-analyse first: " + Program + " is missing").c_str());
        return;
    }
    for (auto _ : State)
        if (RunToNull(Program, {"--step", "0.0072"}) != 0)
        {
            State.SkipWithError("varnel-analyse did not exit with status 0");
            break;
        }
    State.SetItemsProcessed(State.iterations() * 50001);
}
BENCHMARK(BM_CliTable50001Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
