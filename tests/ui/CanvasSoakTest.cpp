// Long random runs on the main window: presses, drags and releases anywhere on the canvas, every
// toolbar command, property edits with good, unassemblable and malformed texts, opening good and bad
// files and saving, every dialog answered by the script. After each event the linkage must be finite,
// and after a release the property grid must agree with the geometry. The seed is printed on failure
// so that a run can be replayed.
#include "ui/app/UnitQtDialogs.h"
#include "ui/windows/UnitfrmMain.h"
#include "ui/windows/UnitfrmProperty.h"

#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
// Modal windows opened by a command are closed as soon as their own loop runs.
void CloseNextModal()
{
    QTimer::singleShot(0,
                       []
                       {
                           if (QWidget* W = QApplication::activeModalWidget())
                               W->close();
                       });
}

bool LinkageFinite(TclsAnalyse& M)
{
    for (auto& Link : M.PP)
    {
        for (int I = 0; I < Link.FPointCount; ++I)
            if (!std::isfinite(Link.GetPointX(I)) || !std::isfinite(Link.GetPointY(I)))
                return false;
        if (!std::isfinite(Link.FLinkScale))
            return false;
    }
    return std::isfinite(M.FScale) && M.FScale > 0;
}

void RunOfEvents(unsigned Seed, int Events)
{
    SCOPED_TRACE("replay with seed " + std::to_string(Seed));
    TScriptedDialogs Scripted;
    SetDialogs(&Scripted);
    QTemporaryDir Dir;
    // The fixtures are opened from copies: 保存 writes back into the file a mechanism was opened from.
    const std::string Data = Dir.path().toStdString();
    for (const char* Name : {"lkx_default.LKX", "lkx_any_order.LKX", "lkx_decimal_comma.LKX", "lkx_empty.LKX",
                             "lkx_undecodable.LKX"})
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(std::string(VARNEL_TEST_DATA) + "/" + Name),
                                QString::fromStdString(Data + "/" + Name)));
    const std::string Files[] = {Data + "/lkx_default.LKX",
                                 Data + "/lkx_any_order.LKX",
                                 Data + "/lkx_decimal_comma.LKX",
                                 Data + "/lkx_empty.LKX",
                                 Data + "/lkx_undecodable.LKX",
                                 "/nonexistent/x.LKX",
                                 Dir.path().toStdString() + "/saved.LKX"};
    const std::string SaveTo = Dir.path().toStdString() + "/saved.LKX";
    const char* const Texts[] = {"130", "260",  "280", "400",   "60", "0",   "20",
                                 "10",  "1000", ".",   "1.2.3", "",   "0.5", "355"};
    {
        TfrmMain Main;
        Main.resize(640, 480);
        Main.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Main.FBuilt);
        TclsAnalyse& M = *Main.FAnalyse;
        std::mt19937 Rng(Seed);
        auto Pick = [&](int N) { return static_cast<int>(Rng() % static_cast<unsigned>(N)); };
        QList<QAction*> Commands = {
            Main.ToolButton15, Main.ToolButton1,  Main.ToolButton3,  Main.ToolButton4,  Main.ToolButton7,
            Main.ToolButton23, Main.ToolButton24, Main.ToolButton11, Main.ToolButton2,  Main.ToolButton9,
            Main.ToolButton26, Main.ToolButton25, Main.ToolButton10, Main.ToolButton16, Main.ToolButton6,
            Main.N6,           Main.N29,          Main.N31,          Main.ToolButton32};
        bool Pressed = false;
        for (int E = 0; E < Events; ++E)
        {
            const int W = Main.Image1->width(), H = Main.Image1->height();
            const QPoint At(Pick(W), Pick(H));
            bool Released = false;
            try
            {
                switch (Pick(11))
                {
                case 0:
                case 1:
                    QTest::mousePress(Main.Image1, Qt::LeftButton, Qt::NoModifier, At);
                    Pressed = true;
                    break;
                case 2:
                case 3:
                case 4:
                {
                    QMouseEvent Move(QEvent::MouseMove, QPointF(At), Main.Image1->mapToGlobal(QPointF(At)),
                                     Qt::NoButton, Pressed ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(Main.Image1, &Move);
                    break;
                }
                case 5:
                    QTest::mouseRelease(Main.Image1, Qt::LeftButton, Qt::NoModifier, At);
                    Pressed = false;
                    Released = !Main.Timer1->isActive();
                    break;
                case 6:
                {
                    QAction* A = Commands[Pick(Commands.size())];
                    // The running question, then the one about unsaved changes.
                    const TModalResult Answers[] = {mrOK, mrCancel, mrYes, mrNo};
                    Scripted.FAnswers.push_back(Answers[Pick(4)]);
                    Scripted.FAnswers.push_back(Answers[Pick(4)]);
                    // Files are opened from copies of the fixtures and saved into the temporary folder.
                    Scripted.FFileAnswers.push_back(
                        A == Main.ToolButton3 || A == Main.N31 ? SaveTo : Files[Pick(std::size(Files))]);
                    Scripted.FFileAnswers.push_back(SaveTo);
                    if (A == Main.ToolButton4 || A == Main.ToolButton10 || A == Main.ToolButton16 ||
                        A == Main.N6 || A == Main.N29)
                        CloseNextModal();
                    A->trigger();
                    Scripted.FAnswers.clear();
                    Scripted.FFileAnswers.clear();
                    break;
                }
                case 7:
                {
                    TStringGrid& G = Main.frmProperty->FGrid;
                    G.SetCells(1, 1 + Pick(7), Texts[Pick(std::size(Texts))]);
                    if (Pick(4) == 0)
                        G.SetCells(1, 8, Pick(2) ? "上" : "下");
                    Pick(3) ? Main.frmProperty->Button1Click() : Main.frmProperty->Button2Click();
                    break;
                }
                case 8:
                    Main.Timer1Timer();
                    break;
                case 9:
                {
                    QWheelEvent Wheel(QPointF(At), Main.Image1->mapToGlobal(QPointF(At)), QPoint(),
                                      QPoint(0, Pick(2) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                                      Qt::NoScrollPhase, false);
                    QCoreApplication::sendEvent(Main.Image1, &Wheel);
                    break;
                }
                default:
                    QCoreApplication::processEvents();
                    break;
                }
            }
            catch (const EVarnelError&)
            {
                // What the general error box shows: the command ended, the program goes on.
            }
            ASSERT_TRUE(LinkageFinite(M)) << "event " << E;
            // A value typed and not applied stays as typed; every other follows the linkage.
            if (Released && Main.FPropertyShown && (Main.FEditMode == 2 || Main.FEditMode == 3) &&
                !Main.frmProperty->Pending(1))
            {
                const std::string L1 = FormatFloat("0.000", M.PP[0].FLinkScale * 100 / M.FScale);
                ASSERT_EQ(Main.frmProperty->FGrid.Cells(1, 1), L1) << "event " << E;
            }
        }
        // A run that ends with the button down would leave it down for the tests after it in the same
        // program: the application keeps the buttons' state, and the wheel waits for a drag to end.
        if (Pressed)
            QTest::mouseRelease(Main.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
        Main.Timer1->stop();
        Main.FClosing = true;
    }
    SetDialogs(nullptr);
}
} // namespace

TEST(CanvasSoak, RandomRuns)
{
    // Four seeded runs of 20 000 events each.
    for (unsigned Seed : {1u, 20261216u, 4242u, 777u})
        RunOfEvents(Seed, 20000);
}
