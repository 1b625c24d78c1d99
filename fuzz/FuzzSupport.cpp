// The fuzz targets' temporary folder and quiet message sink.
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TFuzzFolder::TFuzzFolder()
{
    std::string Template = (fs::temp_directory_path() / "varnel-fuzz-XXXXXX").string();
    if (!mkdtemp(Template.data()))
        throw std::runtime_error("cannot create a temporary folder for the fuzz inputs");
    FPath = Template;
}

TFuzzFolder::~TFuzzFolder()
{
    std::error_code Ignored;
    fs::remove_all(FPath, Ignored);
}

std::string TFuzzFolder::operator/(const std::string& Name) const
{
    return (fs::path(FPath) / Name).string();
}

std::string TFuzzFolder::WriteInput(const std::string& Name, const std::uint8_t* Data, std::size_t Size) const
{
    const std::string FileName = *this / Name;
    std::ofstream Out(FileName, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    Out.close();
    // A harness that cannot write its input would fuzz nothing; stop loudly instead.
    if (!Out)
    {
        std::fprintf(stderr, "cannot write the fuzz input %s\n", FileName.c_str());
        std::abort();
    }
    return FileName;
}
