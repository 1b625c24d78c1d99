// The help's page of shortcuts against the main window itself: every key that runs a command is listed
// there, so a shortcut added to the window without a word in the help fails here.
#include "WindowFixture.h"

#include "../TestFiles.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcut>

namespace
{
using HelpKeysPage = TMainWindowFixture;
} // namespace

TEST_F(HelpKeysPage, ListsEveryShortcutOfTheMainWindow)
{
    const QString Page =
        QString::fromStdString(ReadBytes(std::string(VARNEL_LIB_DIR) + "/../help/keys.html"));
    ASSERT_FALSE(Page.isEmpty());
    QStringList Keys;
    for (QAction* A : Main->findChildren<QAction*>())
        for (const QKeySequence& K : A->shortcuts())
            Keys << K.toString(QKeySequence::PortableText);
    for (QShortcut* S : Main->findChildren<QShortcut*>())
        Keys << S->key().toString(QKeySequence::PortableText);
    Keys.removeDuplicates();
    // The file commands, the exit, fit to window and help at the least.
    for (const char* Expected : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+Q", "Home", "F1"})
        EXPECT_TRUE(Keys.contains(QString::fromLatin1(Expected))) << Expected << " runs no command";
    for (const QString& K : Keys)
        EXPECT_TRUE(Page.contains(">" + K + "<"))
            << K.toStdString() << " is not on the help's page of shortcuts";
}
