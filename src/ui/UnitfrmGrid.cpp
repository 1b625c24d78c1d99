// The motion-parameter table: φ2, φ3, ω2, ω3, α2, α3 over a range of crank angles.
#include "ui/UnitfrmGrid.h"

TfrmGrid::TfrmGrid(QWidget* Parent) : QDialog(Parent) {}

void TfrmGrid::SetAnalyse(TclsAnalyse*) {}
