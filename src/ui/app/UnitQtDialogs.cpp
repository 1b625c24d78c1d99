// The dialogs service over Qt: message boxes, file dialogs, the beep and the help viewer.
#include "ui/app/UnitQtDialogs.h"

#include "ui/app/UnitQtText.h"
#include "ui/windows/UnitfrmHelp.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace
{

// "desc|pattern|desc|pattern" becomes Qt's "desc (pattern);;desc (pattern)".
QString QtFilter(const std::string& Filter)
{
    const QStringList Parts = Q(Filter).split('|');
    QStringList Out;
    for (qsizetype I = 0; I + 1 < Parts.size(); I += 2)
    {
        QString Patterns = Parts[I + 1];
        Patterns.replace(';', ' ');
        Out << Parts[I] + " (" + Patterns + ")";
    }
    return Out.join(";;");
}
} // namespace

TQtDialogs& QtDialogs()
{
    static TQtDialogs Instance;
    return Instance;
}

TModalResult TQtDialogs::MessageBox(const std::string& Text, const std::string& Caption, TMsgIcon Icon,
                                    TMsgButtons Buttons)
{
    QMessageBox Box(FOwner ? FOwner : QApplication::activeWindow());
    Box.setWindowTitle(Q(Caption));
    Box.setText(Q(Text));
    switch (Icon)
    {
    case miInformation:
        Box.setIcon(QMessageBox::Information);
        break;
    case miWarning:
        Box.setIcon(QMessageBox::Warning);
        break;
    case miError:
        Box.setIcon(QMessageBox::Critical);
        break;
    case miQuestion:
        Box.setIcon(QMessageBox::Question);
        break;
    }
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* Yes = nullptr;
    QPushButton* No = nullptr;
    if (Buttons == mbYes || Buttons == mbYesNoCancel)
        Yes = Box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
    else
        Ok = Box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    if (Buttons == mbYesNoCancel)
        No = Box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
    if (Buttons == mbOKCancel || Buttons == mbYesNoCancel)
    {
        Cancel = Box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        Box.setEscapeButton(Cancel);
    }
    if (Yes)
        Box.setDefaultButton(Yes);
    Box.exec();
    QAbstractButton* Clicked = Box.clickedButton();
    if (Ok && Clicked == Ok)
        return mrOK;
    if (Yes && Clicked == Yes)
        return mrYes;
    if (No && Clicked == No)
        return mrNo;
    if (Cancel && Clicked == Cancel)
        return mrCancel;
    // Closed by its title bar: a question with 取消 is cancelled, as Escape does.
    return Cancel ? mrCancel : mrNone;
}

std::optional<std::string> TQtDialogs::OpenFileName(const TFileDialogRequest& Request)
{
    const QString Name =
        QFileDialog::getOpenFileName(FOwner ? FOwner : QApplication::activeWindow(), Q(Request.Title),
                                     Q(Request.InitialDir), QtFilter(Request.Filter));
    if (Name.isEmpty())
        return std::nullopt;
    return Name.toStdString();
}

std::optional<std::string> TQtDialogs::SaveFileName(const TFileDialogRequest& Request)
{
    // The program appends the extension itself, so the dialog must not.
    QFileDialog Dialog(FOwner ? FOwner : QApplication::activeWindow(), Q(Request.Title),
                       Q(Request.InitialDir), QtFilter(Request.Filter));
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    // The program asks before replacing a file, in Chinese and about the name it will write; the
    // dialog's own question would come in English and before the extension is added.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return Dialog.selectedFiles().first().toStdString();
}

void TQtDialogs::Beep()
{
    QApplication::beep();
}

bool TQtDialogs::OpenHelp(const std::string& FileName)
{
    return ShowHelpViewer(FileName);
}
