// The application's general error box and font set-up.
#include "ui/UnitApplication.h"

#include "ui/UnitDialogs.h"

#include <QFont>
#include <QFontDatabase>
#include <exception>

const char* const ProgramCaption = "Varnel V1.3";

namespace
{
TDialogMessages GDialogMessages;
}

TVarnelApplication::TVarnelApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    setApplicationName("Varnel");
    setApplicationVersion("1.3");
    SetupChineseFonts();
    SetMessages(&GDialogMessages);
}

TVarnelApplication::~TVarnelApplication()
{
    SetMessages(nullptr);
}

bool TVarnelApplication::notify(QObject* Receiver, QEvent* Event)
{
    // An error ends the command that raised it; what was done before stays, and the program goes on.
    try
    {
        return QApplication::notify(Receiver, Event);
    }
    catch (const std::exception& E)
    {
        ShowError(E.what());
    }
    catch (...)
    {
        ShowError("Unknown error");
    }
    return false;
}

void TVarnelApplication::ShowError(const std::string& Message)
{
    Dialogs().MessageBox(Message, ProgramCaption, miError, mbOK);
}

void TDialogMessages::Information(const std::string& Text)
{
    Dialogs().MessageBox(Text, "提示", miInformation, mbYes);
}

void SetupChineseFonts()
{
    const QStringList Families = QFontDatabase::families();
    auto Pick = [&](const QStringList& Wanted) {
        QStringList Found;
        for (const QString& W : Wanted)
            if (Families.contains(W))
                Found << W;
        return Found;
    };
    const QStringList Song = Pick({"Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC", "WenQuanYi Zen Hei"});
    const QStringList Sans = Pick({"Noto Sans CJK SC", "WenQuanYi Zen Hei", "AR PL UMing CN", "Noto Serif CJK SC"});
    if (!Song.isEmpty())
        QFont::insertSubstitutions(QStringLiteral("宋体"), Song);
    if (!Sans.isEmpty())
    {
        QFont UiFont(Sans.first());
        UiFont.setPixelSize(14);
        QApplication::setFont(UiFont);
    }
}
