// The about box.
#pragma once

#include <QDialog>

class TclsAnalyse;

class TfrmAbout : public QDialog
{
  public:
    explicit TfrmAbout(QWidget* Parent = nullptr);

};
