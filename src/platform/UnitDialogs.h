// Every message box and dialog of the program goes through one service: the model's information
// messages, the windows' questions and file dialogs, the beep and opening the help. The window layer
// installs its Qt implementation; tests install a scripted one that answers in advance and records what
// was asked, so no test ever blocks on a modal box; without either, messages go to standard error.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum TMsgIcon
{
    miInformation,
    miWarning,
    miError,
    miQuestion
};

enum TMsgButtons
{
    mbOK,
    mbOKCancel,
    mbYes,
    // 是, 否 and 取消: the question whether to save changes before they are lost.
    mbYesNoCancel
};

enum TModalResult
{
    mrNone,
    mrOK,
    mrCancel,
    mrYes,
    mrNo
};

// What a file dialog is opened with. Filter uses the "description|pattern" form, e.g. "*.LKX|*.LKX".
// InitialDir may also name a file: the dialog then opens in its folder with that name filled in.
struct TFileDialogRequest
{
    std::string InitialDir;
    std::string Title;
    std::string Filter;
};

class TDialogs
{
  public:
    virtual ~TDialogs() = default;
    virtual TModalResult MessageBox(const std::string& Text, const std::string& Caption, TMsgIcon Icon,
                                    TMsgButtons Buttons) = 0;
    // The chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> OpenFileName(const TFileDialogRequest& Request) = 0;
    virtual std::optional<std::string> SaveFileName(const TFileDialogRequest& Request) = 0;
    virtual void Beep() = 0;
    // Opens the help viewer on FileName; false when the file cannot be opened.
    virtual bool OpenHelp(const std::string& FileName) = 0;

    // The model's information message: caption "提示" and a single Yes button.
    void Information(const std::string& Text) { MessageBox(Text, "提示", miInformation, mbYes); }
};

// Writes the text of each message box as one line to standard error and answers nothing; no file
// dialog and no help can open.
class TStderrDialogs : public TDialogs
{
  public:
    TModalResult MessageBox(const std::string& Text, const std::string& Caption, TMsgIcon Icon,
                            TMsgButtons Buttons) override;
    std::optional<std::string> OpenFileName(const TFileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileName(const TFileDialogRequest&) override { return std::nullopt; }
    void Beep() override {}
    bool OpenHelp(const std::string&) override { return false; }
};

// Answers from queues filled by the test; an empty queue answers OK (or Yes) to a message box, No to a
// Yes/No/Cancel question (nothing is saved, nothing waits) and cancels a file dialog. Everything asked is
// recorded.
class TScriptedDialogs : public TDialogs
{
  public:
    struct TAsked
    {
        std::string Text, Caption;
        TMsgIcon Icon;
        TMsgButtons Buttons;
    };
    std::deque<TModalResult> FAnswers;
    std::deque<std::optional<std::string>> FFileAnswers;
    std::vector<TAsked> FAsked;
    // The texts of FAsked alone, for tests that check only the words.
    std::vector<std::string> FShown;
    std::vector<TFileDialogRequest> FFileRequests;
    int FBeeps = 0;
    std::vector<std::string> FHelpOpened;
    // What OpenHelp answers; when FHelpViewer is set, it opens the file and its answer is given.
    bool FHelpResult = true;
    std::function<bool(const std::string&)> FHelpViewer;

    TModalResult MessageBox(const std::string& Text, const std::string& Caption, TMsgIcon Icon,
                            TMsgButtons Buttons) override;
    std::optional<std::string> OpenFileName(const TFileDialogRequest& Request) override;
    std::optional<std::string> SaveFileName(const TFileDialogRequest& Request) override;
    void Beep() override { ++FBeeps; }
    bool OpenHelp(const std::string& FileName) override;
};

// The service in use; never null.
TDialogs& Dialogs();
// Installs Service (not owned); nullptr restores the default.
void SetDialogs(TDialogs* Service);
// The service that SetDialogs(nullptr) restores: standard error until the window layer makes its own the
// default (Service not owned; nullptr: standard error again).
void SetDefaultDialogs(TDialogs* Service);

// Installs a service for the life of a scope and restores the previous one after it.
class TScopedDialogs
{
  public:
    explicit TScopedDialogs(TDialogs* Service);
    ~TScopedDialogs();
    TScopedDialogs(const TScopedDialogs&) = delete;
    TScopedDialogs& operator=(const TScopedDialogs&) = delete;

  private:
    TDialogs* FPrevious;
};
