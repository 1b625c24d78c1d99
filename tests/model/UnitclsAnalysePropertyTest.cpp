// The property grid of the mechanism: rows computed from the geometry, the assembly test, the stored
// texts and the rebuild of the linkage from typed values.
#include "AnalyseFixture.h"

#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitErrors.h"
#include "platform/UnitStringGrid.h"

#include <cmath>
#include <tuple>

namespace
{
// What the property grid can change, to check that a refused grid changed nothing.
using TMechanismState = std::vector<double>;

TMechanismState StateOf(const TclsAnalyse& M)
{
    TMechanismState S;
    for (const TclsPole& Link : M.PP)
        S.insert(S.end(), {Link.GetX0(), Link.GetY0(), Link.FLinkScale, Link.GetAngle()});
    S.insert(S.end(), {M.FScale, M.FStartAngle, M.FOmega1, double(M.Group21.FSide), double(M.FRunning)});
    return S;
}

struct PropertyFixture : AnalyseFixture
{
    TStringGrid Grid{2, 9};

    void SetUp() override
    {
        AnalyseFixture::SetUp();
        M.FillPropertyGrid(Grid);
    }

    std::vector<std::string> Values() const
    {
        std::vector<std::string> V;
        for (int Row = 1; Row <= 8; ++Row)
            V.push_back(Grid.Cells(1, Row));
        return V;
    }
};
} // namespace

TEST_F(PropertyFixture, FillShowsTheFirstBuild)
{
    EXPECT_EQ(Grid.RowCount(), 9);
    EXPECT_EQ(Grid.Cells(0, 0), "名 称");
    EXPECT_EQ(Grid.Cells(1, 0), "值");
    const std::vector<std::string> Names = {"L1长度", "L2长度", "L3长度",   "L4长度",
                                            "φ1角度", "φ4角度", "ω1角速度", "C点方向"};
    for (int Row = 1; Row <= 8; ++Row)
        EXPECT_EQ(Grid.Cells(0, Row), Names[Row - 1]);
    EXPECT_EQ(Values(), (std::vector<std::string>{"130.000", "260.000", "280.000", "400.000", "60.000",
                                                  "0.000", "20.000", "上"}));
    EXPECT_EQ(M.FProperty.Side, 0);
    EXPECT_EQ(M.Group21.FSide, 0);
}

TEST_F(AnalyseFixture, FillSizesASmallGridAndShowsRealUnits)
{
    TStringGrid Small(2, 3);
    M.FScale = 2.0;
    M.FillPropertyGrid(Small);
    EXPECT_EQ(Small.RowCount(), 9);
    EXPECT_EQ(Small.Cells(1, 1), "65.000");
    EXPECT_EQ(Small.Cells(1, 4), "200.000");
    EXPECT_EQ(Small.Cells(1, 5), "60.000");
}

TEST_F(AnalyseFixture, FillRefusesAViewScaleOfZero)
{
    TStringGrid Grid(2, 9);
    M.FScale = 0;
    EXPECT_THROW(M.FillPropertyGrid(Grid), EZeroDivide);
}

// What the assembly test answers for a grid, or the error it raises.
enum class TVerdict
{
    Assemblable,
    NotAssemblable,
    ConvertError,
    ZeroDivide,
    InvalidOp,
    LengthSpan
};

struct TValidateCase
{
    const char* Name;
    std::vector<std::pair<int, std::string>> Typed;
    TVerdict Verdict;
};

class ValidateTest : public PropertyFixture, public ::testing::WithParamInterface<TValidateCase>
{
};

TEST_P(ValidateTest, AnswersOrRaises)
{
    for (const auto& [Row, Text] : GetParam().Typed)
        Grid.SetCells(1, Row, Text);
    switch (GetParam().Verdict)
    {
    case TVerdict::Assemblable:
        EXPECT_TRUE(M.ValidatePropertyGrid(Grid));
        break;
    case TVerdict::NotAssemblable:
        EXPECT_FALSE(M.ValidatePropertyGrid(Grid));
        break;
    case TVerdict::ConvertError:
        EXPECT_THROW(M.ValidatePropertyGrid(Grid), EConvertError);
        break;
    case TVerdict::ZeroDivide:
        EXPECT_THROW(M.ValidatePropertyGrid(Grid), EZeroDivide);
        break;
    case TVerdict::InvalidOp:
        EXPECT_THROW(M.ValidatePropertyGrid(Grid), EInvalidOp);
        break;
    case TVerdict::LengthSpan:
        EXPECT_THROW(M.ValidatePropertyGrid(Grid), ELengthSpan);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PropertyGrid, ValidateTest,
    ::testing::Values(
        TValidateCase{"Defaults", {}, TVerdict::Assemblable},
        TValidateCase{"ShortCouplerAndRocker", {{2, "10"}, {3, "10"}}, TVerdict::NotAssemblable},
        TValidateCase{"FrameAt90Degrees", {{6, "90"}}, TVerdict::Assemblable},
        // Neither the side nor ω1 enters the test.
        TValidateCase{"SideAndSpeedIgnored", {{7, "abc"}, {8, "?"}}, TVerdict::Assemblable},
        TValidateCase{"LonePoint", {{1, "."}}, TVerdict::ConvertError},
        TValidateCase{"TwoPoints", {{5, "1.2.3"}}, TVerdict::ConvertError},
        TValidateCase{"Empty", {{4, ""}}, TVerdict::ConvertError},
        TValidateCase{"ZeroRocker", {{3, "0"}}, TVerdict::ZeroDivide},
        // The same linkage at any scale is the same linkage.
        TValidateCase{
            "Huge", {{1, "1.3E200"}, {2, "2.6E200"}, {3, "2.8E200"}, {4, "4E200"}}, TVerdict::Assemblable},
        TValidateCase{
            "Tiny", {{1, "1.3E-66"}, {2, "2.6E-66"}, {3, "2.8E-66"}, {4, "4E-66"}}, TVerdict::Assemblable},
        TValidateCase{"SpanningTooFar", {{1, "1E-11"}}, TVerdict::LengthSpan}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(PropertyFixture, ReadRefusesAnUnassemblableGridAndKeepsTheTexts)
{
    const TProperty Before = M.FProperty;
    Grid.SetCells(1, 2, "10");
    Grid.SetCells(1, 3, "10");
    EXPECT_FALSE(M.ReadPropertyGrid(Grid));
    EXPECT_EQ(M.FProperty.L2, Before.L2);
    EXPECT_EQ(M.FProperty.L3, Before.L3);
    // What the window shows after its refusal: the stored texts again.
    M.WritePropertyGrid(Grid);
    EXPECT_EQ(Grid.Cells(1, 2), "260.000");
    EXPECT_EQ(Grid.Cells(1, 3), "280.000");
}

TEST_F(PropertyFixture, ReadStoresTheTypedTextsAndWriteShowsThemAgain)
{
    Grid.SetCells(1, 1, "120");
    Grid.SetCells(1, 7, "15.5");
    Grid.SetCells(1, 8, "下");
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    EXPECT_EQ(M.FProperty.L1, "120");
    EXPECT_EQ(M.FProperty.Phi1, "60.000");
    EXPECT_EQ(M.FProperty.Phi4, "0.000");
    EXPECT_EQ(M.FProperty.Omega1, "15.5");
    EXPECT_EQ(M.FProperty.Side, 1);

    // Texts typed after the last accepted ones are replaced by them, not by the geometry.
    Grid.SetCells(1, 1, "99");
    Grid.SetCells(1, 8, "上");
    M.WritePropertyGrid(Grid);
    EXPECT_EQ(Values(), (std::vector<std::string>{"120", "260.000", "280.000", "400.000", "60.000", "0.000",
                                                  "15.5", "下"}));
}

TEST_F(PropertyFixture, AnySideOtherThanUpReadsAsDown)
{
    Grid.SetCells(1, 8, "上 ");
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    EXPECT_EQ(M.FProperty.Side, 1);
}

TEST_F(PropertyFixture, ChangingOnlyTheSideFlipsCAcrossBD)
{
    const double BX = M.PP[0].GetPointX(1), BY = M.PP[0].GetPointY(1);
    const double DX = M.PP[4].GetX0(), DY = M.PP[4].GetY0();
    double EX, EY;
    Mirror(M.PP[1].GetX0(), M.PP[1].GetY0(), BX, BY, DX, DY, EX, EY);

    Grid.SetCells(1, 8, "下");
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    ASSERT_TRUE(M.ApplyPropertyGrid(Grid));
    EXPECT_NEAR(M.PP[1].GetX0(), EX, 1e-9);
    EXPECT_NEAR(M.PP[1].GetY0(), EY, 1e-9);
    EXPECT_NEAR(M.PP[0].GetPointX(1), BX, 1e-9);
    EXPECT_NEAR(M.PP[2].GetPointX(1), DX, 1e-9);

    M.FillPropertyGrid(Grid);
    EXPECT_EQ(Grid.Cells(1, 8), "下");
    EXPECT_EQ(M.FProperty.Side, 1);
}

TEST_F(PropertyFixture, ApplyRebuildsFromTypedValues)
{
    M.SetRunning(true);
    Grid.SetCells(1, 1, "100");
    Grid.SetCells(1, 4, "350");
    Grid.SetCells(1, 5, "30");
    Grid.SetCells(1, 7, "12.5");
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    Canvas().Clear();
    ASSERT_TRUE(M.ApplyPropertyGrid(Grid));

    EXPECT_FALSE(M.FRunning);
    EXPECT_EQ(M.FOmega1, 12.5);
    EXPECT_NEAR(M.FStartAngle, Pi / 6, 1e-15);
    EXPECT_NEAR(M.PP[0].GetAngle(), Pi / 6, 1e-12);
    EXPECT_NEAR(M.PP[4].GetX0(), 550, 1e-9);
    EXPECT_NEAR(M.PP[4].GetY0(), 300, 1e-9);
    EXPECT_NEAR(M.PP[0].FLinkScale, 1.0, 1e-15);
    // The loop is closed at the new crank angle and the snapshot follows it.
    EXPECT_NEAR(M.PP[1].GetPointX(1), M.PP[0].GetPointX(1), 1e-9);
    EXPECT_NEAR(M.PP[1].GetPointY(1), M.PP[0].GetPointY(1), 1e-9);
    EXPECT_EQ(M.FStored[0].X1, M.PP[0].GetPointX(1));
    EXPECT_EQ(M.FStored[4].X0, M.PP[4].GetX0());
    EXPECT_GT(Canvas().Count(TCanvasOp::FillRect), 0);

    M.FillPropertyGrid(Grid);
    EXPECT_EQ(Values(), (std::vector<std::string>{"100.000", "260.000", "280.000", "350.000", "30.000",
                                                  "0.000", "12.500", "上"}));
}

TEST_F(PropertyFixture, FrameAngleIsAppliedInDegrees)
{
    Grid.SetCells(1, 6, "90");
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    ASSERT_TRUE(M.ApplyPropertyGrid(Grid));
    EXPECT_NEAR(M.PP[4].GetX0(), 200, 1e-9);
    EXPECT_NEAR(M.PP[4].GetY0(), 700, 1e-9);
    M.FillPropertyGrid(Grid);
    EXPECT_EQ(Grid.Cells(1, 6), "90.000");
    EXPECT_EQ(Grid.Cells(1, 4), "400.000");
}

TEST_F(AnalyseFixture, ApplyWithoutChangesAtAZoomedScaleKeepsTheDrawing)
{
    M.FScale = 1.2;
    M.UpdateAndDraw();
    TStringGrid Grid(2, 9);
    M.FillPropertyGrid(Grid);
    EXPECT_EQ(Grid.Cells(1, 1), "108.333");
    const TMechanismState Before = StateOf(M);
    Canvas().Clear();
    M.UpdateAndDraw();
    const std::vector<TCanvasRecord> DrawnBefore = Canvas().FRecords;

    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    ASSERT_TRUE(M.ApplyPropertyGrid(Grid));
    // The grid's three decimals of a real length are 1.2 thousandths of a canvas unit.
    const TMechanismState After = StateOf(M);
    ASSERT_EQ(After.size(), Before.size());
    for (std::size_t I = 0; I < After.size(); ++I)
        EXPECT_NEAR(After[I], Before[I], 2e-3) << I;

    Canvas().Clear();
    M.UpdateAndDraw();
    const std::vector<TCanvasRecord>& DrawnAfter = Canvas().FRecords;
    ASSERT_EQ(DrawnAfter.size(), DrawnBefore.size());
    for (std::size_t I = 0; I < DrawnAfter.size(); ++I)
    {
        ASSERT_EQ(DrawnAfter[I].Coords.size(), DrawnBefore[I].Coords.size());
        for (std::size_t K = 0; K < DrawnAfter[I].Coords.size(); ++K)
            EXPECT_LE(std::abs(DrawnAfter[I].Coords[K] - DrawnBefore[I].Coords[K]), 1) << I;
    }
    TStringGrid Again(2, 9);
    M.FillPropertyGrid(Again);
    for (int Row = 1; Row <= 8; ++Row)
        EXPECT_EQ(Again.Cells(1, Row), Grid.Cells(1, Row)) << Row;
}

// A text that is not a number stops the apply before anything changes, the speed row included,
// which the assembly test does not read.
class ApplyBadTextTest : public PropertyFixture,
                         public ::testing::WithParamInterface<std::tuple<int, const char*>>
{
};

TEST_P(ApplyBadTextTest, ChangesNothing)
{
    const auto [Row, Text] = GetParam();
    // Changes in the other rows would show if anything were applied.
    Grid.SetCells(1, 1, "100");
    Grid.SetCells(1, 4, "350");
    Grid.SetCells(1, 6, "10");
    Grid.SetCells(1, Row, Text);
    const TMechanismState Before = StateOf(M);
    Canvas().Clear();
    EXPECT_THROW(M.ApplyPropertyGrid(Grid), EConvertError);
    EXPECT_EQ(StateOf(M), Before);
    EXPECT_EQ(Canvas().TotalCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(PropertyGrid, ApplyBadTextTest,
                         ::testing::Combine(::testing::Values(1, 5, 7), ::testing::Values(".", "1.2.3")));

TEST_F(PropertyFixture, ARefusedGridAfterARefillBringsBackTheRefilledTexts)
{
    // Texts accepted once, then a new mechanism shown: the stored texts are the new ones.
    Grid.SetCells(1, 1, "200");
    Grid.SetCells(1, 7, "5");
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    ASSERT_TRUE(M.ApplyPropertyGrid(Grid));
    M.NewMechanism();
    M.FOmega1 = 20;
    M.FillPropertyGrid(Grid);

    Grid.SetCells(1, 2, "10");
    Grid.SetCells(1, 3, "10");
    ASSERT_FALSE(M.ReadPropertyGrid(Grid));
    M.WritePropertyGrid(Grid);
    EXPECT_EQ(Values(), (std::vector<std::string>{"130.000", "260.000", "280.000", "400.000", "60.000",
                                                  "0.000", "20.000", "上"}));
}

TEST_F(PropertyFixture, LengthsOfZeroOrLessAreNamedAndRefused)
{
    EXPECT_EQ(M.NonPositiveLengthRow(Grid), 0);
    const TProperty Before = M.FProperty;
    for (const auto& [Row, Text] :
         std::vector<std::pair<int, std::string>>{{1, "0"}, {2, "0.000"}, {3, "-5"}, {4, "0"}})
    {
        SCOPED_TRACE(Row);
        M.FillPropertyGrid(Grid);
        Grid.SetCells(1, Row, Text);
        EXPECT_EQ(M.NonPositiveLengthRow(Grid), Row);
        EXPECT_FALSE(M.ReadPropertyGrid(Grid));
        EXPECT_EQ(M.FProperty.L1, Before.L1);
    }
}

TEST_F(PropertyFixture, AGroupOutOfReachKeepsItsSideThroughARefill)
{
    // The crank end dragged far out: the group is stretched along BD, C on that line.
    const double CX = M.PP[1].GetX0(), CY = M.PP[1].GetY0();
    const double BX = M.PP[0].GetPointX(1), BY = M.PP[0].GetPointY(1);
    M.FSelIndex = 0;
    M.FSelPoint = 1;
    M.DragKeyPoint(40, 300, BX, BY);
    ASSERT_EQ(M.Group21.FOutOfReach, 1);
    M.FillPropertyGrid(Grid);
    EXPECT_EQ(Grid.Cells(1, 8), "上");
    EXPECT_EQ(M.Group21.FSide, 0);

    // Back where it was, the linkage is on its own branch again.
    M.DragKeyPoint(BX, BY, 40, 300);
    EXPECT_NEAR(M.PP[1].GetX0(), CX, 1e-6);
    EXPECT_NEAR(M.PP[1].GetY0(), CY, 1e-6);

    // The same for a group on the other side.
    M.FillPropertyGrid(Grid);
    Grid.SetCells(1, 8, "下");
    ASSERT_TRUE(M.ReadPropertyGrid(Grid));
    ASSERT_TRUE(M.ApplyPropertyGrid(Grid));
    M.DragKeyPoint(40, 300, BX, BY);
    ASSERT_EQ(M.Group21.FOutOfReach, 1);
    M.FillPropertyGrid(Grid);
    EXPECT_EQ(Grid.Cells(1, 8), "下");
    EXPECT_EQ(M.FProperty.Side, 1);
}

// Lengths far below or above the three decimals' range, as a file can bring them (A at the origin, so
// that D can lie a tiny length from it), show in the scientific form with their digits: a 确定 without a
// change applies the same linkage and changes nothing.
TEST_F(AnalyseFixture, LengthsOfAnyScaleShowWholeAndApplyUnchanged)
{
    for (const double Factor : {1e-66, 1e20})
    {
        SCOPED_TRACE(Factor);
        M.NewMechanism();
        M.PP[3].SetOrigin(0, 0);
        M.PP[4].SetOrigin(400 * M.FScale, 0);
        M.UpdateAndDraw();
        TLinkage L = M.Linkage();
        for (double* Length : {&L.L1, &L.L2, &L.L3, &L.L4})
            *Length *= Factor;
        L.Omega1 = 20 * Factor;
        M.SetLinkage(L);
        M.SetModified(false);
        TStringGrid Grid(2, 9);
        M.FillPropertyGrid(Grid);
        EXPECT_EQ(Grid.Cells(1, 1), FormatFloatOrScientific("0.000", 130 * Factor));
        EXPECT_NE(Grid.Cells(1, 1).find('E'), std::string::npos);
        EXPECT_EQ(Grid.Cells(1, 7), FormatFloatOrScientific("0.000", 20 * Factor));
        EXPECT_EQ(Grid.Cells(1, 5), "60.000");
        ASSERT_TRUE(M.ReadPropertyGrid(Grid));
        ASSERT_TRUE(M.ApplyPropertyGrid(Grid));
        EXPECT_FALSE(M.FModified);
        EXPECT_NEAR(M.Linkage().L2, 260 * Factor, 1e-9 * 260 * Factor);
    }
}
