// Links: loading part files, placing links, drawing them on the recording canvas and measuring them,
// and the two part files the program ships.
#include "model/UnitclsPole.h"
#include "kinematics/UnitCommonMethod.h"
#include "platform/UnitDialogs.h"
#include "platform/UnitErrors.h"
#include "platform/UnitRecordingCanvas.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <optional>

namespace
{
using TLines = std::vector<std::string>;

// The loader's message for a Style that names no known type, compared whole against what the
// scripted dialogs recorded.
const char* const StyleMessage = "请在自定义的构件文件中添加Style属性！";

// A bar: key point 0 at the origin, key point 1 at distance 100, joined by the view list; its outline is
// a centre line and a whole-circle arc around key point 1.
TLines BarLines()
{
    // A PointData value is origin x, origin y, a form flag, two coordinates and a mark size; flag
    // 0 reads the coordinates as distance and angle in degrees, flag 1 as local x and y. A
    // FormData value is origin x, origin y, three colour components, pen width, kind, then the
    // kind's geometry.
    return {"PointDataCount=2",
            "PointData00=0,0,0,0,0,5",
            "PointData01=0,0,0,100,0,5",
            "ForeColor=255,0,0",
            "ViewListCount=1",
            "ViewList00=0,1",
            "FormDataCount=2",
            "FormData00=0,0,64,64,64,1,Line,0,0,100,0",
            "FormData01=0,0,64,64,64,1,Arc,100,0,5,0,0",
            "Style=3",
            "Angle=0,1"};
}

// Replaces the line of Key, or adds it; no value removes it.
TLines With(TLines Lines, const std::string& Key, std::optional<std::string> Value)
{
    // rfind from position 0 is a starts-with test, and the appended "=" makes it match the whole
    // key, so removing "FormData1" would leave "FormData10" alone.
    std::erase_if(Lines, [&Key](const std::string& L) { return L.rfind(Key + "=", 0) == 0; });
    // The new line goes to the end of the list, not into the removed line's place.
    if (Value)
        Lines.push_back(Key + "=" + *Value);
    return Lines;
}

std::string WritePart(const TLines& Lines)
{
    // Serial numbers the files within one process, so each call writes to a new path and a test
    // that loads several parts never overwrites one it loaded earlier.
    static int Serial = 0;
    // CTest runs tests as parallel processes: the process id keeps their files apart.
    const std::string Path = ::testing::TempDir() + "varnel_pole_" + std::to_string(getpid()) + "_" +
                             std::to_string(++Serial) + ".PartData";
    // Binary mode keeps the "\r\n" endings byte for byte on every platform; the first line is a
    // heading that holds no key.
    std::ofstream Out(Path, std::ios::binary);
    Out << "part under test\r\n";
    for (const std::string& L : Lines)
        Out << L << "\r\n";
    return Path;
}

// Pads indices below 10 to two digits: ("FormData", 5) gives "FormData05", while 150 gives
// "FormData150".
std::string Key2(const std::string& Name, int I)
{
    return Name + (I < 10 ? "0" : "") + std::to_string(I);
}

class PoleTest : public ::testing::Test
{
  protected:
    TScriptedDialogs FMessages;
    // Messages the loader shows are read back from FMessages.FShown; FScope is declared after
    // FMessages, so it is built after it and destroyed before it.
    TScopedDialogs FScope{&FMessages};
    TclsPole FPole;

    // Every Load writes a fresh file but loads it into the one FPole, so later loads in a test run
    // on a link that still holds the earlier load's keys.
    void Load(const TLines& Lines) { FPole.LoadFromFile(WritePart(Lines)); }
};
} // namespace

TEST_F(PoleTest, KeyPointsInPolarAndCartesianForm)
{
    struct Case
    {
        const char* Value;
        double X0, Y0, Distance, Angle, Size;
    } Cases[] = {{"0,0,0,100,90,5", 0, 0, 100, HalfPi, 5},
                 {"0,0,1,0,100,5", 0, 0, 100, HalfPi, 5},
                 {"0,0,1,0,-50,5", 0, 0, 50, -HalfPi, 5},
                 {"0,0,1,-50,0,5", 0, 0, 50, Pi, 5},
                 {"10.5,-20,0,30,45,3", 10.5, -20, 30, Pi / 4, 3},
                 {"1,2,7,x,y,3", 1, 2, 0, 0, 3},
                 {"", 0, 0, 0, 0, 5}};
    // Flag 1 with (0, −50) gives distance 50 at −π/2 and (−50, 0) gives π; an unknown flag 7 keeps
    // origin and mark but leaves distance and angle 0, and an empty value leaves mark 5 with all
    // else 0.
    for (auto C : Cases)
    {
        Load(With(BarLines(), "PointData01", C.Value));
        ASSERT_EQ(FPole.FPointCount, 2);
        const TclsPoint& P = FPole.FPoints[1];
        EXPECT_DOUBLE_EQ(P.FX0, C.X0) << C.Value;
        EXPECT_DOUBLE_EQ(P.FY0, C.Y0) << C.Value;
        EXPECT_NEAR(P.FDistance, C.Distance, 1e-12) << C.Value;
        EXPECT_NEAR(P.FAngle, C.Angle, 1e-12) << C.Value;
        EXPECT_DOUBLE_EQ(P.FSize, C.Size) << C.Value;
    }
    // None of these values, not even the unknown flag or the empty one, shows a message.
    EXPECT_TRUE(FMessages.FShown.empty());
}

// The part's factor reaches the key points and, with them, the outline.
TEST_F(PoleTest, LoadTimeScaleMultipliesKeyPointsAndOutline)
{
    // Scale missing, 0, 1 or −2 leaves the distance at 100 and only 2 doubles it; the factor goes
    // into the distances, so FLinkScale stays 1 in every case.
    struct Case
    {
        std::optional<std::string> Scale;
        double Distance;
    } Cases[] = {{std::nullopt, 100}, {"0", 100}, {"1", 100}, {"2", 200}, {"-2", 100}};
    for (const Case& C : Cases)
    {
        Load(With(BarLines(), "Scale", C.Scale));
        const std::string Label = C.Scale.value_or("missing");
        EXPECT_DOUBLE_EQ(FPole.GetPointDistance(1), C.Distance) << Label;
        // Line point 1 and arc point 0 sit on key point 1 in BarLines, so they must move out with
        // it.
        EXPECT_DOUBLE_EQ(FPole.FLinePoints[1].GetX(), C.Distance) << Label;
        EXPECT_DOUBLE_EQ(FPole.FArcPoints[0].GetX(), C.Distance) << Label;
        EXPECT_DOUBLE_EQ(FPole.FLinkScale, 1.0) << Label;
    }
}

// The code comes from the first comma-separated field, read as a code or a type name: "单杆,1" gives
// 3, while "9,3" gives 0 because 9 is unknown. FStyle keeps the raw value, or "0" when the key is
// missing.
TEST_F(PoleTest, StyleByCodeOrNameAndTheMessageForAnUnknownType)
{
    struct Case
    {
        std::optional<std::string> Style;
        const char* Code;
    } Cases[] = {{"3", "3"}, {"单杆,1", "3"}, {"支承约束", "1"},   {"7", "7"},
                 {"9", "0"}, {"", "0"},       {std::nullopt, "0"}, {"9,3", "0"}};
    for (const Case& C : Cases)
    {
        const std::string Label = C.Style.value_or("missing");
        FMessages.FShown.clear();
        TclsPole Pole;
        // Style is set or removed first, then Name is added after it.
        Pole.LoadFromFile(WritePart(With(With(BarLines(), "Style", C.Style), "Name", "乙")));
        EXPECT_EQ(Pole.FStyleCode, C.Code) << Label;
        EXPECT_EQ(Pole.FStyle, C.Style.value_or("0")) << Label;
        // An unknown type shows StyleMessage exactly once and ends the load before Name is read,
        // so a fresh link keeps an empty name.
        if (std::string(C.Code) == "0")
        {
            EXPECT_EQ(FMessages.FShown, TLines{StyleMessage}) << Label;
            EXPECT_EQ(Pole.FName, "") << Label; // the load ended before the name
        }
        else
        {
            EXPECT_TRUE(FMessages.FShown.empty()) << Label;
            EXPECT_EQ(Pole.FName, "乙") << Label;
            EXPECT_EQ(Pole.FLinkStyle, "Point") << Label;
        }
    }
}

// After the message the link keeps what an earlier load named it, and can still be placed and drawn.
TEST_F(PoleTest, UnknownTypeKeepsTheEarlierNameAndStaysUsable)
{
    // The first load names the link and sets Preview 3; the second, with the unknown Style 9,
    // stops before its own Name and Preview are taken.
    Load(With(With(BarLines(), "Name", "甲"), "Preview", "3"));
    Load(With(With(With(BarLines(), "Name", "乙"), "Preview", "4"), "Style", "9"));
    EXPECT_EQ(FPole.FName, "甲");
    EXPECT_EQ(FPole.FPreview, 3);
    FPole.SetOrigin(10, 20);
    FPole.SetAngle(HalfPi);
    TRecordingImage Image(200, 200);
    FPole.SetImage(&Image);
    FPole.Draw();
    // Key point 1 lies 100 from the origin, so turned by π/2 from (10, 20) it reaches y = 20 + 100
    // = 120.
    EXPECT_NEAR(FPole.GetPointY(1), 120, 1e-9);
}

// BarLines has no Name, Preview, FormColor or FormViewListCount key, so these are the values a
// load gives when they are absent.
TEST_F(PoleTest, DefaultsOfOptionalKeys)
{
    Load(BarLines());
    EXPECT_EQ(FPole.FName, "用户未定义");
    EXPECT_EQ(FPole.FLinkStyle, "Point");
    EXPECT_EQ(FPole.FPreview, 0);
    EXPECT_EQ(FPole.FFormColor, RGB(25, 20, 220));
    EXPECT_EQ(FPole.FFormViewListCount, 0);
}

// Each case drops a required key, leaves a field empty, gives too few fields or puts a fraction
// where a whole number is needed; a key point's cartesian coordinates must be whole although its
// origin may be fractional, as 10.5 loaded above.
TEST_F(PoleTest, MissingOrMalformedNumbersAreConversionErrors)
{
    struct Case
    {
        const char* Key;
        std::optional<std::string> Value;
    } Cases[] = {
        {"PointDataCount", std::nullopt},
        {"ForeColor", std::nullopt},
        {"ViewListCount", std::nullopt},
        {"PointData01", "0,0,0,100,0,"},
        {"PointData01", "0,0,1,1.5,0,5"},
        {"Scale", "1.5"},
        {"FormDataCount", "2.0"},
        {"FormData00", "0,0,1,2,3,,Line,0,0,1,1"},
        {"FormData00", "0,0,1,2,3,1,Line,0,0,1"},
        {"FormData00", "0,0,1,2.5,3,1,Line,0,0,1,1"},
        {"ForeColor", "255,0"},
        {"ViewList00", "0,1.0"},
        {"Preview", "x"},
    };
    for (const Case& C : Cases)
    {
        TclsPole Pole; // a fresh store: a reused one would still hold the key from the earlier load
        const std::string File = WritePart(With(BarLines(), C.Key, C.Value));
        try
        {
            Pole.LoadFromFile(File);
            ADD_FAILURE() << C.Key << "=" << C.Value.value_or("(missing)") << " was taken";
        }
        catch (const EConvertError& E)
        {
            // The message names the file and the key, and still says what the value is not.
            const std::string Message = E.what();
            // The path appears in double quotes and the key in the form: the key "Name".
            EXPECT_NE(Message.find("\"" + File + "\""), std::string::npos) << Message;
            EXPECT_NE(Message.find(std::string("the key \"") + C.Key + "\""), std::string::npos) << Message;
            EXPECT_NE(Message.find("is not a valid"), std::string::npos) << Message;
        }
    }
}

TEST_F(PoleTest, AFileThatCannotBeOpenedNamesItselfAndChangesNothingElse)
{
    Load(BarLines());
    const std::string Missing = ::testing::TempDir() + "varnel_pole_no_such.PartData";
    EXPECT_THROW(FPole.LoadFromFile(Missing), EFOpenError);
    // The failed open still records the new file name, but the two key points of the earlier load
    // stay.
    EXPECT_EQ(FPole.FFileName, Missing);
    EXPECT_EQ(FPole.FPointCount, 2);
}

// Files beyond the tables are refused with the file and the limit named, never written past the end.
TEST_F(PoleTest, FilesBeyondTheTablesAreRefused)
{
    // Builds a part whose FormDataCount is N and whose records from FormData00 on are all of one
    // kind with the given geometry, overwriting BarLines' records of the same keys.
    auto Records = [](const char* Kind, const char* Fields, int N)
    {
        TLines L = With(BarLines(), "FormDataCount", std::to_string(N));
        for (int I = 0; I < N; ++I)
            L = With(L, Key2("FormData", I), std::string("0,0,1,1,1,1,") + Kind + "," + Fields);
        return L;
    };
    struct Case
    {
        const char* What;
        TLines Lines;
        const char* Limit;
    } Cases[] = {
        {"12 key points", With(BarLines(), "PointDataCount", "12"), "11 key points"},
        {"51 lines", Records("Line", "0,0,1,1", 51), "50 lines"},
        {"102 circles", Records("Circle", "0,0,1", 102), "101 circles"},
        {"34 arcs", Records("Arc", "0,0,1,0,90", 34), "33 arcs"},
        {"52 view pairs", With(BarLines(), "ViewListCount", "52"), "51 pairs"},
        {"52 form view pairs", With(BarLines(), "FormViewListCount", "52"), "51 pairs"},
        {"view pair past the key points", With(BarLines(), "ViewList00", "0,2"), "key points 0 to 1"},
        {"negative view index", With(BarLines(), "ViewList00", "-1,1"), "key points 0 to 1"},
        // Places whose squares overflow once gave a link an infinite extent.
        {"a line's end beyond any canvas", Records("Line", "23,-2.51E302,16,-32", 1),
         "FormData00 holds -2.51E302, farther than 1E15"},
        {"a record's origin beyond any canvas",
         With(Records("Line", "0,0,1,1", 1), "FormData00", "1E20,0,1,1,1,1,Line,0,0,1,1"),
         "FormData00 holds 1E20"},
        {"a circle's radius beyond any canvas", Records("Circle", "0,0,1E300", 1), "FormData00 holds 1E300"},
        {"an arc's centre beyond any canvas", Records("Arc", "-2E16,0,1,0,90", 1), "FormData00 holds -2E16"},
        {"a key point's distance beyond any canvas", With(BarLines(), "PointData01", "0,0,0,1E16,0,5"),
         "PointData01 holds 1E16"},
    };
    // Tables hold 11 key points, 50 lines, 101 circles, 33 arcs and 51 view pairs; each case goes
    // one past a table, points a view pair outside key points 0 and 1, or holds a place of
    // magnitude above 1E15.
    for (const Case& C : Cases)
    {
        const std::string Path = WritePart(C.Lines);
        TclsPole Pole;
        try
        {
            Pole.LoadFromFile(Path);
            ADD_FAILURE() << C.What << " was accepted";
        }
        catch (const EConvertError& E)
        {
            // A conversion error is the wrong report for these: the limit must come as an
            // EVarnelError naming the path and the limit.
            ADD_FAILURE() << C.What << ": " << E.what();
        }
        catch (const EVarnelError& E)
        {
            const std::string Message = E.what();
            EXPECT_NE(Message.find(Path), std::string::npos) << C.What << ": " << Message;
            EXPECT_NE(Message.find(C.Limit), std::string::npos) << C.What << ": " << Message;
        }
    }
}

// The limits themselves are fine.
TEST_F(PoleTest, FilesAtTheTableSizesLoad)
{
    // The full tables: 50 lines, 101 circles and 33 arcs make the 184 records, with 11 key points
    // and 51 view pairs, all accepted.
    TLines L = With(BarLines(), "PointDataCount", "11");
    L = With(L, "FormDataCount", "184");
    for (int I = 0; I < 50; ++I)
        L = With(L, Key2("FormData", I), "0,0,1,1,1,1,Line,0,0,1,1");
    for (int I = 50; I < 151; ++I)
        L = With(L, Key2("FormData", I), "0,0,1,1,1,1,Circle,0,0,1");
    for (int I = 151; I < 184; ++I)
        L = With(L, Key2("FormData", I), "0,0,1,1,1,1,Arc,0,0,1,0,90");
    L = With(L, "ViewListCount", "51");
    Load(L);
    EXPECT_EQ(FPole.FPointCount, 11);
    EXPECT_EQ(FPole.FLineCount, 50);
    EXPECT_EQ(FPole.FCircleCount, 101);
    EXPECT_EQ(FPole.FArcCount, 33);
    EXPECT_EQ(FPole.FViewListCount, 51);
    TRecordingImage Image(100, 100);
    FPole.SetImage(&Image);
    FPole.Draw();
    // One ellipse for each of the 101 circles and one mark for each of the 11 key points, 112 in
    // all.
    EXPECT_EQ(Image.FCanvas.Count(TCanvasOp::Ellipse), 101 + 11);
}

// Missing records and records of an unknown kind count, but only lines, circles and arcs are stored.
TEST_F(PoleTest, OutlineRecordsAreCountedAndStoredByKind)
{
    TLines L = With(BarLines(), "FormDataCount", "7");
    L = With(L, "FormData00", "0,0,1,1,1,1,Line,0,0,1,1");
    L = With(L, "FormData01", "0,0,1,1,1,1,Circle,0,0,1");
    L = With(L, "FormData02", "0,0,1,1,1,1,Arc,0,0,1,0,90");
    L = With(L, "FormData03", "0,0,1,1,1,1,Line,0,0,2,2");
    L = With(L, "FormData04", "0,0,1,1,1,1,Circle,5,0,1");
    L = With(L, "FormData06", "0,0,1,1,1,1,Spline,0,0,1,1");
    Load(L);
    // FormData05 is absent and FormData06 is a Spline, yet the count stays 7; the tables get 2 + 2
    // + 1.
    EXPECT_EQ(FPole.FFormDataCount, 7);
    EXPECT_EQ(FPole.FLineCount, 2);
    EXPECT_EQ(FPole.FCircleCount, 2);
    EXPECT_EQ(FPole.FArcCount, 1);
}

// Every negative count loads as 0, and with no form records there are no lines either.
TEST_F(PoleTest, NegativeCountsCountAsZero)
{
    TLines L = With(BarLines(), "PointDataCount", "-1");
    L = With(L, "ViewListCount", "-4");
    L = With(L, "FormDataCount", "-2");
    L = With(L, "FormViewListCount", "-3");
    Load(L);
    EXPECT_EQ(FPole.FPointCount, 0);
    EXPECT_EQ(FPole.FViewListCount, 0);
    EXPECT_EQ(FPole.FFormDataCount, 0);
    EXPECT_EQ(FPole.FFormViewListCount, 0);
    EXPECT_EQ(FPole.FLineCount, 0);
}

TEST_F(PoleTest, AskingForAKeyPointThatIsNotThereIsAClearError)
{
    // Before any load the link has no key point 0, so even its origin is refused.
    EXPECT_THROW(FPole.GetX0(), EVarnelError);
    EXPECT_THROW(FPole.GetY0(), EVarnelError);
    Load(BarLines());
    double X, Y;
    // The bar has key points 0 and 1 only: indices 2, −1 and 11 are refused, while 1 still answers
    // 100.
    EXPECT_THROW(FPole.GetPointX(2), EVarnelError);
    EXPECT_THROW(FPole.GetPointY(-1), EVarnelError);
    EXPECT_THROW(FPole.GetPoint(11, X, Y), EVarnelError);
    EXPECT_THROW(FPole.GetPointAngle(2), EVarnelError);
    EXPECT_DOUBLE_EQ(FPole.GetPointDistance(1), 100);
}

TEST_F(PoleTest, GetAngleFollowsSetAngleWithinOneTurn)
{
    Load(BarLines());
    FPole.SetOrigin(30, 40);
    const double Angles[] = {0, Pi / 3, Pi, 3 * HalfPi + 0.1, -HalfPi, TwoPi + 1, -7};
    for (double A : Angles)
    {
        FPole.SetAngle(A);
        // GetAngle reports the angle within [0, 2π): −π/2 comes back as 3π/2 and 2π + 1 as 1,
        // while the key point is placed from the angle as given, so cos and sin agree either way.
        double Expected = std::fmod(A, TwoPi);
        if (Expected < 0)
            Expected += TwoPi;
        EXPECT_NEAR(FPole.GetAngle(), Expected, 1e-9) << A;
        EXPECT_NEAR(FPole.GetPointX(1), 30 + 100 * std::cos(A), 1e-9) << A;
        EXPECT_NEAR(FPole.GetPointY(1), 40 + 100 * std::sin(A), 1e-9) << A;
    }
}

TEST_F(PoleTest, AngleKeyZeroMissingOrOutOfRange)
{
    // With "Angle=0" GetAngle answers 0 whatever angle was set.
    Load(With(BarLines(), "Angle", "0"));
    FPole.SetAngle(1);
    EXPECT_EQ(FPole.GetAngle(), 0);

    Load(With(BarLines(), "Angle", "1,0"));
    FPole.SetAngle(1);
    // "1,0" measures the line from key point 1 to key point 0: with the bar turned by 1, that line
    // points the other way, 1 + π.
    EXPECT_NEAR(FPole.GetAngle(), 1 + Pi, 1e-12);

    // A fresh link, because FPole would still hold the Angle key from the loads above; without the
    // key GetAngle throws a conversion error.
    TclsPole Fresh;
    Fresh.LoadFromFile(WritePart(With(BarLines(), "Angle", std::nullopt)));
    EXPECT_THROW(Fresh.GetAngle(), EConvertError);

    TclsPole Beyond;
    // Key point 2 does not exist on a two-point bar; that must come as an EVarnelError naming it,
    // not as a conversion error.
    Beyond.LoadFromFile(WritePart(With(BarLines(), "Angle", "0,2")));
    try
    {
        Beyond.GetAngle();
        ADD_FAILURE() << "an Angle past the key points was answered";
    }
    catch (const EConvertError&)
    {
        ADD_FAILURE() << "reported as a conversion error";
    }
    catch (const EVarnelError& E)
    {
        EXPECT_NE(std::string(E.what()).find("key point 2"), std::string::npos) << E.what();
    }
}

TEST_F(PoleTest, SetScaleDoesNotAccumulateAndIgnoresNonPositiveScales)
{
    struct Case
    {
        std::vector<double> Scales;
        double Distance, LinkScale, Mark;
    } Cases[] = {{{2.6}, 260, 2.6, 4}, {{2.6, 2.6}, 260, 2.6, 4}, {{2.6, 1}, 100, 1, 4},
                 {{2, 3}, 300, 3, 4},  {{0}, 100, 0, 5},          {{-1}, 100, -1, 5},
                 {{2, 0}, 200, 0, 4},  {{2, -2}, 200, -2, 4}};
    // Scales replace one another: 2.6 twice still gives 260 and 2.6 then 1 gives 100. A scale of 0
    // or below leaves the distances as they were but is still held in FLinkScale; after any
    // positive scale mark 5 reads 4, with only non-positive ones it stays 5.
    for (const Case& C : Cases)
    {
        TclsPole Pole;
        // Key point 0 gets mark 0 here, to check that scaling never changes a zero mark.
        Pole.LoadFromFile(WritePart(With(BarLines(), "PointData00", "0,0,0,0,0,0")));
        for (double S : C.Scales)
            Pole.SetScale(S);
        const std::string Label = ::testing::PrintToString(C.Scales);
        EXPECT_NEAR(Pole.GetPointDistance(1), C.Distance, 1e-9) << Label;
        EXPECT_NEAR(Pole.FLinePoints[1].FDistance, C.Distance, 1e-9) << Label;
        EXPECT_DOUBLE_EQ(Pole.FLinkScale, C.LinkScale) << Label;
        EXPECT_DOUBLE_EQ(Pole.FPoints[1].FSize, C.Mark) << Label;
        EXPECT_DOUBLE_EQ(Pole.FPoints[0].FSize, 0) << Label; // a mark of radius 0 stays 0
    }
}

// Circles follow the origin only: they are neither turned nor rescaled.
TEST_F(PoleTest, CirclesMoveWithTheOriginButKeepTheirOffsetAndRadius)
{
    TLines L = With(BarLines(), "FormDataCount", "2");
    L = With(L, "FormData00", "0,0,1,1,1,1,Circle,0,0,6");
    L = With(L, "FormData01", "0,0,1,1,1,1,Circle,20,0,3");
    Load(L);
    FPole.SetOrigin(100, 50);
    FPole.SetAngle(HalfPi);
    FPole.SetScale(2);
    // Circle 1's offset of 20 stays along x and unscaled, giving (120, 50), while key point 1
    // turns by π/2 and doubles to (100, 50 + 200).
    EXPECT_NEAR(FPole.FCirclePoints[0].GetX(), 100, 1e-12);
    EXPECT_NEAR(FPole.FCirclePoints[0].GetY(), 50, 1e-12);
    EXPECT_NEAR(FPole.FCirclePoints[1].GetX(), 120, 1e-12);
    EXPECT_NEAR(FPole.FCirclePoints[1].GetY(), 50, 1e-12);
    EXPECT_DOUBLE_EQ(FPole.FCirclePoints[1].FSize, 3);
    EXPECT_NEAR(FPole.GetPointX(1), 100, 1e-12);
    EXPECT_NEAR(FPole.GetPointY(1), 250, 1e-12);
}

// The outline points are reused from load to load; they must not carry the scale or the turn of the
// link's earlier placement into the new load.
TEST_F(PoleTest, OutlineFollowsTheKeyPointsAfterEveryLoadAndScale)
{
    // The file's Scale 2 doubles the distance 50 to 100 and the arc's radius 5 to 10.
    TLines L = With(BarLines(), "Scale", "2");
    L = With(L, "PointData01", "0,0,0,50,0,5");
    L = With(L, "FormData00", "0,0,64,64,64,1,Line,0,0,50,0");
    L = With(L, "FormData01", "0,0,64,64,64,1,Arc,50,0,5,0,0");
    const std::string Path = WritePart(L);

    auto ExpectOutlineOnKeyPoint1 = [this](const char* When)
    {
        EXPECT_NEAR(FPole.FLinePoints[1].GetX(), FPole.GetPointX(1), 1e-9) << When;
        EXPECT_NEAR(FPole.FLinePoints[1].GetY(), FPole.GetPointY(1), 1e-9) << When;
        EXPECT_NEAR(FPole.FArcPoints[0].GetX(), FPole.GetPointX(1), 1e-9) << When;
        EXPECT_NEAR(FPole.FArcPoints[0].GetY(), FPole.GetPointY(1), 1e-9) << When;
    };

    FPole.LoadFromFile(Path);
    EXPECT_DOUBLE_EQ(FPole.GetPointDistance(1), 100);
    ExpectOutlineOnKeyPoint1("after the first load");
    // The arc's radius carries the part's factor too.
    EXPECT_NEAR(FPole.FArcPoints[1].GetX() - FPole.FArcPoints[0].GetX(), 10, 1e-9);
    FPole.SetScale(1.5);
    ExpectOutlineOnKeyPoint1("after SetScale(1.5)");

    FPole.SetScale(3);
    FPole.SetAngle(1);
    // Clear, then a reload from the same file, must start from the file's values rather than the
    // scale 3 and angle 1 set here.
    FPole.Clear();
    FPole.LoadFromFile(Path);
    ExpectOutlineOnKeyPoint1("after reloading a scaled and turned link");
    FPole.SetScale(2);
    ExpectOutlineOnKeyPoint1("after SetScale(2) on the reloaded link");
    // The reloaded distance of 100 times the new scale 2.
    EXPECT_NEAR(FPole.GetPointDistance(1), 200, 1e-9);
}

namespace
{
// A link at (100, 100): a circle of radius 6, a line to local (20, 0), a quarter arc of radius 10 from
// 0° to 90°, the key points 0 (mark 4) and 1 at local (20, 0) with mark 0, joined by the view list.
TLines DrawingLines()
{
    // Key point 1 uses flag 1, so it sits at local (20, 0) with mark 0; the red components 10, 20
    // and 30 and widths 1, 3 and 2 tell the three records apart in the drawing.
    return {"PointDataCount=2",
            "PointData00=100,100,0,0,0,4",
            "PointData01=100,100,1,20,0,0",
            "ForeColor=0,180,0",
            "FormColor=1,2,3",
            "ViewListCount=1",
            "ViewList00=0,1",
            "FormDataCount=3",
            "FormData00=100,100,10,0,0,1,Circle,0,0,6",
            "FormData01=100,100,20,0,0,3,Line,0,0,20,0",
            "FormData02=100,100,30,0,0,2,Arc,0,0,10,0,90",
            "Style=3"};
}
} // namespace

TEST_F(PoleTest, DrawPaintsOutlineThenViewListThenMarksAtScreenCoordinates)
{
    Load(DrawingLines());
    TRecordingImage Image(500, 400);
    FPole.SetImage(&Image);
    // The canvas is 400 high and world y grows upwards, so screen y is 400 − y: the origin (100,
    // 100) is drawn at (100, 300). Records come as circle, line, arc, the view-list line in
    // ForeColor at width 2, then the marks of key points 0 and 1.
    FPole.Draw();

    struct Expected
    {
        TCanvasOp Kind;
        std::vector<int> Coords;
        TColor Pen;
        int Width;
    } Want[] = {
        {TCanvasOp::Ellipse, {94, 294, 106, 306}, RGB(10, 0, 0), 1},
        {TCanvasOp::MoveTo, {100, 300}, RGB(20, 0, 0), 3},
        {TCanvasOp::LineTo, {100, 300, 120, 300}, RGB(20, 0, 0), 3},
        {TCanvasOp::Arc, {90, 290, 110, 310, 110, 300, 100, 290}, RGB(30, 0, 0), 2},
        {TCanvasOp::MoveTo, {100, 300}, RGB(0, 180, 0), 2},
        {TCanvasOp::LineTo, {100, 300, 120, 300}, RGB(0, 180, 0), 2},
        {TCanvasOp::Ellipse, {96, 296, 104, 304}, RGB(0, 180, 0), 2},
        {TCanvasOp::Ellipse, {120, 300, 120, 300}, RGB(0, 180, 0), 2},
    };
    // The arc's box is its centre ± 10, from 0° at (110, 300) to 90° at (100, 290); key point 1's
    // mark of 0 is an ellipse of no size at (120, 300).
    const std::vector<TCanvasRecord>& Got = Image.FCanvas.FRecords;
    ASSERT_EQ(Got.size(), std::size(Want));
    for (size_t I = 0; I < Got.size(); ++I)
    {
        EXPECT_EQ(Got[I].Kind, Want[I].Kind) << I;
        EXPECT_EQ(Got[I].Coords, Want[I].Coords) << I;
        EXPECT_EQ(Got[I].PenColor, Want[I].Pen) << I;
        EXPECT_EQ(Got[I].PenWidth, Want[I].Width) << I;
        EXPECT_EQ(Got[I].BrushColor, RGB(255, 255, 255)) << I;
    }

    // 14-pixel handles in world coordinates, whatever the mark's radius.
    const TRect H0 = FPole.FHandleRect[0], H1 = FPole.FHandleRect[1];
    // Handles reach 7 each way around a key point in world coordinates, Top above Bottom: key
    // point 0 at (100, 100) gives 93 to 107, key point 1 at (120, 100) gives 113 to 127.
    EXPECT_EQ((std::vector<int>{H0.Left, H0.Top, H0.Right, H0.Bottom}), (std::vector<int>{93, 107, 107, 93}));
    EXPECT_EQ((std::vector<int>{H1.Left, H1.Top, H1.Right, H1.Bottom}),
              (std::vector<int>{113, 107, 127, 93}));
}

TEST_F(PoleTest, ArcsLieOnTheCircleThroughTheirStartPoint)
{
    TLines L = DrawingLines();
    L = With(L, "FormDataCount", "1");
    L = With(L, "FormData00", "100,100,30,0,0,2,Arc,0,0,10,0,90");
    L = With(L, "ViewListCount", "0");
    Load(L);
    TRecordingImage Image(500, 400);
    FPole.SetImage(&Image);

    // The end point pushed out to distance 40 on the same radial: the arc still ends on radius 10.
    FPole.FArcPoints[2].SetLocalXY(0, 40);
    FPole.Draw();
    std::vector<TCanvasRecord> Arcs = Image.FCanvas.OfKind(TCanvasOp::Arc);
    ASSERT_EQ(Arcs.size(), 1u);
    EXPECT_EQ(Arcs[0].Coords, (std::vector<int>{90, 290, 110, 310, 110, 300, 100, 290}));

    // Equal start and end angles: the same radial twice, which the canvas draws as the whole circle.
    Image.FCanvas.Clear();
    Load(With(L, "FormData00", "100,100,30,0,0,2,Arc,0,0,10,45,45"));
    FPole.Draw();
    Arcs = Image.FCanvas.OfKind(TCanvasOp::Arc);
    ASSERT_EQ(Arcs.size(), 1u);
    // At 45° the radial point is 10·cos 45° ≈ 7.07 right of and above (100, 300), rounded to (107,
    // 293), and it is given as both start and end.
    EXPECT_EQ(Arcs[0].Coords, (std::vector<int>{90, 290, 110, 310, 107, 293, 107, 293}));
}

TEST_F(PoleTest, ALinkWithoutViewListDrawsOutlineAndMarksOnly)
{
    Load(With(DrawingLines(), "ViewListCount", "0"));
    TRecordingImage Image(500, 400);
    FPole.SetImage(&Image);
    FPole.Draw();
    // One LineTo from the outline line and three ellipses, the circle and the two key-point marks;
    // no view-list line.
    EXPECT_EQ(Image.FCanvas.Count(TCanvasOp::LineTo), 1);
    EXPECT_EQ(Image.FCanvas.Count(TCanvasOp::Ellipse), 3);
}

TEST_F(PoleTest, DrawingWithoutACanvasIsAClearError)
{
    Load(BarLines());
    EXPECT_THROW(FPole.Draw(), EVarnelError);
}

TEST_F(PoleTest, BoundsOfKeyPointsLinesAndCircles)
{
    Load({"PointDataCount=1", "PointData00=50,60,0,0,0,5", "ForeColor=0,0,0", "ViewListCount=0", "Style=1"});
    TRect R;
    FPole.GetBounds(R);
    // Bounds widen the extent by 10 on every side, Top above Bottom: the lone key point (50, 60)
    // gives 40 to 60 across and 50 to 70 up.
    EXPECT_EQ((std::vector<int>{R.Left, R.Top, R.Right, R.Bottom}), (std::vector<int>{40, 70, 60, 50}));

    // A circle counts with twice its radius.
    Load({"PointDataCount=0", "ForeColor=0,0,0", "ViewListCount=0", "FormDataCount=1",
          "FormData00=0,0,1,1,1,1,Circle,0,0,5", "Style=1"});
    FPole.GetBounds(R);
    EXPECT_DOUBLE_EQ(FPole.FMinX, -10);
    EXPECT_DOUBLE_EQ(FPole.FMaxX, 10);
    EXPECT_DOUBLE_EQ(FPole.FMinY, -10);
    EXPECT_DOUBLE_EQ(FPole.FMaxY, 10);
    // The circle's extent of ±10 becomes ±20 once widened by 10.
    EXPECT_EQ((std::vector<int>{R.Left, R.Top, R.Right, R.Bottom}), (std::vector<int>{-20, 20, 20, -20}));

    // Lines widen the extent; arcs do not.
    Load(BarLines());
    FPole.SetOrigin(0, 0);
    FPole.SetAngle(HalfPi);
    FPole.UpdateBounds();
    // Turned by π/2, key point 1 is at (0, 100); the arc of radius 5 around it would reach
    // farther, but FMaxY stays 100 and FMaxX 0.
    EXPECT_NEAR(FPole.FMaxY, 100, 1e-9);
    EXPECT_NEAR(FPole.FMaxX, 0, 1e-9);
}

// The same part written in GB2312 with CR LF and in UTF-8 with LF loads to the same link.
TEST_F(PoleTest, GB2312AndUTF8PartFilesLoadAlike)
{
    TclsPole Links[2];
    Links[0].LoadFromFile(VARNEL_TEST_DATA "/part_gb2312.PartData");
    Links[1].LoadFromFile(VARNEL_TEST_DATA "/part_utf8.PartData");
    EXPECT_TRUE(FMessages.FShown.empty());
    for (const TclsPole& P : Links)
    {
        // Both files must give the same strings as these UTF-8 literals, so the GB2312 text has to
        // be converted when read.
        EXPECT_EQ(P.FName, "测试单杆");
        EXPECT_EQ(P.FStyle, "单杆");
        EXPECT_EQ(P.FStyleCode, "3");
        EXPECT_EQ(P.FPointCount, 3);
        EXPECT_DOUBLE_EQ(P.GetPointDistance(1), 100);
        EXPECT_NEAR(P.GetPointX(2), 50, 1e-12);
        EXPECT_NEAR(P.GetPointY(2), -20, 1e-12);
        EXPECT_DOUBLE_EQ(P.FPoints[2].FSize, 0);
        EXPECT_EQ(P.FForeColor, RGB(0, 180, 0));
        EXPECT_EQ(P.FFormColor, RGB(10, 20, 30));
        EXPECT_EQ(P.FViewListCount, 2);
        EXPECT_EQ(P.FViewList[1].To, 2);
        EXPECT_EQ(P.FLineCount, 1);
        EXPECT_EQ(P.FCircleCount, 1);
        EXPECT_DOUBLE_EQ(P.FCirclePoints[0].FSize, 7.5);
        EXPECT_EQ(P.FArcCount, 1);
        EXPECT_EQ(P.FArcColor[2], RGB(44, 20, 255)); // each component modulo 256
        EXPECT_NEAR(P.GetAngle(), 0, 1e-12);
    }
}

// The two parts the program builds its linkage from.
TEST_F(PoleTest, ShippedBarIsAHundredLongAndTurnsWithSetAngle)
{
    FPole.Clear();
    FPole.LoadFromFile(VARNEL_LIB_DIR "/一级杆组_单杆.PartData");
    EXPECT_TRUE(FMessages.FShown.empty());
    EXPECT_EQ(FPole.FStyleCode, "3");
    ASSERT_GE(FPole.FPointCount, 2);
    // The shipped bar must fit the key-point table and measure 100 between key points 0 and 1
    // before any scaling.
    EXPECT_LE(FPole.FPointCount, TclsPole::MaxKeyPoints);
    EXPECT_DOUBLE_EQ(FPole.GetPointDistance(0), 0);
    EXPECT_NEAR(Distance(FPole.GetPointX(0), FPole.GetPointY(0), FPole.GetPointX(1), FPole.GetPointY(1)), 100,
                1e-9);

    FPole.SetOrigin(200, 300);
    TRecordingImage Image(800, 600);
    FPole.SetImage(&Image);
    for (double S : {1.0, 1.3, 2.6, 3.0})
    {
        FPole.SetScale(S);
        FPole.SetAngle(Pi / 3);
        EXPECT_NEAR(FPole.GetAngle(), Pi / 3, 1e-9) << S;
        // At S = 2.6 key point 1 lands at 200 + 260·cos 60° = 330 across and 300 + 260·sin 60° ≈
        // 525.2 up; the angle and the origin do not change with the scale.
        EXPECT_NEAR(FPole.GetPointX(1), 200 + 100 * S * std::cos(Pi / 3), 1e-9) << S;
        EXPECT_NEAR(FPole.GetPointY(1), 300 + 100 * S * std::sin(Pi / 3), 1e-9) << S;
        EXPECT_DOUBLE_EQ(FPole.GetX0(), 200) << S;
        FPole.Draw();
    }
    EXPECT_TRUE(FMessages.FShown.empty());
}

TEST_F(PoleTest, ShippedSupportHasItsJointAtTheOrigin)
{
    FPole.Clear();
    FPole.LoadFromFile(VARNEL_LIB_DIR "/一级杆组_支承.PartData");
    EXPECT_TRUE(FMessages.FShown.empty());
    EXPECT_EQ(FPole.FStyleCode, "1");
    ASSERT_GE(FPole.FPointCount, 1);
    EXPECT_LE(FPole.FPointCount, TclsPole::MaxKeyPoints);
    EXPECT_DOUBLE_EQ(FPole.GetPointDistance(0), 0);
    FPole.SetOrigin(600, 300);
    EXPECT_DOUBLE_EQ(FPole.GetPointX(0), 600);
    EXPECT_DOUBLE_EQ(FPole.GetPointY(0), 300);
    EXPECT_EQ(FPole.GetAngle(), 0);
    TRecordingImage Image(800, 600);
    FPole.SetImage(&Image);
    FPole.Draw();
    TRect R;
    FPole.GetBounds(R);
    // The bounds enclose the joint (600, 300) on every side; Top lies above Bottom because y grows
    // upwards.
    EXPECT_TRUE(R.Left < 600 && R.Right > 600 && R.Bottom < 300 && R.Top > 300);
    EXPECT_TRUE(FMessages.FShown.empty());
}
