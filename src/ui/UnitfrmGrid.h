// The motion-parameter table: φ2, φ3, ω2, ω3, α2, α3 over a range of crank angles.
#pragma once

#include <QDialog>

class TclsAnalyse;

class TfrmGrid : public QDialog
{
  public:
    explicit TfrmGrid(QWidget* Parent = nullptr);
    // Start crank angle in degrees; the opener sets it.
    double FTableFrom = 0;
    double FTableTo = 360;
    double FTableStep = 1.0;
    void SetAnalyse(TclsAnalyse* Analyse);
};
