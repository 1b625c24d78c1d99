// The windows under a locale with a decimal comma, as the Qt application sets the user's: the numbers they
// show are written with a point, and their buttons read them back without the error box.
#include "../TestLocale.h"
#include "WindowFixture.h"

#include "model/UnitclsAnalyse.h"
#include "platform/UnitRecordingCanvas.h"
#include "ui/app/UnitQtDialogs.h"
#include "ui/app/UnitQtText.h"
#include "ui/windows/UnitfrmCal.h"
#include "ui/windows/UnitfrmGrid.h"
#include "ui/windows/UnitfrmProperty.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace
{
struct CommaLocaleWindows : ::testing::Test
{
    // Switched first, so that the mechanism and the windows' texts are all made under it.
    TDecimalCommaLocale Locale;
    TWindowTestMechanism Mechanism;
    TScriptedDialogs& Scripted = Mechanism.Scripted;
    TRecordingImage& Image = Mechanism.Image;
    TclsAnalyse& M = Mechanism.M;

    // What the error box and the other message boxes were asked to show.
    std::string Asked() const
    {
        std::string Texts;
        for (const auto& A : Scripted.FAsked)
            Texts += A.Text + "\n";
        return Texts;
    }
};
} // namespace

TEST_F(CommaLocaleWindows, PropertyWindowShowsPointsAndItsOkApplies)
{
    TfrmProperty W;
    int Applied = 0;
    W.OnApplied = [&Applied] { ++Applied; };
    W.SetAnalyse(&M);
    EXPECT_EQ(W.FGrid.Cells(1, 1), "130.000");
    EXPECT_EQ(W.FGrid.Cells(1, 5), "60.000");
    EXPECT_EQ(W.FGrid.Cells(1, 7), "20.000");

    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_TRUE(Scripted.FAsked.empty()) << Asked();
    EXPECT_EQ(Applied, 1);
    EXPECT_NEAR(M.PP[0].FLinkScale, 1.3, 1e-12);
}

TEST_F(CommaLocaleWindows, MotionTableComputesItsOwnDefaultRange)
{
    TfrmGrid W;
    W.SetAnalyse(&M);
    W.show();
    EXPECT_EQ(S(W.Edit1->text()), "0.00");
    EXPECT_EQ(S(W.Edit2->text()), "360.00");
    EXPECT_EQ(S(W.Edit3->text()), "1.00");
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_TRUE(Scripted.FAsked.empty()) << Asked();
    ASSERT_EQ(W.FTable->rowCount(), 361);
    EXPECT_EQ(S(W.FTable->CellText(0, 60)), "60.0000");
}

TEST_F(CommaLocaleWindows, SimpleCalculationComputesAgainFromItsOwnResults)
{
    TfrmCal W;
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_EQ(S(W.Edit1->text()), "130.0000");
    const QString Phi2 = W.Edit7->text();
    EXPECT_TRUE(Phi2.contains('.') && !Phi2.contains(',')) << S(Phi2);
    // The second press reads the texts the first one wrote.
    QTest::mouseClick(W.Button1, Qt::LeftButton);
    EXPECT_TRUE(Scripted.FAsked.empty()) << Asked();
    EXPECT_EQ(W.Edit7->text(), Phi2);
}
