// The dialogs service, its standard-error default and the scripted stand-in for tests.
#include "platform/UnitDialogs.h"

#include "platform/UnitFileNames.h"

#include <cstdio>

namespace
{
TStderrDialogs GStderrDialogs;
TDialogs* GDefaultDialogs = &GStderrDialogs;
TDialogs* GDialogs = &GStderrDialogs;
} // namespace

TDialogs& Dialogs()
{
    return *GDialogs;
}

void SetDialogs(TDialogs* Service)
{
    GDialogs = Service ? Service : GDefaultDialogs;
}

void SetDefaultDialogs(TDialogs* Service)
{
    const bool WasDefault = GDialogs == GDefaultDialogs;
    GDefaultDialogs = Service ? Service : &GStderrDialogs;
    if (WasDefault)
        GDialogs = GDefaultDialogs;
}

TScopedDialogs::TScopedDialogs(TDialogs* Service) : FPrevious(&Dialogs())
{
    SetDialogs(Service);
}

TScopedDialogs::~TScopedDialogs()
{
    SetDialogs(FPrevious);
}

TModalResult TStderrDialogs::MessageBox(const std::string& Text, const std::string&, TMsgIcon, TMsgButtons)
{
    // One readable line: a file name in the text may hold line ends or bytes that are no UTF-8.
    const std::string Line = DisplayFileName(Text) + "\n";
    std::fwrite(Line.data(), 1, Line.size(), stderr);
    return mrNone;
}

TModalResult TScriptedDialogs::MessageBox(const std::string& Text, const std::string& Caption, TMsgIcon Icon,
                                          TMsgButtons Buttons)
{
    FAsked.push_back({Text, Caption, Icon, Buttons});
    FShown.push_back(Text);
    if (!FAnswers.empty())
    {
        const TModalResult R = FAnswers.front();
        FAnswers.pop_front();
        return R;
    }
    if (Buttons == mbYesNoCancel)
        return mrNo;
    return Buttons == mbYes ? mrYes : mrOK;
}

std::optional<std::string> TScriptedDialogs::OpenFileName(const TFileDialogRequest& Request)
{
    FFileRequests.push_back(Request);
    if (FFileAnswers.empty())
        return std::nullopt;
    auto R = FFileAnswers.front();
    FFileAnswers.pop_front();
    return R;
}

std::optional<std::string> TScriptedDialogs::SaveFileName(const TFileDialogRequest& Request)
{
    return OpenFileName(Request);
}

bool TScriptedDialogs::OpenHelp(const std::string& FileName)
{
    FHelpOpened.push_back(FileName);
    return FHelpViewer ? FHelpViewer(FileName) : FHelpResult;
}
