// The dialogs service swaps its implementation for a scope, and its model messages ask as the program does.
#include "platform/UnitDialogs.h"

#include <gtest/gtest.h>

TEST(Dialogs, ScopedServiceRecordsTheModelsMessageAndRestores)
{
    TDialogs* Before = &Dialogs();
    {
        TScriptedDialogs Rec;
        TScopedDialogs Scope(&Rec);
        Dialogs().Information("请在自定义的构件文件中添加Style属性！");
        ASSERT_EQ(Rec.FAsked.size(), 1u);
        EXPECT_EQ(Rec.FAsked[0].Text, "请在自定义的构件文件中添加Style属性！");
        EXPECT_EQ(Rec.FAsked[0].Caption, "提示");
        EXPECT_EQ(Rec.FAsked[0].Icon, miInformation);
        EXPECT_EQ(Rec.FAsked[0].Buttons, mbYes);
    }
    EXPECT_EQ(&Dialogs(), Before);
}

// The service a window layer makes the default is what SetDialogs(nullptr) comes back to; a scope
// installed before stays in force.
TEST(Dialogs, DefaultServiceIsWhatNullRestores)
{
    TScriptedDialogs Default, Scoped;
    {
        TScopedDialogs Scope(&Scoped);
        SetDefaultDialogs(&Default);
        EXPECT_EQ(&Dialogs(), &Scoped);
        SetDialogs(nullptr);
        EXPECT_EQ(&Dialogs(), &Default);
        SetDefaultDialogs(nullptr);
        EXPECT_NE(&Dialogs(), &Default);
    }
}

// Without a window a message goes to standard error as one readable line, a file name's odd bytes
// escaped.
TEST(Dialogs, StandardErrorShowsAMessageOnOneLine)
{
    TStderrDialogs Stderr;
    testing::internal::CaptureStderr();
    Stderr.MessageBox(std::string("文件“a\nb\xFF\0c”", 18), "提示", miInformation, mbOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "文件“a\\nb\\xFF\\x00c”\n");
}
