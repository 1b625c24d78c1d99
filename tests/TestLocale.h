// A decimal-comma locale for tests: German numbers, generated once per test process into a temporary
// folder, and a guard that switches the process to it and back, as the Qt application switches to the user's.
#pragma once

#include "TestFiles.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

// The folder holding the generated locale de_DE.UTF-8, made on the first call with localedef (Debian
// packages locales and libc-bin) and removed when the process ends. Raises when it cannot be made.
inline const TTempDir& DecimalCommaLocaleFolder()
{
    static const TTempDir Dir;
    static const std::string Failure = []
    {
        const std::string Command = "localedef -i de_DE -f UTF-8 '" + (Dir / "de_DE.UTF-8") + "' 2>&1";
        std::string Output;
        if (FILE* Pipe = popen(Command.c_str(), "r"))
        {
            char Buffer[256];
            while (std::fgets(Buffer, sizeof Buffer, Pipe))
                Output += Buffer;
            pclose(Pipe);
        }
        // localedef also ends with status 1 after mere warnings; what counts is the numbers' part.
        if (std::filesystem::exists(Dir.Path / "de_DE.UTF-8" / "LC_NUMERIC"))
            return std::string();
        return "cannot generate the locale de_DE.UTF-8 with \"" + Command + "\" (is the package locales " +
               "installed? run scripts/bootstrap): " + Output;
    }();
    if (!Failure.empty())
        throw std::runtime_error(Failure);
    return Dir;
}

// While it lives, the process runs in de_DE.UTF-8 (LC_ALL), where the C library writes 1.5 as "1,5";
// afterwards it is back in the locale it had, with LOCPATH as it was. Raises, leaving the process as it
// was, when the locale does not give a decimal comma: a test under it would prove nothing.
class TDecimalCommaLocale
{
  public:
    TDecimalCommaLocale()
    {
        const TTempDir& Folder = DecimalCommaLocaleFolder();
        const char* Current = std::setlocale(LC_ALL, nullptr);
        FPrevious = Current ? Current : "C";
        if (const char* Path = std::getenv("LOCPATH"))
            FPreviousLocPath = Path;
        setenv("LOCPATH", Folder.Path.c_str(), 1);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        {
            Restore();
            throw std::runtime_error("setlocale(LC_ALL, \"de_DE.UTF-8\") failed with LOCPATH=" +
                                     Folder.Path.string());
        }
        char Text[16];
        std::snprintf(Text, sizeof Text, "%.1f", 1.5);
        if (std::string(Text) != "1,5")
        {
            Restore();
            throw std::runtime_error(std::string("the locale de_DE.UTF-8 writes 1.5 as \"") + Text +
                                     "\", not with a decimal comma \"1,5\": the test would prove nothing");
        }
    }
    ~TDecimalCommaLocale() { Restore(); }
    TDecimalCommaLocale(const TDecimalCommaLocale&) = delete;
    TDecimalCommaLocale& operator=(const TDecimalCommaLocale&) = delete;

  private:
    std::string FPrevious;
    std::optional<std::string> FPreviousLocPath;

    // LOCPATH first, so that the previous locale is found where it was found before.
    void Restore()
    {
        if (FPreviousLocPath)
            setenv("LOCPATH", FPreviousLocPath->c_str(), 1);
        else
            unsetenv("LOCPATH");
        std::setlocale(LC_ALL, FPrevious.c_str());
    }
};
