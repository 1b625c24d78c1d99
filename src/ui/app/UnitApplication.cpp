// The application's general error box, font set-up and Qt's Chinese texts.
#include "ui/app/UnitApplication.h"

#include "ui/app/UnitErrorText.h"
#include "ui/app/UnitQtDialogs.h"

#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <exception>

const char* const ProgramCaption = "Varnel V1.3";

TVarnelApplication::TVarnelApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    setApplicationName("Varnel");
    setApplicationVersion("1.3");
    SetupChineseFonts();
    FQtTranslator = std::make_unique<QTranslator>();
    InstallQtTranslations(*FQtTranslator, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    SetDefaultDialogs(&QtDialogs());
}

TVarnelApplication::~TVarnelApplication()
{
    SetDefaultDialogs(nullptr);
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
        ShowError(E);
    }
    catch (...)
    {
        ShowError(UnknownErrorBoxText());
    }
    return false;
}

void TVarnelApplication::ShowError(const std::exception& E)
{
    ShowError(ErrorBoxText(E));
}

void TVarnelApplication::ShowError(const std::string& Message)
{
    Dialogs().MessageBox(Message, ErrorCaption, miError, mbOK);
}

void SetupChineseFonts()
{
    const QStringList Families = QFontDatabase::families();
    auto Pick = [&](const QStringList& Wanted)
    {
        QStringList Found;
        for (const QString& W : Wanted)
            if (Families.contains(W))
                Found << W;
        return Found;
    };
    const QStringList Song =
        Pick({"Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC", "WenQuanYi Zen Hei"});
    const QStringList Sans =
        Pick({"Noto Sans CJK SC", "WenQuanYi Zen Hei", "AR PL UMing CN", "Noto Serif CJK SC"});
    if (!Song.isEmpty())
        QFont::insertSubstitutions(QStringLiteral("宋体"), Song);
    if (!Sans.isEmpty())
    {
        QFont UiFont(Sans.first());
        UiFont.setPixelSize(14);
        QApplication::setFont(UiFont);
    }
}

bool InstallQtTranslations(QTranslator& Translator, const QString& Folder)
{
    // zh_CN by name, not the system's locale: an English or C locale would otherwise leave Qt's texts
    // in English beside the Chinese windows.
    if (!Translator.load(QStringLiteral("qtbase_zh_CN"), Folder))
        return false;
    return QCoreApplication::installTranslator(&Translator);
}
