// The about box.
#include "ui/UnitfrmAbout.h"

TfrmAbout::TfrmAbout(QWidget* Parent) : QDialog(Parent) {}
