// The application object as the program and the window tests start it: Qt's own texts (file dialogs,
// standard buttons, the edit boxes' menus) come in Simplified Chinese, and a system without them starts too.
#include "ui/app/UnitApplication.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(QtTexts, ComeInChineseWhateverTheSystemLocale)
{
    ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"))
        << "Qt's Chinese texts are missing: run scripts/bootstrap";

    QDialogButtonBox Buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(Buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(Buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));

    QMessageBox Box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(Box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(Box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));

    // The file dialog's own question when a name is taken, and a real dialog's button.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
              QStringLiteral("%1 已存在。\n您想要替换它吗？"));
    QFileDialog Dialog(nullptr, "", "", "*.LKX");
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QDialogButtonBox* DialogButtons = Dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(DialogButtons, nullptr);
    EXPECT_EQ(DialogButtons->button(QDialogButtonBox::Open)->text(), QStringLiteral("打开(&O)"));
}

TEST(QtTexts, AFolderWithoutThemInstallsNothing)
{
    QTemporaryDir Empty;
    ASSERT_TRUE(Empty.isValid());
    QTranslator Translator;
    EXPECT_FALSE(InstallQtTranslations(Translator, Empty.path()));
    EXPECT_TRUE(Translator.isEmpty());
    // The texts already installed at start-up are untouched.
    QDialogButtonBox Buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(Buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
}
