// The dialogs service over Qt: message boxes, file dialogs, the beep and the help viewer.
#pragma once

#include "platform/UnitDialogs.h"

class QWidget;

class TQtDialogs : public TDialogs
{
  public:
    TModalResult MessageBox(const std::string& Text, const std::string& Caption, TMsgIcon Icon,
                            TMsgButtons Buttons) override;
    std::optional<std::string> OpenFileName(const TFileDialogRequest& Request) override;
    std::optional<std::string> SaveFileName(const TFileDialogRequest& Request) override;
    void Beep() override;
    bool OpenHelp(const std::string& FileName) override;
    // Where boxes are centred; null: over the active window.
    QWidget* FOwner = nullptr;
};

// The program's Qt dialogs, made the service's default while the application lives.
TQtDialogs& QtDialogs();
