// Program start of Varnel: the splash for five seconds, then the main window and its property window, and
// the message loop.
#include "ui/UnitApplication.h"
#include "ui/UnitfrmFlash.h"
#include "ui/UnitfrmMain.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <memory>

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
} // namespace

int main(int argc, char** argv)
{
    TVarnelApplication App(argc, argv);
    return RunProgram(App, 5000);
}
