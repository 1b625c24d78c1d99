// The program's command line: --help and --report FILE.LKX OUT.pdf.
#include "ui/report/UnitReportCommand.h"

#include "model/UnitclsAnalyse.h"
#include "platform/UnitErrors.h"
#include "platform/UnitFileNames.h"
#include "platform/UnitRecordingCanvas.h"
#include "ui/app/UnitQtText.h"
#include "ui/report/UnitReport.h"

#include <QtGlobal>

#include <cstdio>

TProgramArguments ParseProgramArguments(const std::vector<std::string>& Args)
{
    TProgramArguments A;
    if (Args.empty())
        return A;
    if (Args[0] == "--help" || Args[0] == "-h")
    {
        A.Mode = TProgramMode::Help;
        return A;
    }
    bool Report = false;
    for (const std::string& Arg : Args)
        Report = Report || Arg == "--report";
    if (!Report)
        return A;
    if (Args[0] != "--report" || Args.size() != 3)
        throw EVarnelError(
            "--report takes the mechanism file and the PDF file: varnel --report FILE.LKX OUT.pdf");
    if (Args[1].empty() || Args[2].empty())
        throw EVarnelError("--report: a file name is empty");
    A.Mode = TProgramMode::Report;
    A.MechanismFile = Args[1];
    A.OutFile = Args[2];
    return A;
}

std::string ProgramUsage()
{
    return "Usage:\n"
           "  varnel                            open the program\n"
           "  varnel --report FILE.LKX OUT.pdf  write the experiment report of a mechanism file as PDF\n"
           "  varnel --help                     show this text\n"
           "\n"
           "--report writes the experiment report that the toolbar's 打印实验报告 shows, without a\n"
           "window or a display: four A4 pages with the linkage's parameters and a picture of it to\n"
           "scale, its characteristics, the six motion curves with their extremes and the motion table\n"
           "every 10 degrees of the crank. It exits with status 0; a file that cannot be read or written\n"
           "prints one line on standard error and exits with status 2.\n"
           "\n"
           "Example:\n"
           "  varnel --report mechanism.LKX report.pdf\n";
}

void WriteReportOfFile(const std::string& MechanismFile, const std::string& OutFile,
                       const std::string& AppPath)
{
    // The mechanism draws while it assembles; nothing is shown, so it draws on an empty image that only
    // counts, as the command-line companion's does.
    // Writing the report over the mechanism file would destroy it: the same file through any path, a
    // link or a hard link, is refused before anything is read or written.
    if (SameFile(MechanismFile, OutFile))
        throw EVarnelError("--report: the PDF file \"" + OutFile + "\" is the mechanism file itself");
    TRecordingImage Image(0, 0);
    Image.FCanvas.FCountOnly = true;
    TclsAnalyse Analyse;
    Analyse.SetImage(&Image);
    Analyse.FAppPath = AppPath;
    Analyse.BuildMechanism(0, 0);
    Analyse.LoadFromFile(MechanismFile);
    // The name's own bytes, which the report shows readably whatever they are.
    WriteReportPdf(MakeReportData(Analyse, FileNamePart(MechanismFile), ReportDate()), OutFile);
}

void QuietQtMessages()
{
    qInstallMessageHandler(
        [](QtMsgType Type, const QMessageLogContext&, const QString& Message)
        {
            if (Type != QtCriticalMsg && Type != QtFatalMsg)
                return;
            std::string Line = "varnel: " + S(Message.simplified()) + "\n";
            std::fwrite(Line.data(), 1, Line.size(), stderr);
        });
}
