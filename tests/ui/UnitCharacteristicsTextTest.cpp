// The characteristics in words: the property window's one line for each kind of linkage, and the
// report's rows with their values and the dash where a quantity does not apply.
#include "ui/windows/UnitCharacteristicsText.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// A linkage whose crank does not turn fully, between From and To; it is assembled at the present
// crank angle when AssembledNow.
TLinkageCharacteristics Swinging(double From, double To, bool AssembledNow = true)
{
    TLinkageCharacteristics C;
    C.Assembles = true;
    C.CrankFrom = From;
    C.CrankTo = To;
    if (AssembledNow)
        C.GammaNow = 45;
    return C;
}

struct TLineCase
{
    const char* Name;
    TLinkageCharacteristics C;
    const char* Line;
};
} // namespace

TEST(CharacteristicsLine, SaysKindAndKAndGammaMinOrTheCranksRange)
{
    // The default linkage (130, 260, 280, 400) and a double crank, computed; the others made by hand.
    const TLineCase Cases[] = {
        {"crank-rocker", LinkageCharacteristics(130, 260, 280, 400, 0, 0, 60),
         "曲柄摇杆机构\nK = 1.29  γmin = 22.1°"},
        {"double crank, no K", LinkageCharacteristics(300, 350, 320, 100, 0, 0, 60), nullptr},
        {"crank's range", Swinging(12.34, 98.66), "双摇杆机构\nφ1 从 12.3° 到 98.7°"},
        {"range over 0°", Swinging(300, 20), "双摇杆机构\nφ1 从 300.0° 经 0° 到 20.0°"},
        {"range ending at 0°", Swinging(300, 359.97), "双摇杆机构\nφ1 从 300.0° 到 0.0°"},
        {"range starting at 0°", Swinging(359.98, 40), "双摇杆机构\nφ1 从 0.0° 到 40.0°"},
        {"cannot be assembled", TLinkageCharacteristics{}, "无法装配：各杆长度不能构成四杆机构"},
    };
    for (const TLineCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const std::string Line = CharacteristicsLine(Case.C);
        if (Case.Line)
            EXPECT_EQ(Line, Case.Line);
        else
        {
            EXPECT_EQ(Line.rfind("双曲柄机构\nγmin = ", 0), 0u) << Line;
            EXPECT_EQ(Line.find("K ="), std::string::npos) << Line;
        }
    }
}

// Computed linkages whose line says more than the kind: a rocker that turns fully while L1 swings on a
// range across 0°, a change point, and a crank dragged to where the loop does not close.
TEST(CharacteristicsLine, NamesTheFullTurnOfL3TheChangePointAndAnUnassembledPosition)
{
    const TLineCase Cases[] = {
        // 250/300/100/300: L1 swings on an arc of 51.5°, turned with the frame to pass 0°.
        {"L3 turns fully", LinkageCharacteristics(250, 300, 100, 300, 0, 0, 60),
         "曲柄摇杆机构（L3 整周转动）\nφ1 从 41.4° 到 92.9°"},
        {"L3 turns fully, range over 0°", LinkageCharacteristics(250, 300, 100, 300, -60, 0, 0),
         "曲柄摇杆机构（L3 整周转动）\nφ1 从 341.4° 经 0° 到 32.9°"},
        {"change point", LinkageCharacteristics(150, 250, 300, 200, 0, 0, 60),
         "曲柄摇杆机构（变点机构）\nK = 6.73  γmin = 0.0°"},
        // At 0° all four joints lie in line: the flat position, where the loop does not close.
        {"change point, L3 turns fully", LinkageCharacteristics(300, 250, 150, 200, 0, 0, 0),
         "当前位置无法装配\n曲柄摇杆机构（变点机构，L3 整转）\nφ1 从 255.5° 经 0° 到 104.5°"},
        {"change point, L3 turns fully, away from the flat position",
         LinkageCharacteristics(300, 250, 150, 200, 0, 0, 30),
         "曲柄摇杆机构（变点机构，L3 整转）\nφ1 从 255.5° 经 0° 到 104.5°"},
        {"out of reach now", LinkageCharacteristics(250, 150, 180, 260, 0, 0, 120),
         "当前位置无法装配\n双摇杆机构\nφ1 从 6.4° 到 80.6°"},
    };
    for (const TLineCase& Case : Cases)
        EXPECT_EQ(CharacteristicsLine(Case.C), Case.Line) << Case.Name;
}

// The mechanism's own line after its crank end is dragged where the loop cannot close, and back.
TEST(CharacteristicsLine, FollowsTheCrankEndDraggedOutOfReachAndBack)
{
    TWindowTestMechanism Mechanism;
    TclsAnalyse& M = Mechanism.M;
    const double AX = M.PP[3].GetX0(), AY = M.PP[3].GetY0();
    double BX = M.PP[0].GetPointX(1), BY = M.PP[0].GetPointY(1);
    ASSERT_TRUE(M.HitTest(BX, BY));
    ASSERT_TRUE(M.HitKeyPoint(BX, BY));
    // A crank of 400 pointing away from D: |BD| = 800 against L2 + L3 = 540.
    M.DragKeyPoint(AX - 400 * M.FScale, AY, BX, BY);
    ASSERT_EQ(M.Group21.FOutOfReach, 1);
    const std::string Out = CharacteristicsLine(M.Characteristics());
    EXPECT_EQ(Out.rfind("当前位置无法装配\n双摇杆机构\nφ1 从 ", 0), 0u) << Out;

    BX = M.PP[0].GetPointX(1);
    BY = M.PP[0].GetPointY(1);
    M.DragKeyPoint(AX + 130 * M.FScale * 0.5, AY + 130 * M.FScale * std::sqrt(0.75), BX, BY);
    ASSERT_EQ(M.Group21.FOutOfReach, 0);
    EXPECT_EQ(CharacteristicsLine(M.Characteristics()), "曲柄摇杆机构\nK = 1.29  γmin = 22.1°");
}

TEST(CharacteristicsText, DirectionsAreWrittenWithin0To360Degrees)
{
    const struct
    {
        double Degrees;
        const char* Text;
    } Cases[] = {{-178.27, "181.73°"},
                 {489.84, "129.84°"},
                 {359.999, "0.00°"},
                 {-0.0, "0.00°"},
                 {-1e-17, "0.00°"},
                 {720, "0.00°"},
                 {45.5, "45.50°"},
                 {std::numeric_limits<double>::infinity(), "—"},
                 {std::numeric_limits<double>::quiet_NaN(), "—"}};
    for (const auto& Case : Cases)
        EXPECT_EQ(DirectionText(Case.Degrees), Case.Text) << Case.Degrees;
}

TEST(CharacteristicsText, NamesTheSideLinksByTheKindOfLinkage)
{
    const struct
    {
        TLinkageCharacteristics C;
        const char *L1, *L3;
    } Cases[] = {
        {LinkageCharacteristics(130, 260, 280, 400, 0, 0, 60), "曲柄", "摇杆"},
        {LinkageCharacteristics(300, 350, 320, 100, 0, 0, 60), "主动曲柄", "从动曲柄"},
        {LinkageCharacteristics(250, 150, 180, 260, 0, 0, 60), "主动摇杆", "从动摇杆"},
        {LinkageCharacteristics(250, 300, 100, 300, 0, 0, 60), "主动摇杆", "从动曲柄"},
    };
    for (const auto& Case : Cases)
    {
        const TSideLinkNames Names = SideLinkNames(Case.C);
        EXPECT_EQ(Names.L1, Case.L1);
        EXPECT_EQ(Names.L3, Case.L3);
    }
}

TEST(CharacteristicRows, GiveEveryValueOfTheDefaultLinkageWithItsMeaning)
{
    const auto Rows = CharacteristicRows(LinkageCharacteristics(130, 260, 280, 400, 0, 0, 60));
    ASSERT_EQ(Rows.size(), 14u);
    const auto Value = [&](const std::string& Term)
    {
        for (const TCharacteristicRow& R : Rows)
            if (R.Term == Term)
                return R.Value;
        return std::string("(no row)");
    };
    EXPECT_EQ(Value("机构类型"), "曲柄摇杆机构");
    EXPECT_EQ(Value("格拉霍夫条件"), "满足");
    EXPECT_EQ(Value("L1 整周转动"), "能");
    EXPECT_EQ(Value("L3 整周转动"), "不能");
    EXPECT_EQ(Value("L1 转角范围"), "整周（0° ~ 360°）");
    EXPECT_EQ(Value("极限位置一"), "φ1 = 41.49°，φ3 = 112.66°");
    EXPECT_EQ(Value("极限位置二"), "φ1 = 198.72°，φ3 = 171.43°");
    EXPECT_EQ(Value("摆角 ψ"), "58.77°");
    EXPECT_EQ(Value("极位夹角 θ"), "22.78°");
    EXPECT_EQ(Value("行程速比系数 K"), "1.290");
    EXPECT_EQ(Value("最小传动角 γmin"), "22.10°（φ1 = 180.00°）");
    for (const TCharacteristicRow& R : Rows)
        EXPECT_GT(R.Meaning.size(), 20u) << R.Term;
    // The limit positions are the dead points when the rocker drives.
    EXPECT_NE(Rows[6].Meaning.find("死点"), std::string::npos);
}

TEST(CharacteristicRows, ADashWhereAQuantityDoesNotApply)
{
    const auto Rows = CharacteristicRows(Swinging(12.34, 98.66, false));
    for (const char* Term : {"极限位置一", "摆角 ψ", "行程速比系数 K", "当前传动角 γ", "最小传动角 γmin"})
    {
        bool Found = false;
        for (const TCharacteristicRow& R : Rows)
            if (R.Term == Term)
            {
                Found = true;
                EXPECT_EQ(R.Value, "—") << Term;
            }
        EXPECT_TRUE(Found) << Term;
    }
    EXPECT_EQ(Rows[5].Value, "从 12.34° 到 98.66°");
}

// A change point's flat position is named as such wherever the rows would name a position there.
TEST(CharacteristicRows, NameTheFlatPositionOfAChangePoint)
{
    const auto Rows = CharacteristicRows(LinkageCharacteristics(0.5, 1.5, 1, 2, 0, 0, 180));
    EXPECT_EQ(Rows[7].Term, "极限位置二");
    EXPECT_EQ(Rows[7].Value, "φ1 = 180.00° 为变点位置（四杆共线，无法装配）");
    EXPECT_EQ(Rows[11].Value, "—"); // γ now: the linkage is not assembled there
    EXPECT_EQ(Rows[12].Value, "0.00°（趋近变点位置 φ1 = 180.00°，该位置无法装配）");
    EXPECT_EQ(Rows[6].Value.find("变点"), std::string::npos) << Rows[6].Value;
}
