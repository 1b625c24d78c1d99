// Speed of reading the program's text files through the data store: a file of nothing but line ends,
// the worst case for a reader that keeps one record per line, at several sizes, so that the time per
// byte shows whether reading stays linear in the file's size.
#include "model/UnitclsTrueData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

// A file of Bytes line ends after a header line, made once per size in the system's temporary folder
// and removed when the benchmark ends.
struct TBlankFile
{
    std::string Name;
    explicit TBlankFile(std::size_t Bytes)
    {
        Name = (std::filesystem::temp_directory_path() / "varnel-bench-XXXXXX").string();
        const int Fd = mkstemp(Name.data());
        if (Fd >= 0)
            close(Fd);
        std::ofstream(Name, std::ios::binary) << "header\n" + std::string(Bytes, '\n');
    }
    ~TBlankFile() { unlink(Name.c_str()); }
};

// Arg: the file's size in MiB.
void BM_LoadBlankLines(benchmark::State& State)
{
    const std::size_t Bytes = static_cast<std::size_t>(State.range(0)) << 20;
    const TBlankFile File(Bytes - 8);
    for (auto _ : State)
    {
        TclsTrueData Store;
        Store.LoadFromFile(File.Name);
        benchmark::DoNotOptimize(Store.m_ItemCount);
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) * static_cast<std::int64_t>(Bytes));
}
BENCHMARK(BM_LoadBlankLines)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
