// The application object: the general error box for every exception that leaves an event handler,
// the Chinese fonts the windows ask for, Qt's own texts in Chinese, and the model's information messages
// shown as dialogs.
#pragma once

#include <QApplication>
#include <exception>
#include <memory>
#include <string>

class QTranslator;

// The caption of the program's own windows; the general error box has its own (UnitErrorText.h).
extern const char* const ProgramCaption;

class TVarnelApplication : public QApplication
{
  public:
    TVarnelApplication(int& Argc, char** Argv);
    ~TVarnelApplication() override;
    bool notify(QObject* Receiver, QEvent* Event) override;

    // Shows E in the general error box, as a Chinese sentence with its detail and what to do: the
    // operation ended, the program goes on.
    static void ShowError(const std::exception& E);
    // Shows Message, already in the user's words, in the general error box.
    static void ShowError(const std::string& Message);

  private:
    // Qt's Simplified Chinese texts; empty, and not installed, when the system has none.
    std::unique_ptr<QTranslator> FQtTranslator;
};

// Maps "宋体" and the interface font to installed Simplified Chinese fonts; without it Qt falls back to
// Japanese glyph forms.
void SetupChineseFonts();

// The file dialogs, the standard buttons and the edit boxes' menus are Qt's own: this loads Qt's
// Simplified Chinese texts for them from Folder into Translator and installs it, whatever the system's
// locale, since the whole interface is Chinese. False, with nothing installed, when Folder has no such
// file: the program then starts as before, with those texts in English.
bool InstallQtTranslations(QTranslator& Translator, const QString& Folder);
