// Program start of Varnel: splash, main window, message loop.
#include "ui/UnitApplication.h"
#include "ui/UnitfrmFlash.h"

int main(int argc, char** argv)
{
    TVarnelApplication App(argc, argv);
    return RunProgram(App, 5000);
}
