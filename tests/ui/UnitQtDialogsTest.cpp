// The Qt dialogs service offscreen: where the save dialog opens, and that it leaves the replace question
// to the program, which asks it in Chinese once the extension is added.
#include "ui/app/UnitQtDialogs.h"

#include "../TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

TEST(QtDialogs, SaveDialogOpensAtTheGivenFileAndDoesNotAskToReplaceIt)
{
    TTempDir Dir;
    const std::string Existing = Dir / "old.LKX";
    std::ofstream(Existing) << "old";

    // Plays the user: accepts the dialog at the name it opened with, and notes and closes any box the
    // dialog puts up in between (its own English replace question would be one).
    QString ShownFolder, ShownName;
    int Boxes = 0;
    bool Accepted = false;
    QTimer User;
    QObject::connect(&User, &QTimer::timeout,
                     [&]
                     {
                         QWidget* Modal = QApplication::activeModalWidget();
                         if (auto* Box = qobject_cast<QMessageBox*>(Modal))
                         {
                             ++Boxes;
                             Box->reject();
                         }
                         else if (auto* Dialog = qobject_cast<QFileDialog*>(Modal))
                         {
                             if (Accepted)
                             {
                                 Dialog->reject();
                                 return;
                             }
                             Accepted = true;
                             ShownFolder = Dialog->directory().canonicalPath();
                             ShownName = Dialog->selectedFiles().value(0);
                             // As the Save button does: the file dialog's own accept, reached through
                             // QDialog's public one. It runs after this handler has returned, as a timer
                             // is not run again while its handler runs and a box it opens must be seen.
                             QTimer::singleShot(0, Dialog,
                                                [Dialog] { static_cast<QDialog*>(Dialog)->accept(); });
                         }
                     });
    User.start(20);
    TQtDialogs Qt;
    const auto Chosen = Qt.SaveFileName({Existing, "保存铰链四杆机构数据", "*.LKX|*.LKX"});
    User.stop();

    EXPECT_EQ(Boxes, 0);
    EXPECT_EQ(Chosen, std::optional<std::string>(Existing));
    EXPECT_EQ(ShownFolder, QDir(QString::fromStdString(Dir.Path.string())).canonicalPath());
    EXPECT_EQ(ShownName, QString::fromStdString(Existing));
    EXPECT_EQ(ReadBytes(Existing), "old");
}
