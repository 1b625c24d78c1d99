// The motion-curve window: the six curves over a full turn and the values at one crank angle.
#include "ui/UnitfrmCurve.h"

TfrmCurve::TfrmCurve(QWidget* Parent) : QDialog(Parent) {}

void TfrmCurve::SetAnalyse(TclsAnalyse*) {}
