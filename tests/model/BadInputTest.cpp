// Every malformed input the core reads, in one table: mechanism data files, part files and the texts of
// the property grid, each with the one error it raises or the one message it shows.
#include "AnalyseFixture.h"

#include "platform/UnitErrors.h"
#include "platform/UnitStringGrid.h"
#include "platform/UnitTextFile.h"

#include "../TestFiles.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
enum class TSource
{
    Data, // a mechanism data file, opened into the mechanism
    Part, // a part file, read by a link
    Grid  // a text typed into the property grid, then OK as the property window does it
};

// What the input gets: an error of one kind, or no error and one information message.
enum class TAnswer
{
    Message,
    Convert,
    ZeroDivide,
    FOpen,
    InOut,
    Refused,    // a part file of a size the link cannot hold
    NotPositive // a link length of 0 or less, which the property window refuses before its assembly test
};

// Keys that stand for a file that is not a file of key=value lines.
const char* const NoFile = "(no such file)";
const char* const EmptyFile = "(empty file)";
const char* const BadBytes = "(undecodable bytes)";
const char* const AFolder = "(a folder)";

struct TBadInput
{
    const char* Name;
    TSource Source;
    // Files: the key whose line of the base file gets Value (nullptr drops the line), or one of the
    // keys above. Grid: the row's name and the typed text.
    const char* Key;
    const char* Value;
    TAnswer Answer;
    const char* MessagePart;
};

void PrintTo(const TBadInput& C, std::ostream* Out)
{
    *Out << C.Name;
}

using S = TSource;
using A = TAnswer;

const TBadInput BadInputs[] = {
    // Data files: the default file with its supports moved, so that a half-done load would show.
    {"DataEmptyValue", S::Data, "PP[0].Scale", "", A::Convert, "'' is not a valid floating point value"},
    {"DataText", S::Data, "PP[2].y0", "abc", A::Convert, "'abc' is not a valid floating point value"},
    {"DataNaN", S::Data, "FScale", "nan", A::Convert, "'nan' is not a valid floating point value"},
    {"DataInfinity", S::Data, "PP[1].x0", "inf", A::Convert, "'inf' is not a valid floating point value"},
    {"DataBeyondDouble", S::Data, "PP[0].Angle", "1e999", A::Convert, "'1e999' is not a valid floating"},
    {"DataSideReal", S::Data, "Group21.Side", "1.0", A::Convert, "'1.0' is not a valid integer value"},
    {"DataScaleZero", S::Data, "FScale", "0", A::Convert, "is 0; it must be greater than 0"},
    {"DataScaleNegative", S::Data, "FScale", "-1", A::Convert, "is -1; it must be greater than 0"},
    {"DataScaleTiny", S::Data, "FScale", "0.01", A::Convert, "is 0.01; it must be at least 0.2"},
    {"DataScaleHuge", S::Data, "FScale", "1e308", A::Convert, "\"FScale\" of file"},
    {"DataScaleBeyondZoom", S::Data, "FScale", "1000001", A::Convert, "it must be at most 1000000"},
    {"DataCouplerShownTwo", S::Data, "CouplerShown", "2", A::Convert, "\"CouplerShown\" of file"},
    {"DataCouplerQText", S::Data, "CouplerQ", "left", A::Convert, "'left' is not a valid floating point"},
    {"DataCrankScaleZero", S::Data, "PP[0].Scale", "0", A::Convert, "\"PP[0].Scale\" of file"},
    {"DataCouplerScaleNegative", S::Data, "PP[1].Scale", "-1", A::Convert,
     "is -1; it must be greater than 0"},
    {"DataRockerScaleZero", S::Data, "PP[2].Scale", "0", A::Convert, "\"PP[2].Scale\" of file"},
    {"DataSideTwo", S::Data, "Group21.Side", "2", A::Convert, "\"Group21.Side\" of file"},
    {"DataSideNegative", S::Data, "Group21.Side", "-1", A::Convert, "is -1; it must be 0 or 1"},
    {"DataJointBeyondRange", S::Data, "PP[1].Scale", "1e307", A::Convert, "put joint C beyond the range"},
    {"DataCrankEndBeyondRange", S::Data, "PP[0].Scale", "1e307", A::Convert, "put joint B beyond the range"},
    {"DataSpeedText", S::Data, "Omega1", "fast", A::Convert, "'fast' is not a valid floating point value"},
    {"DataMissing", S::Data, NoFile, nullptr, A::FOpen, "No such file or directory"},
    {"DataEmpty", S::Data, EmptyFile, nullptr, A::InOut, "the file is empty"},
    {"DataUndecodable", S::Data, BadBytes, nullptr, A::InOut, "is neither UTF-8 nor GB18030 text"},
    {"DataFolder", S::Data, AFolder, nullptr, A::InOut, "Is a directory"},
    // Part files: the shipped single bar.
    {"PartNoPointCount", S::Part, "PointDataCount", nullptr, A::Convert, "'' is not a valid integer value"},
    {"PartRealCount", S::Part, "PointDataCount", "2.0", A::Convert, "'2.0' is not a valid integer value"},
    {"PartTooManyPoints", S::Part, "PointDataCount", "12", A::Refused, "a link holds at most 11 key points"},
    {"PartAbsurdRecordCount", S::Part, "FormDataCount", "2147483647", A::Refused,
     "FormDataCount is 2147483647, but the file holds only"},
    {"PartViewIndexOut", S::Part, "ViewList00", "0,2", A::Refused, "has key points 0 to 1"},
    {"PartNoStyle", S::Part, "Style", nullptr, A::Message, "请在自定义的构件文件中添加Style属性！"},
    {"PartTooManyFields", S::Part, "ForeColor", "1,2,3,4,5,6,7,8,9,10,11", A::Message, "ChangeStringToArray"},
    {"PartMissing", S::Part, NoFile, nullptr, A::FOpen, "No such file or directory"},
    {"PartEmpty", S::Part, EmptyFile, nullptr, A::InOut, "the file is empty"},
    // Property texts. ω1 is not part of the assembly test, so its text fails in the rebuild instead.
    {"GridLonePoint", S::Grid, "L1", ".", A::Convert, "'.' is not a valid floating point value"},
    {"GridTwoPoints", S::Grid, "φ1", "1.2.3", A::Convert, "'1.2.3' is not a valid floating point value"},
    {"GridEmpty", S::Grid, "L4", "", A::Convert, "'' is not a valid floating point value"},
    {"GridZeroCrank", S::Grid, "L1", "0", A::NotPositive, "L1长度"},
    {"GridZeroRocker", S::Grid, "L3", "0", A::NotPositive, "L3长度"},
    {"GridZeroFrame", S::Grid, "L4", "0.000", A::NotPositive, "L4长度"},
    {"GridSpeedLonePoint", S::Grid, "ω1", ".", A::Convert, "'.' is not a valid floating point value"},
    {"GridSpeedEmpty", S::Grid, "ω1", "", A::Convert, "'' is not a valid floating point value"},
};

TAnswer AnswerOf(const EVarnelError& E)
{
    if (dynamic_cast<const EConvertError*>(&E))
        return A::Convert;
    if (dynamic_cast<const EZeroDivide*>(&E))
        return A::ZeroDivide;
    if (dynamic_cast<const EFOpenError*>(&E))
        return A::FOpen;
    if (dynamic_cast<const EInOutError*>(&E))
        return A::InOut;
    return A::Refused;
}

int PropertyRow(const std::string& Name)
{
    static const std::map<std::string, int> Rows = {{"L1", 1}, {"L2", 2}, {"L3", 3}, {"L4", 4},
                                                    {"φ1", 5}, {"φ4", 6}, {"ω1", 7}};
    return Rows.at(Name);
}

// What a refused input must leave as it was.
std::vector<double> StateOf(const TclsAnalyse& M)
{
    std::vector<double> State;
    for (const TclsPole& Link : M.PP)
        State.insert(State.end(), {Link.GetX0(), Link.GetY0(), Link.FLinkScale, Link.GetAngle()});
    State.insert(State.end(),
                 {M.FScale, M.FStartAngle, double(M.Group21.FSide), double(M.FRunning), M.FOmega1,
                  M.FMotor.FStep, M.FMotor.FCrankAngle, M.FCouplerP, M.FCouplerQ, double(M.FCouplerShown)});
    return State;
}

// The folder's entries and the bytes of its files.
std::map<std::string, std::string> FolderContents(const fs::path& Folder)
{
    std::map<std::string, std::string> Contents;
    for (const auto& Entry : fs::directory_iterator(Folder))
        Contents[Entry.path().filename().string()] =
            Entry.is_regular_file() ? ReadBytes(Entry.path()) : std::string("(folder)");
    return Contents;
}

// Lines with the line of Key given Value, or dropped when Value is nullptr.
std::vector<std::string> WithValue(const std::vector<std::string>& Lines, const std::string& Key,
                                   const char* Value)
{
    std::vector<std::string> Out;
    bool Found = false;
    for (const std::string& L : Lines)
        if (L.rfind(Key + "=", 0) != 0)
            Out.push_back(L);
        else
        {
            Found = true;
            if (Value)
                Out.push_back(Key + "=" + Value);
        }
    if (!Found)
        throw std::logic_error("the base file has no key " + Key);
    return Out;
}

class BadInputTest : public AnalyseFixture, public ::testing::WithParamInterface<TBadInput>
{
  protected:
    TTempDir Dir;
    const fs::path Folder = Dir.Path;
    // The name of the length row the property window would refuse, if any.
    std::string FNotPositive;

    void SetUp() override
    {
        AnalyseFixture::SetUp();
        // Running and faster: a load or an apply that went part of the way would show.
        M.SetRunning(true);
        M.SpeedUp();
    }

    // The input's file, made as the row says.
    std::string MakeFile(const TBadInput& C)
    {
        const bool Data = C.Source == S::Data;
        const std::string Name = (Folder / (Data ? "bad.LKX" : "bad.PartData")).string();
        const std::string Key = C.Key;
        if (Key == NoFile)
            return Name;
        if (Key == EmptyFile)
            WriteTextBytes(Name, "");
        else if (Key == BadBytes)
            WriteTextBytes(Name, "header\r\nPP[3].x0=2\xFF\xFE\r\n");
        else if (Key == AFolder)
            fs::create_directory(Name);
        else
        {
            std::vector<std::string> Lines =
                ReadTextLines(Data ? std::string(VARNEL_TEST_DATA) + "/lkx_default.LKX"
                                   : std::string(VARNEL_LIB_DIR) + "/一级杆组_单杆.PartData");
            if (Data)
            {
                Lines = WithValue(WithValue(Lines, "PP[3].x0", "150"), "PP[4].x0", "650");
                // The crank speed and the coupler point, written after the 26 lines of the first format.
                Lines.insert(Lines.end(), {"Omega1=5", "CouplerP=60", "CouplerQ=-20", "CouplerShown=1"});
            }
            WriteTextLines(Name, WithValue(Lines, Key, C.Value));
        }
        return Name;
    }

    void Read(const TBadInput& C, const std::string& FileName, TStringGrid& Grid)
    {
        switch (C.Source)
        {
        case S::Data:
            M.LoadFromFile(FileName);
            break;
        case S::Part:
        {
            // The mechanism reads its part files only while it is built, and a build that stops at a
            // bad file keeps what it read before; the file is read here by a link of its own.
            TclsPole Link;
            Link.LoadFromFile(FileName);
            break;
        }
        case S::Grid:
            if (const int Row = M.NonPositiveLengthRow(Grid))
            {
                // The window names the row in its message; the stored texts refuse it too.
                FNotPositive = Grid.Cells(0, Row);
                EXPECT_FALSE(M.ReadPropertyGrid(Grid));
                break;
            }
            if (M.ReadPropertyGrid(Grid))
                M.ApplyPropertyGrid(Grid);
            break;
        }
    }
};
} // namespace

TEST_P(BadInputTest, GetsOneClearAnswerAndChangesNothing)
{
    const TBadInput& C = GetParam();
    TStringGrid Grid(2, 9);
    M.FillPropertyGrid(Grid);
    std::string FileName;
    if (C.Source == S::Grid)
    {
        // Other rows changed too, so that anything applied would show.
        Grid.SetCells(1, 1, "100");
        Grid.SetCells(1, 6, "10");
        Grid.SetCells(1, PropertyRow(C.Key), C.Value);
    }
    else
        FileName = MakeFile(C);
    const std::vector<double> Before = StateOf(M);
    const auto FilesBefore = FolderContents(Folder);
    Messages.FShown.clear();

    std::string Message;
    TAnswer Answer = A::Message;
    try
    {
        Read(C, FileName, Grid);
        if (Messages.FShown.size() == 1)
            Message = Messages.FShown[0];
        if (!FNotPositive.empty())
        {
            Answer = A::NotPositive;
            Message = FNotPositive;
        }
    }
    catch (const EVarnelError& E)
    {
        Answer = AnswerOf(E);
        Message = E.what();
        EXPECT_TRUE(Messages.FShown.empty()) << Messages.FShown.size() << " messages besides the error";
    }

    EXPECT_EQ(Answer, C.Answer) << Message;
    EXPECT_NE(Message.find(C.MessagePart), std::string::npos)
        << "'" << Message << "', " << Messages.FShown.size() << " messages";
    EXPECT_EQ(StateOf(M), Before);
    EXPECT_EQ(FolderContents(Folder), FilesBefore);
}

INSTANTIATE_TEST_SUITE_P(Core, BadInputTest, ::testing::ValuesIn(BadInputs),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A NUL byte inside a value shows in the message, escaped, with the key and the file; the message is not
// cut short at it.
TEST_F(AnalyseFixture, ControlBytesOfAValueShowEscapedInItsMessage)
{
    TTempDir Dir;
    const std::string FileName = (fs::path(Dir.Path) / "nul.LKX").string();
    std::vector<std::string> Lines = ReadTextLines(std::string(VARNEL_TEST_DATA) + "/lkx_default.LKX");
    Lines = WithValue(Lines, "PP[0].Scale", "1");
    for (std::string& L : Lines)
        if (L == "PP[0].Scale=1")
            L = std::string("PP[0].Scale=250\0x\t", 18);
    WriteTextLines(FileName, Lines);
    try
    {
        M.LoadFromFile(FileName);
        FAIL() << "loaded";
    }
    catch (const EConvertError& E)
    {
        EXPECT_EQ(std::string(E.what()), "'250\\x00x\\x09' is not a valid floating point value (key "
                                         "\"PP[0].Scale\" in file \"" +
                                             FileName + "\")");
    }
}

// Zooming in stops at the largest view scale a data file may hold.
TEST_F(AnalyseFixture, ZoomInStopsAtTheLargestViewScale)
{
    M.FScale = TclsAnalyse::MaxViewScale - 0.1;
    M.ZoomIn();
    EXPECT_EQ(M.FScale, TclsAnalyse::MaxViewScale - 0.1);
}
