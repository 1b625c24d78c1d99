// The main window keeps the user's work: the record of unsaved changes in the caption, the question
// before 新建, 打开 and closing throw them away (scripted and with the real message box), 保存 into the
// mechanism's own file and 另存为, and the menus' keys.
#include "WindowFixture.h"
#include "ui/windows/UnitfrmMain.h"
#include "ui/windows/UnitfrmProperty.h"

#include "../TestFiles.h"
#include "platform/UnitNumbers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
struct ChangesFixture : TMainWindowFixture
{
    TclsAnalyse& M() { return *Main->FAnalyse; }
    TTempDir Dir;

    // The crank end dragged 30 units right and 40 up, as the user does it: a change of the mechanism.
    void DragCrankEnd()
    {
        QWidget* W = Main->Image1;
        const int H = W->height();
        const QPoint From(Round(M().PP[0].GetPointX(1)), H - Round(M().PP[0].GetPointY(1)));
        const QPoint To = From + QPoint(30, -40);
        QTest::mousePress(W, Qt::LeftButton, Qt::NoModifier, From);
        QMouseEvent Move(QEvent::MouseMove, QPointF(To), W->mapToGlobal(QPointF(To)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(W, &Move);
        QTest::mouseRelease(W, Qt::LeftButton, Qt::NoModifier, To);
    }
    bool Dragged() { return std::abs(M().PP[0].FLinkScale - 1.3) > 1e-6; }
    QString Title() { return Main->windowTitle(); }
    // Saves through 另存为 under Name in the test's folder.
    void SaveAs(const char* Name)
    {
        Scripted.FFileAnswers.push_back(Dir / Name);
        Main->N31->trigger();
    }
    QAction* MenuItem(const QString& Text)
    {
        for (QAction* Top : Main->menuBar()->actions())
            for (QAction* A : Top->menu()->actions())
                if (A->text() == Text)
                    return A;
        return nullptr;
    }
};
} // namespace

TEST_F(ChangesFixture, CaptionNamesTheFileAndMarksChanges)
{
    EXPECT_TRUE(Title().startsWith(QStringLiteral("未命名 — Varnel V1.3"))) << Title().toStdString();
    EXPECT_FALSE(M().FModified);
    // The view and the animation are no changes of the mechanism.
    Main->ToolButton23->trigger();
    Main->ToolButton32->trigger();
    Main->ToolButton26->trigger();
    QTest::qWait(40);
    Main->ToolButton25->trigger();
    EXPECT_FALSE(M().FModified);
    EXPECT_FALSE(Title().contains('*'));

    DragCrankEnd();
    EXPECT_TRUE(M().FModified);
    EXPECT_TRUE(Title().startsWith(QStringLiteral("未命名* — "))) << Title().toStdString();

    SaveAs("mine");
    EXPECT_FALSE(M().FModified);
    EXPECT_TRUE(Title().startsWith(QStringLiteral("mine.LKX — "))) << Title().toStdString();
    EXPECT_EQ(Main->PanelText(1), QStringLiteral("功能提示：已保存：mine.LKX"));
    EXPECT_EQ(Main->StatusPanels[1]->toolTip().toStdString(), Dir / "mine.LKX");

    // A property 确定 that changes a value, and the coupler point, are changes too; a 确定 that changes
    // nothing is not.
    Main->frmProperty->Button1Click();
    EXPECT_FALSE(M().FModified);
    Main->frmProperty->FGrid.SetCells(1, 2, "250");
    Main->frmProperty->Button1Click();
    EXPECT_TRUE(M().FModified);
    Main->ToolButton3->trigger();
    EXPECT_FALSE(M().FModified);
    M().SetCoupler(M().FCouplerP, M().FCouplerQ, true);
    EXPECT_TRUE(Title().startsWith(QStringLiteral("mine.LKX* — "))) << Title().toStdString();

    // 新建 after 否: unnamed and unchanged again.
    Scripted.FAnswers.push_back(mrNo);
    Main->ToolButton15->trigger();
    EXPECT_TRUE(Title().startsWith(QStringLiteral("未命名 — "))) << Title().toStdString();
}

// A name with a line end and a byte that is no UTF-8 shows escaped, on one line, wherever it is shown.
TEST_F(ChangesFixture, ANameOfAnyBytesIsShownEscaped)
{
    SaveAs("a\nb\xFF");
    ASSERT_EQ(Main->FFileName, Dir / "a\nb\xFF.LKX");
    EXPECT_TRUE(Title().startsWith(QStringLiteral("a\\nb\\xFF.LKX — "))) << Title().toStdString();
    EXPECT_EQ(Main->PanelText(1), QStringLiteral("功能提示：已保存：a\\nb\\xFF.LKX"));
    EXPECT_EQ(Main->StatusPanels[1]->toolTip().toStdString(), Dir / "a\\nb\\xFF.LKX");
    // Saved again under that name: the replace question names it so too (cancelled, then the dialog).
    Scripted.FAnswers.push_back(mrCancel);
    Scripted.FFileAnswers.insert(Scripted.FFileAnswers.end(), {Dir / "a\nb\xFF", std::nullopt});
    Main->N31->trigger();
    ASSERT_FALSE(Scripted.FShown.empty());
    EXPECT_EQ(Scripted.FShown.back(), "文件“a\\nb\\xFF.LKX”已存在，是否替换？");
}

TEST_F(ChangesFixture, SaveWritesTheOwnFileAndSaveAsAlwaysAsks)
{
    // Without a file, 保存 asks as 另存为 does.
    Scripted.FFileAnswers.push_back(Dir / "first");
    Main->ToolButton3->trigger();
    ASSERT_EQ(Scripted.FFileRequests.size(), 1u);
    EXPECT_EQ(Main->FFileName, Dir / "first.LKX");

    DragCrankEnd();
    Main->ToolButton3->trigger();
    EXPECT_EQ(Scripted.FFileRequests.size(), 1u) << "保存 writes the own file without the dialog";
    EXPECT_NE(ReadBytes(Dir / "first.LKX").find("PP[0].Scale=" + FloatToStr(M().PP[0].FLinkScale)),
              std::string::npos);

    // 另存为 asks, at the present file, and writes the new one; cancelled, it changes nothing.
    Scripted.FFileAnswers.push_back(std::nullopt);
    Main->N31->trigger();
    ASSERT_EQ(Scripted.FFileRequests.size(), 2u);
    EXPECT_EQ(Scripted.FFileRequests[1].InitialDir, Dir / "first.LKX");
    EXPECT_EQ(Main->FFileName, Dir / "first.LKX");
    SaveAs("second");
    EXPECT_EQ(Main->FFileName, Dir / "second.LKX");
    EXPECT_EQ(Dir.Names(), (std::vector<std::string>{"first.LKX", "second.LKX"}));

    // A save that fails reports its error and leaves the change marked.
    DragCrankEnd();
    Main->FFileName = Dir / "no-folder/x.LKX";
    EXPECT_ANY_THROW(Main->ToolButton3Click());
    EXPECT_TRUE(M().FModified);
    EXPECT_TRUE(Title().contains('*'));
}

TEST_F(ChangesFixture, OpenNamesTheFileInTheStatusLine)
{
    SaveAs("kept");
    Scripted.FFileAnswers.push_back(Dir / "kept.LKX");
    Main->ToolButton1->trigger();
    EXPECT_EQ(Main->PanelText(1), QStringLiteral("功能提示：已打开：kept.LKX"));
    EXPECT_EQ(Main->StatusPanels[1]->toolTip().toStdString(), Dir / "kept.LKX");
    EXPECT_TRUE(Title().startsWith(QStringLiteral("kept.LKX — ")));
    EXPECT_FALSE(M().FModified);
    // The next hint names no file, and has no path beside it.
    Main->ToolButton23->trigger();
    EXPECT_TRUE(Main->StatusPanels[1]->toolTip().isEmpty());
}

namespace
{
// 新建 with unsaved changes: the answer to the question, whether the mechanism has its file, what the save
// dialog answers (when it is asked), and what follows.
struct TAskCase
{
    const char* Name;
    TModalResult Answer;
    enum
    {
        NoFile,
        OwnFile,
        BrokenFile
    } File;
    std::optional<const char*> Dialog; // nullopt: not asked; nullptr: cancelled
    bool GoesOn;
    const char* Written; // the file that got the mechanism, if any
    bool Raises = false;
};

void PrintTo(const TAskCase& C, std::ostream* Out)
{
    *Out << C.Name;
}

class UnsavedQuestion : public ChangesFixture, public ::testing::WithParamInterface<TAskCase>
{
};
} // namespace

TEST_P(UnsavedQuestion, NewAsksAndGoesOnOnlyWhenTheChangesAreSafeOrGivenUp)
{
    const TAskCase& C = GetParam();
    if (C.File != TAskCase::NoFile)
        SaveAs("own");
    DragCrankEnd();
    if (C.File == TAskCase::BrokenFile)
        Main->FFileName = Dir / "no-folder/own.LKX";
    const double Scale = M().PP[0].FLinkScale;
    Scripted.FAsked.clear();
    Scripted.FFileRequests.clear();
    Scripted.FAnswers.push_back(C.Answer);
    if (C.Dialog)
        Scripted.FFileAnswers.push_back(*C.Dialog ? std::optional<std::string>(Dir / *C.Dialog)
                                                  : std::nullopt);
    Main->ToolButton26->trigger(); // running: a command that stops keeps the animation going

    bool Raised = false;
    try
    {
        Main->ToolButton15Click();
    }
    catch (const std::exception&)
    {
        Raised = true;
    }
    EXPECT_EQ(Raised, C.Raises);
    ASSERT_GE(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, "当前机构已修改，是否保存？");
    EXPECT_EQ(Scripted.FAsked[0].Caption, "提示");
    EXPECT_EQ(Scripted.FAsked[0].Buttons, mbYesNoCancel);
    EXPECT_EQ(Scripted.FFileRequests.size(), C.Dialog ? 1u : 0u);
    EXPECT_TRUE(Scripted.FFileAnswers.empty());
    if (C.Written)
    {
        EXPECT_NE(ReadBytes(Dir / C.Written).find("PP[0].Scale=" + FloatToStr(Scale)), std::string::npos);
    }
    if (C.GoesOn)
    {
        EXPECT_NEAR(M().PP[0].FLinkScale, 1.3, 1e-12);
        EXPECT_FALSE(M().FModified);
        EXPECT_EQ(Main->PanelText(1), QStringLiteral("功能提示：新建机构。"));
        EXPECT_FALSE(Main->Timer1->isActive());
    }
    else
    {
        EXPECT_TRUE(Dragged());
        EXPECT_TRUE(M().FModified);
        EXPECT_TRUE(Title().contains('*'));
        EXPECT_TRUE(Main->Timer1->isActive());
    }
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, UnsavedQuestion,
    ::testing::Values(
        TAskCase{"NoGoesOnWithoutSaving", mrNo, TAskCase::NoFile, std::nullopt, true, nullptr},
        TAskCase{"CancelStops", mrCancel, TAskCase::OwnFile, std::nullopt, false, nullptr},
        TAskCase{"YesWithoutAFileAsksForOne", mrYes, TAskCase::NoFile, "new", true, "new.LKX"},
        TAskCase{"YesWithTheDialogCancelledStops", mrYes, TAskCase::NoFile, nullptr, false, nullptr},
        TAskCase{"YesWithAFileSavesThere", mrYes, TAskCase::OwnFile, std::nullopt, true, "own.LKX"},
        TAskCase{"YesWhoseSaveFailsStops", mrYes, TAskCase::BrokenFile, std::nullopt, false, nullptr, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ChangesFixture, OpenAndCloseAskOnlyAboutChanges)
{
    // Without changes: the open dialog at once, and the close question of old.
    Main->ToolButton1->trigger();
    EXPECT_TRUE(Scripted.FAsked.empty());
    EXPECT_EQ(Scripted.FFileRequests.size(), 1u);

    DragCrankEnd();
    Scripted.FAnswers.push_back(mrCancel);
    Main->ToolButton1->trigger();
    EXPECT_EQ(Scripted.FFileRequests.size(), 1u) << "取消 stops before the open dialog";
    ASSERT_EQ(Scripted.FAsked.size(), 1u);
    EXPECT_EQ(Scripted.FAsked[0].Text, "当前机构已修改，是否保存？");

    // Running, the running question comes first.
    Main->ToolButton26->trigger();
    Scripted.FAnswers = {mrOK, mrCancel};
    Main->ToolButton1->trigger();
    ASSERT_EQ(Scripted.FAsked.size(), 3u);
    EXPECT_EQ(Scripted.FAsked[1].Text, "正在运行，是否打开新文件？");
    EXPECT_EQ(Scripted.FAsked[2].Text, "当前机构已修改，是否保存？");
    EXPECT_TRUE(Main->Timer1->isActive());
    EXPECT_FALSE(Main->FTimerWasOn);

    // Closing with changes asks about them only; 取消 stays and lets the animation run on, 否 leaves.
    Scripted.FAnswers.push_back(mrCancel);
    EXPECT_FALSE(Main->close());
    EXPECT_EQ(Scripted.FAsked.back().Text, "当前机构已修改，是否保存？");
    EXPECT_TRUE(Main->Timer1->isActive());
    Scripted.FAnswers.push_back(mrNo);
    EXPECT_TRUE(Main->close());
    EXPECT_EQ(Scripted.FAsked.size(), 5u);
    EXPECT_TRUE(Main->FClosing);
}

TEST_F(ChangesFixture, CloseWhoseSaveFailsStaysOpen)
{
    DragCrankEnd();
    Main->FFileName = Dir / "no-folder/own.LKX";
    Scripted.FAnswers.push_back(mrYes);
    // The error reaches the general error box; the window stays with its changes.
    QCloseEvent Event;
    EXPECT_ANY_THROW(static_cast<QObject*>(Main.get())->event(&Event));
    EXPECT_FALSE(Event.isAccepted());
    EXPECT_FALSE(Main->FClosing);
    EXPECT_TRUE(M().FModified);
}

// The question as the user sees it: the real message box, its three buttons in Chinese, each pressed once.
TEST_F(ChangesFixture, TheRealQuestionHasYesNoAndCancel)
{
    SaveAs("own"); // 是 then saves without a file dialog
    SetDialogs(nullptr);
    struct
    {
        const char* Button;
        bool GoesOn;
        bool Saved;
    } const Presses[] = {{"取消", false, false}, {"是(&Y)", true, true}, {"否(&N)", true, false}};
    for (const auto& P : Presses)
    {
        SCOPED_TRACE(P.Button);
        std::ofstream(Dir / "own.LKX", std::ios::trunc) << "old";
        DragCrankEnd();
        ASSERT_TRUE(M().FModified);
        QString Caption, Text;
        QStringList Buttons;
        // Plays the user: waits for the box, reads it and presses the button.
        QTimer User;
        QObject::connect(&User, &QTimer::timeout,
                         [&]
                         {
                             auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                             if (!Box || !Caption.isEmpty())
                                 return;
                             Caption = Box->windowTitle();
                             Text = Box->text();
                             for (QAbstractButton* B : Box->buttons())
                                 Buttons << B->text();
                             for (QAbstractButton* B : Box->buttons())
                                 if (B->text() == QString::fromUtf8(P.Button))
                                     QTimer::singleShot(0, B, [B] { B->click(); });
                         });
        User.start(20);
        Main->ToolButton15->trigger();
        User.stop();
        EXPECT_EQ(Caption, QStringLiteral("提示"));
        EXPECT_EQ(Text, QStringLiteral("当前机构已修改，是否保存？"));
        Buttons.sort();
        QStringList Expected{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("取消")};
        Expected.sort();
        EXPECT_EQ(Buttons, Expected);
        EXPECT_EQ(!M().FModified, P.GoesOn);
        EXPECT_EQ(ReadBytes(Dir / "own.LKX") != "old", P.Saved);
        if (!P.GoesOn)
        {
            // Nothing was lost: the next press gives it up.
            Scripted.FAnswers.push_back(mrNo);
            SetDialogs(&Scripted);
            Main->ToolButton15->trigger();
            SetDialogs(nullptr);
        }
        // 新建 leaves no file behind: the next round saves into "own" again.
        Main->FFileName = Dir / "own.LKX";
    }
    SetDialogs(&Scripted);
}

TEST_F(ChangesFixture, MenusShowTheKeys)
{
    const struct
    {
        const char* Item;
        QKeySequence Key;
    } Items[] = {
        {"新建实验(&N)", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"打开(&O)", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"另存为(&A)…", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"退出(&X)", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& I : Items)
    {
        QAction* A = MenuItem(QString::fromUtf8(I.Item));
        ASSERT_NE(A, nullptr) << I.Item;
        EXPECT_EQ(A->shortcut(), I.Key) << I.Item;
    }
    // The shortcut runs the command: Ctrl+Shift+S opens the save dialog even with a file.
    SaveAs("own");
    Main->activateWindow();
    QTest::keyClick(Main.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Scripted.FFileRequests.size(), 2u);
    QTest::keyClick(Main.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Scripted.FFileRequests.size(), 2u);
}
