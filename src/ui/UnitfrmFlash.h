// The start-up window shown while the program starts: the program's name over a four-bar linkage.
#pragma once

#include <QWidget>

class QLabel;
class TVarnelApplication;

class TfrmFlash : public QWidget
{
  public:
    explicit TfrmFlash(QWidget* Parent = nullptr);
    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
};

// The start-up picture, 700 × 415.
QPixmap StartupPicture();

// Shows the splash, waits WaitMs milliseconds, creates the main window (maximized) and the property
// window, removes the splash and runs the message loop. Returns the loop's exit code.
int RunProgram(TVarnelApplication& App, int WaitMs);
