// The simple calculation window: one position of a four-bar solved from typed-in values.
#pragma once

#include <QDialog>

class TclsAnalyse;

class TfrmCal : public QDialog
{
  public:
    explicit TfrmCal(QWidget* Parent = nullptr);

};
