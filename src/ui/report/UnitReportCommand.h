// What `varnel` does with its command line before any window opens: the usage text, or the experiment
// report of a mechanism file written as PDF without a window.
#pragma once

#include <string>
#include <vector>

enum class TProgramMode
{
    Window, // the program as usual; arguments that are not ours are left to Qt
    Help,
    Report
};

struct TProgramArguments
{
    TProgramMode Mode = TProgramMode::Window;
    std::string MechanismFile, OutFile; // --report FILE.LKX OUT.pdf
};

// Reads the arguments after the program's name. A --report without exactly its two file names raises
// EVarnelError with the message to show.
TProgramArguments ParseProgramArguments(const std::vector<std::string>& Args);

// The text of --help.
std::string ProgramUsage();

// The report of the mechanism file, as the toolbar's command makes it of the same linkage, written to
// OutFile. AppPath is the program's folder with a trailing separator (the part files lie beside it).
// A file that cannot be read or written raises the error that says why.
void WriteReportOfFile(const std::string& MechanismFile, const std::string& OutFile,
                       const std::string& AppPath);

// From here on Qt's own warnings are dropped, its critical messages go to standard error as one line
// each: a report made without a window prints nothing but its own error line.
void QuietQtMessages();
