// Program start of Varnel: the splash for five seconds, then the main window and its property window, and
// the message loop; or, from the command line, the usage text or the experiment report without a window.
#include "platform/UnitDialogs.h"
#include "platform/UnitFileNames.h"
#include "ui/app/UnitApplication.h"
#include "ui/app/UnitQtText.h"
#include "ui/report/UnitReportCommand.h"
#include "ui/windows/UnitfrmFlash.h"
#include "ui/windows/UnitfrmMain.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Shows the splash, waits WaitMs milliseconds, creates the main window (maximized) and the property
// window, removes the splash and runs the message loop. Returns the loop's exit code.
int RunProgram(TVarnelApplication& App, int WaitMs)
{
    // Owned here, so that it goes also when making the main window fails.
    auto Flash = std::make_unique<TfrmFlash>();
    Flash->show();
    // Let the window system map and paint the splash before the wait.
    QElapsedTimer Shown;
    Shown.start();
    while (Shown.elapsed() < 150)
    {
        App.processEvents(QEventLoop::AllEvents, 20);
        Flash->repaint();
    }
    if (WaitMs > Shown.elapsed())
        QThread::msleep(static_cast<unsigned long>(WaitMs - Shown.elapsed()));
    TfrmMain Main;
    Flash.reset();
    // Fill the screen even where no window manager honours the maximized state.
    if (QScreen* Screen = QGuiApplication::primaryScreen())
        Main.setGeometry(Screen->availableGeometry());
    Main.showMaximized();
    return App.exec();
}
constexpr int ExitError = 2;

void ReportError(const std::string& Message)
{
    // One readable line, whatever the message holds: a file name's line ends and bytes that are no
    // UTF-8 are written escaped.
    const std::string Line = "varnel: " + DisplayFileName(Message) + "\n";
    std::fwrite(Line.data(), 1, Line.size(), stderr);
}

// The report of a mechanism file, written without a window: no display is needed.
int RunReport(int& Argc, char** Argv, const TProgramArguments& A)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QuietQtMessages();
    try
    {
        TVarnelApplication App(Argc, Argv);
        // The model's messages go to standard error: no box can be answered here.
        TStderrDialogs Stderr;
        TScopedDialogs Scoped(&Stderr);
        WriteReportOfFile(A.MechanismFile, A.OutFile, S(QCoreApplication::applicationDirPath()) + "/");
    }
    catch (const std::exception& E)
    {
        ReportError(E.what());
        return ExitError;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    TProgramArguments A;
    try
    {
        A = ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const std::exception& E)
    {
        ReportError(std::string(E.what()) + " (see varnel --help)");
        return ExitError;
    }
    if (A.Mode == TProgramMode::Help)
    {
        const std::string Usage = ProgramUsage();
        // A failed write (a full disk, a closed pipe) is said, as every other failure is.
        if (std::fwrite(Usage.data(), 1, Usage.size(), stdout) != Usage.size() || std::fflush(stdout) != 0)
        {
            ReportError(std::string("cannot write the output: ") + std::strerror(errno));
            return ExitError;
        }
        return 0;
    }
    if (A.Mode == TProgramMode::Report)
        return RunReport(argc, argv, A);
    TVarnelApplication App(argc, argv);
    return RunProgram(App, 5000);
}
