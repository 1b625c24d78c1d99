// The simple calculation window: one position of a four-bar solved from typed-in values.
#include "ui/UnitfrmCal.h"

TfrmCal::TfrmCal(QWidget* Parent) : QDialog(Parent) {}
