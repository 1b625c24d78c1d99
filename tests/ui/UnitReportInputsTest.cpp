// The report of linkages at any scale and of files with any name: a PDF that reads back whole, numbers
// that keep their digits, names shown readably, and `varnel --report` refusing to overwrite its input.
#include "WindowFixture.h"
#include "ui/report/UnitReport.h"
#include "ui/report/UnitReportDrawing.h"

#include "../TestFiles.h"
#include "platform/UnitNumbers.h"
#include "ui/app/UnitQtText.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace
{
struct TRun
{
    int Exit = -1;
    std::string Out, Err;
};

// Runs Program with Args given as bytes (a file name need not be UTF-8), standard output to Out or to a
// file of the folder, standard error to a file of the folder.
TRun RunBytes(const TTempDir& Dir, const std::string& Program, const std::vector<std::string>& Args,
              const std::string& Out = {})
{
    const std::string OutFile = Out.empty() ? Dir / "run.out" : Out, ErrFile = Dir / "run.err";
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 1, OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&Actions, 2, ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> All = {Program};
    All.insert(All.end(), Args.begin(), Args.end());
    std::vector<char*> Argv;
    for (std::string& A : All)
        Argv.push_back(A.data());
    Argv.push_back(nullptr);
    TRun R;
    pid_t Pid = 0;
    int Status = 0;
    if (posix_spawnp(&Pid, Program.c_str(), &Actions, nullptr, Argv.data(), environ) == 0 &&
        waitpid(Pid, &Status, 0) == Pid && WIFEXITED(Status))
        R.Exit = WEXITSTATUS(Status);
    posix_spawn_file_actions_destroy(&Actions);
    if (Out.empty())
        R.Out = ReadBytes(OutFile);
    R.Err = ReadBytes(ErrFile);
    std::filesystem::remove(ErrFile);
    if (Out.empty())
        std::filesystem::remove(OutFile);
    return R;
}

void WriteBytes(const std::string& File, const std::string& Bytes)
{
    std::ofstream(File, std::ios::binary) << Bytes;
}

// The default mechanism's file with every length times Scale, and the coupler point's p where given.
std::string ScaledMechanism(double Scale, double CouplerP = 0)
{
    std::string Text = ReadBytes(VARNEL_TEST_DATA "/lkx_default.LKX");
    Text = Text.substr(0, Text.find('\n') + 1);
    const std::pair<const char*, double> Keys[] = {{"PP[3].x0", 200},
                                                   {"PP[3].y0", 300},
                                                   {"PP[4].x0", 600},
                                                   {"PP[4].y0", 300},
                                                   {"PP[0].x0", 200},
                                                   {"PP[0].y0", 300},
                                                   {"PP[0].Scale", 1.3},
                                                   {"PP[1].x0", 482.944712171743},
                                                   {"PP[1].y0", 554.358132544339},
                                                   {"PP[1].Scale", 2.6},
                                                   {"PP[2].x0", 482.944712171743},
                                                   {"PP[2].y0", 554.358132544339},
                                                   {"PP[2].Scale", 2.8}};
    for (const auto& [Key, Value] : Keys)
        Text += std::string(Key) + "=" + FloatToStr(Value * Scale) + "\r\n";
    Text += "PP[0].Angle=60\r\nQ4=0\r\nGroup21.Side=0\r\nFScale=1\r\n";
    if (CouplerP != 0)
        Text += "CouplerShown=1\r\nCouplerP=" + FloatToStr(CouplerP) + "\r\nCouplerQ=80\r\n";
    return Text;
}
} // namespace

// Lengths of any size give a PDF that poppler reads and renders without a word, every page's text after
// the picture included, with the lengths' leading digits.
TEST(ReportAtAnyScale, ThePdfReadsBackWholeAndTheLengthsKeepTheirDigits)
{
    TWindowTestMechanism Mechanism;
    TTempDir Dir;
    const struct
    {
        double Scale, CouplerP;
        const char* L1;
    } Cases[] = {
        {1e-20, 0, "1.300E-18"},      {1e-100, 0, "1.300E-98"}, {1e-3, 0, "0.130"},
        {1e20, 0, "1.300E22"},        {1e100, 0, "1.300E102"},  {1, 1e300, "130.000"},
        {1e-60, 1e-300, "1.300E-58"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.L1);
        const std::string Mech = Dir / "m.LKX", Pdf = Dir / "m.pdf";
        WriteBytes(Mech, ScaledMechanism(C.Scale, C.CouplerP));
        Mechanism.M.LoadFromFile(Mech);
        WriteReportPdf(MakeReportData(Mechanism.M, "m.LKX", "2024年5月6日"), Pdf);
        const TRun Text = RunBytes(Dir, "pdftotext", {"-enc", "UTF-8", Pdf, "-"});
        EXPECT_EQ(Text.Err, "");
        EXPECT_NE(Text.Out.find(C.L1), std::string::npos);
        if (C.CouplerP != 0)
        {
            EXPECT_NE(Text.Out.find(S(Report::ReportNumber("0.000", C.CouplerP, true))), std::string::npos);
        }
        // The caption under the picture and the last page are there.
        EXPECT_NE(Text.Out.find("长度比例尺"), std::string::npos);
        EXPECT_NE(Text.Out.find("五、运动参数表"), std::string::npos);
        const TRun Render = RunBytes(Dir, "pdftoppm", {"-r", "20", "-png", Pdf, Dir / "page"});
        EXPECT_EQ(Render.Exit, 0);
        EXPECT_EQ(Render.Err, "");
    }
}

// A number that cannot wrap is set smaller until it fits its cell.
TEST(ReportAtAnyScale, ATextTooWideForItsCellIsSetSmaller)
{
    const QFont Body = Report::Font(Report::TableSize);
    const QString Wide = Report::ReportNumber("0.000", -1.2345678e-300, true);
    const int Flags = Qt::AlignRight | Qt::TextWordWrap;
    const double Width = QFontMetricsF(Body).horizontalAdvance(Wide) * 0.8;
    const QFont Fitting = Report::FittingFont(Body, Width, Flags, Wide);
    EXPECT_LT(Fitting.pixelSize(), Body.pixelSize());
    EXPECT_LE(QFontMetricsF(Fitting).boundingRect(QRectF(0, 0, Width, 1e5), Flags, Wide).width(), Width);
    EXPECT_EQ(Report::FittingFont(Body, Width * 2, Flags, Wide).pixelSize(), Body.pixelSize());
}

// A name of any bytes reads back escaped and on one line in the report, and in the command's error.
TEST(ReportCommandInputs, ANameOfAnyBytesIsShownEscapedOnOneLine)
{
    TTempDir Dir;
    const std::string Name = "a\nb\xFF.LKX", Shown = "a\\nb\\xFF.LKX";
    std::filesystem::copy_file(VARNEL_TEST_DATA "/lkx_default.LKX", Dir / Name);
    const TRun Good = RunBytes(Dir, VARNEL_PROGRAM, {"--report", Dir / Name, Dir / "r.pdf"});
    EXPECT_EQ(Good.Exit, 0) << Good.Err;
    const TRun Text = RunBytes(Dir, "pdftotext", {"-enc", "UTF-8", Dir / "r.pdf", "-"});
    EXPECT_NE(Text.Out.find("文件：" + Shown), std::string::npos) << Text.Out.substr(0, 300);

    const TRun Missing = RunBytes(Dir, VARNEL_PROGRAM, {"--report", Dir / ("x\r\x01" + Name), Dir / "x.pdf"});
    EXPECT_EQ(Missing.Exit, 2);
    EXPECT_NE(Missing.Err.find("x\\r\\x01" + Shown), std::string::npos) << Missing.Err;
    EXPECT_EQ(std::count(Missing.Err.begin(), Missing.Err.end(), '\n'), 1) << Missing.Err;
}

// The mechanism file is never replaced by its report, whatever path names it as the output.
TEST(ReportCommandInputs, AnOutputThatIsTheMechanismFileIsRefused)
{
    TTempDir Dir;
    const std::string Mech = Dir / "a.LKX";
    std::filesystem::copy_file(VARNEL_TEST_DATA "/lkx_default.LKX", Mech);
    const std::string Before = ReadBytes(Mech);
    std::filesystem::create_hard_link(Mech, Dir / "hard.pdf");
    std::filesystem::create_symlink("a.LKX", Dir / "soft.pdf");
    std::filesystem::create_directory(Dir / "sub");
    for (const std::string& Out : {Mech, Dir / "hard.pdf", Dir / "soft.pdf", Dir / "sub/../a.LKX"})
    {
        const TRun R = RunBytes(Dir, VARNEL_PROGRAM, {"--report", Mech, Out});
        EXPECT_EQ(R.Exit, 2) << Out;
        EXPECT_NE(R.Err.find("is the mechanism file itself"), std::string::npos) << R.Err;
        EXPECT_EQ(ReadBytes(Mech), Before) << Out;
    }
    // Through the link the other way round too.
    const TRun Back = RunBytes(Dir, VARNEL_PROGRAM, {"--report", Dir / "soft.pdf", Mech});
    EXPECT_EQ(Back.Exit, 2);
    EXPECT_EQ(ReadBytes(Mech), Before);
}

// Standard output that cannot be written is said on standard error.
TEST(ReportCommandInputs, HelpToAFullDeviceSaysSoAndFails)
{
    TTempDir Dir;
    const TRun R = RunBytes(Dir, VARNEL_PROGRAM, {"--help"}, "/dev/full");
    EXPECT_EQ(R.Exit, 2);
    EXPECT_EQ(R.Err.rfind("varnel: cannot write the output: ", 0), 0u) << R.Err;
    EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 1) << R.Err;
}
