// The motion-curve window: the six curves over a full turn and the values at one crank angle.
#pragma once

#include <QDialog>

class TclsAnalyse;

class TfrmCurve : public QDialog
{
  public:
    explicit TfrmCurve(QWidget* Parent = nullptr);
    void SetAnalyse(TclsAnalyse* Analyse);
};
