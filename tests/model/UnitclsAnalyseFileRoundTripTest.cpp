// The mechanism data file read and saved again: a file the user did not change keeps its bytes, while a
// real change writes the new numbers.
#include "../TestFiles.h"
#include "AnalyseFixture.h"

#include "platform/UnitNumbers.h"
#include "platform/UnitTextFile.h"

#include <random>
#include <string>
#include <vector>

namespace
{
struct RoundTripFixture : AnalyseFixture
{
    TTempDir Dir;

    // The value of Key's line in Lines, or "absent".
    static std::string ValueOf(const std::vector<std::string>& Lines, const std::string& Key)
    {
        for (const std::string& L : Lines)
            if (L.rfind(Key + "=", 0) == 0)
                return L.substr(Key.size() + 1);
        return "absent";
    }
};

// A linkage anywhere on the canvas with every kept value drawn at random, so that the file's numbers
// have all their digits.
void RandomMechanism(TclsAnalyse& M, std::mt19937_64& Random)
{
    const auto Uniform = [&](double Low, double High)
    { return std::uniform_real_distribution<double>(Low, High)(Random); };
    const double AX = Uniform(0, 1000), AY = Uniform(0, 600);
    const double Frame = Uniform(150, 450), Direction = Uniform(0, 2 * Pi);
    M.PP[3].SetOrigin(AX, AY);
    M.PP[0].SetOrigin(AX, AY);
    M.PP[4].SetOrigin(AX + Frame * std::cos(Direction), AY + Frame * std::sin(Direction));
    M.PP[0].SetScale(Uniform(0.3, 1.4));
    M.PP[0].SetAngle(Uniform(0, 2 * Pi));
    M.PP[1].SetScale(Uniform(2, 4));
    M.PP[2].SetScale(Uniform(2, 4));
    M.Group21.FSide = Uniform(0, 1) < 0.5 ? 0 : 1;
    M.FScale = Uniform(0.5, 2);
    M.FOmega1 = Uniform(1, 40);
    M.FCouplerP = Uniform(-200, 200);
    M.FCouplerQ = Uniform(-200, 200);
    M.FCouplerShown = Uniform(0, 1) < 0.5;
    M.UpdateAndDraw();
}

TEST_F(RoundTripFixture, SaveOpenSaveWritesTheSameBytes)
{
    std::mt19937_64 Random(20251217);
    const std::string First = Dir / "first.LKX", Second = Dir / "second.LKX";
    int Differ = 0;
    std::string Example;
    // Hundreds of throw-away saves need not wait for the disk.
    SetSaveFlushes(false);
    for (int I = 0; I < 300; ++I)
    {
        RandomMechanism(M, Random);
        M.SaveToFile(First);
        M.LoadFromFile(First);
        M.SaveToFile(Second);
        if (ReadBytes(First) != ReadBytes(Second))
        {
            ++Differ;
            if (Example.empty())
                Example = ReadBytes(First) + "---\n" + ReadBytes(Second);
        }
    }
    SetSaveFlushes(true);
    EXPECT_EQ(Differ, 0) << "of 300; the first:\n" << Example;
}

// Opened and saved, a line keeps its bytes where the file had it in the form a save writes; a number in
// another form is written in that form, and a number the mechanism does not hold (a frame direction
// that does not match the supports) is written as the mechanism has it.
TEST_F(RoundTripFixture, OpenAndSaveKeepsTheLinesInTheSavedForm)
{
    std::mt19937_64 Random(7);
    RandomMechanism(M, Random);
    const std::string Saved = Dir / "saved.LKX";
    M.SaveToFile(Saved);
    std::vector<std::string> Lines = ReadTextLines(Saved);
    const std::string X = ValueOf(Lines, "PP[3].x0");
    ASSERT_NE(X.find('.'), std::string::npos) << X;
    const struct
    {
        std::string Key, Text, Expected;
    } Edits[] = {
        // A trailing zero: the same number in another form.
        {"PP[3].x0", X + "0", X},
        {"FScale", FloatToStr(M.FScale) + "E0", FloatToStr(M.FScale)},
        {"Omega1", " " + FloatToStr(M.FOmega1), FloatToStr(M.FOmega1)},
        // The frame's direction is not read: it follows from the supports.
        {"Q4", FloatToStr(StrToFloat(ValueOf(Lines, "Q4")) + 0.5), ""},
    };
    std::vector<std::string> Expected = Lines;
    for (std::size_t I = 0; I < Lines.size(); ++I)
        for (const auto& E : Edits)
            if (Lines[I].rfind(E.Key + "=", 0) == 0)
            {
                Lines[I] = E.Key + "=" + E.Text;
                Expected[I] = E.Key + "=" + E.Expected;
            }
    const std::string Edited = Dir / "edited.LKX";
    WriteTextLines(Edited, Lines);
    M.LoadFromFile(Edited);
    const std::string Again = Dir / "again.LKX";
    M.SaveToFile(Again);
    const std::vector<std::string> Out = ReadTextLines(Again);
    ASSERT_EQ(Out.size(), Lines.size());
    for (std::size_t I = 1; I < Lines.size(); ++I)
        if (Expected[I] != "Q4=")
        {
            EXPECT_EQ(Out[I], Expected[I]);
        }
    EXPECT_EQ(ValueOf(Out, "Q4"),
              FloatToStr(AngleOfLine(M.PP[3].GetX0(), M.PP[3].GetY0(), M.PP[4].GetX0(), M.PP[4].GetY0())));
}

// A real change writes the new numbers: the crank made longer moves the coupler and the rocker.
TEST_F(RoundTripFixture, AChangeWritesTheNewNumbers)
{
    std::mt19937_64 Random(11);
    RandomMechanism(M, Random);
    const std::string Saved = Dir / "saved.LKX";
    M.SaveToFile(Saved);
    M.LoadFromFile(Saved);
    const std::vector<std::string> Before = ReadTextLines(Saved);
    M.PP[0].SetScale(M.PP[0].FLinkScale * 1.01);
    M.UpdateAndDraw();
    const std::string Changed = Dir / "changed.LKX";
    M.SaveToFile(Changed);
    const std::vector<std::string> After = ReadTextLines(Changed);
    for (const char* Key : {"PP[0].Scale", "PP[1].x0", "PP[1].y0", "PP[2].x0", "PP[2].y0"})
    {
        EXPECT_NE(ValueOf(After, Key), ValueOf(Before, Key)) << Key;
        EXPECT_EQ(ValueOf(After, Key), FloatToStr(StrToFloat(ValueOf(After, Key)))) << Key;
    }
    EXPECT_EQ(ValueOf(After, "PP[1].x0"), FloatToStr(M.PP[1].GetX0()));
    EXPECT_EQ(ValueOf(After, "PP[3].x0"), ValueOf(Before, "PP[3].x0"));
}
} // namespace
