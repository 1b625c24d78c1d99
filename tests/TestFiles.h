// Files for tests: a fresh folder for a test's files, and the bytes of a file.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// A fresh folder for a test's files, removed with everything in it afterwards (also when a test left it
// without write permission).
struct TTempDir
{
    std::filesystem::path Path;

    TTempDir()
    {
        std::string Template = (std::filesystem::temp_directory_path() / "varnel-test-XXXXXX").string();
        if (!mkdtemp(Template.data()))
            throw std::runtime_error("cannot make a folder for the test's files");
        Path = Template;
    }
    ~TTempDir()
    {
        std::error_code Ignored;
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     Ignored);
        std::filesystem::remove_all(Path, Ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    // The path of Name in the folder.
    std::string operator/(const std::string& Name) const { return (Path / Name).string(); }

    // The names in the folder, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> N;
        for (const auto& Entry : std::filesystem::directory_iterator(Path))
            N.push_back(Entry.path().filename().string());
        std::sort(N.begin(), N.end());
        return N;
    }
};

// The whole file as it lies on disk; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& File)
{
    std::ifstream In(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

// The data file Source with Count junk keys after its header line, before its own keys: a file with
// more keys than a data store holds, whose real keys come last.
inline void WriteCrowdedFile(const std::filesystem::path& Source, const std::filesystem::path& Target,
                             int Count)
{
    const std::string Bytes = ReadBytes(Source);
    const std::size_t HeaderEnd = Bytes.find('\n') + 1;
    std::string Junk;
    for (int I = 0; I < Count; ++I)
        Junk += "Junk" + std::to_string(I) + "=x\r\n";
    std::ofstream(Target, std::ios::binary) << Bytes.substr(0, HeaderEnd) + Junk + Bytes.substr(HeaderEnd);
}
