// The general error box: errors raised by the program's own routines (numbers, the solver, files, the
// mechanism file, the characteristics) come out as Chinese sentences with their detail and what to do,
// under the caption 错误, and an error that leaves an event handler reaches the box through the
// application object.
#include "ui/app/UnitErrorText.h"
#include "WindowFixture.h"

#include "../TestFiles.h"
#include "kinematics/UnitLinkageAnalyses.h"
#include "kinematics/UnitLinkageCharacteristics.h"
#include "kinematics/UnitclsVarnelCal.h"
#include "platform/UnitErrors.h"
#include "platform/UnitNumbers.h"
#include "platform/UnitTextFile.h"
#include "ui/app/UnitApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace
{
// The box's text for what Raise throws.
std::string BoxTextOf(const std::function<void()>& Raise)
{
    // Only a std::exception is caught and passed to ErrorBoxText; if Raise returns normally, the
    // placeholder text does not match any expected first line, so that case fails.
    try
    {
        Raise();
    }
    catch (const std::exception& E)
    {
        return ErrorBoxText(E);
    }
    return "(nothing raised)";
}

// With no line end, find returns npos and substr keeps the whole text, so a one-line box is its
// own first line.
std::string FirstLine(const std::string& Text)
{
    return Text.substr(0, Text.find('\n'));
}

// The English wordings of the errors' own messages, none of which may reach the user.
void ExpectNoEnglishWording(const std::string& Text)
{
    // A case fails if any of these words appears anywhere in the box text, not just on the first
    // line.
    for (const char* Word : {"Floating", "floating", "valid", "Invalid", "Cannot", "cannot", "error",
                             "Input/output", "file \"", "key \"", "division", "Unknown"})
        EXPECT_EQ(Text.find(Word), std::string::npos) << Word << " in " << Text;
}

// The temporary stream is flushed and closed at the end of the statement, and binary mode keeps
// the "\r\n" line ends exactly as given.
void WriteFile(const std::string& Name, const std::string& Bytes)
{
    std::ofstream(Name, std::ios::binary) << Bytes;
}

// One expected box: FirstLine must match exactly, while Advice only has to appear somewhere after
// the first line end.
struct TBoxCase
{
    const char* Name;
    std::function<void()> Raise;
    std::string FirstLine;
    const char* Advice; // a part of the second line
};

// The solver set to the default linkage 130/260/280/400 at φ1 = 60°, which computes without error;
// each case changes one field to cause its error.
TclsVarnelCal DefaultSolver()
{
    TclsVarnelCal Cal;
    Cal.FL1 = 130;
    Cal.FL2 = 260;
    Cal.FL3 = 280;
    Cal.FL4 = 400;
    Cal.FPhi1 = 60;
    Cal.FOmega1 = 20;
    return Cal;
}
} // namespace

TEST(ErrorBox, SaysEachKindInChineseWithItsDetailAndWhatToDo)
{
    TTempDir Dir;
    TWindowTestMechanism Mechanism;
    TclsAnalyse& M = Mechanism.M;
    // Missing is never written, Empty is written with no bytes, and BadKey gets a header followed
    // by a value that is not a number.
    const std::string Missing = Dir / "none.LKX", Empty = Dir / "empty.LKX", BadKey = Dir / "bad.LKX";
    WriteFile(Empty, "");
    WriteFile(BadKey, "铰链四杆机构数据文件 2024-05-06\r\nPP[0].Scale=abc\r\n");
    const std::string NoFolder = Dir / "no/x.LKX";
    // Names with a line end and bytes that are no UTF-8 show escaped on the one first line.
    const std::string OddMissing = Dir / "a\nb\xFF.LKX", OddBadKey = Dir / "c\r\xC0.LKX";
    // Only the second odd name is written; the first stays missing so that reading it fails to
    // open.
    WriteFile(OddBadKey, "铰链四杆机构数据文件 2024-05-06\r\nPP[0].Scale=abc\r\n");
    // The expected message quotes all 200000 characters, so the box must not shorten a long input.
    const std::string Long(200000, '9');
    const std::string Crowded = Dir / "crowded.LKX", Loop = Dir / "loop.LKX";
    WriteCrowdedFile(VARNEL_TEST_DATA "/lkx_default.LKX", Crowded, 7990);
    // The link's relative target is its own name in the same folder, so resolving it loops.
    std::filesystem::create_symlink("loop.LKX", Loop);
    const std::string CrowdedPart = Dir / "crowded.PartData";
    WriteCrowdedFile(VARNEL_LIB_DIR "/一级杆组_单杆.PartData", CrowdedPart, 8000);

    // Every first line is exact Chinese text, with the file name placed between the Chinese
    // quotation marks.
    const TBoxCase Cases[] = {
        {"two points", [] { StrToFloat("1.2.3"); }, "数值转换错误：“1.2.3”不是有效的数值。", "小数点"},
        {"nothing typed", [] { StrToFloat(""); }, "数值转换错误：没有输入数值。", "请输入一个数"},
        {"not an integer", [] { StrToInt("x"); }, "数值转换错误：“x”不是有效的整数。", "请输入一个数"},
        {"step 0", [] { TclsAnalyse::TableSteps(0, 360, 0); }, "除数为零，无法计算。", "步长"},
        {"rocker of no length",
         []
         {
             // Only L3 is set to 0, so the message names L3.
             TclsVarnelCal Cal = DefaultSolver();
             Cal.FL3 = 0;
             Cal.CalculateNamingTheCause();
         },
         "无效的运算，无法计算：L3 的长度为 0。", "杆长"},
        {"missing file", [&] { ReadTextLines(Missing); },
         "无法打开文件“" + Missing + "”：文件或文件夹不存在。", "文件名"},
        {"empty file", [&] { M.LoadFromFile(Empty); },
         "读写文件“" + Empty + "”时出错：文件是空的，没有文件头。", "检查文件"},
        {"bad key in a file", [&] { M.LoadFromFile(BadKey); },
         "数值转换错误：机构文件“" + BadKey + "”中 PP[0].Scale 的值“abc”不是有效的数值。", "改正该值"},
        {"odd name missing", [&] { ReadTextLines(OddMissing); },
         "无法打开文件“" + Dir / "a\\nb\\xFF.LKX" + "”：文件或文件夹不存在。", "文件名"},
        {"bad key in an oddly named file", [&] { M.LoadFromFile(OddBadKey); },
         "数值转换错误：机构文件“" + Dir / "c\\r\\xC0.LKX" + "”中 PP[0].Scale 的值“abc”不是有效的数值。",
         "改正该值"},
        {"no folder to save in", [&] { WriteTextLines(NoFolder, {"x"}); },
         "无法打开文件“" + NoFolder + "”：无法在它所在的文件夹中建立文件（文件或文件夹不存在）。", "文件夹"},
        {"more keys than a store holds", [&] { M.LoadFromFile(Crowded); },
         "读写文件“" + Crowded + "”时出错：文件中的键超过了程序最多能保存的 8000 个，文件没有被使用。",
         "删去多余的行"},
        {"part file with more keys than a store holds",
         [&]
         {
             // A part file is loaded through TclsPole rather than the mechanism, and its advice
             // points to the Lib folder.
             TclsPole Part;
             Part.LoadFromFile(CrowdedPart);
         },
         "读写文件“" + CrowdedPart + "”时出错：文件中的键超过了程序最多能保存的 8000 个，文件没有被使用。",
         "Lib"},
        {"link in a loop", [&] { WriteTextLines(Loop, {"x"}); },
         "读写文件“" + Loop + "”时出错：符号链接绕成了环（ELOOP），不指向任何文件；没有写入任何内容。",
         "符号链接"},
        {"part file missing", [&] { ReadTextLines(Dir / "Lib/一级杆组_单杆.PartData"); },
         "无法打开文件“" + Dir / "Lib/一级杆组_单杆.PartData" + "”：文件或文件夹不存在。", "Lib"},
        {"length of 0", [] { LinkageCharacteristics(0, 260, 280, 400, 0, 0, 60); },
         "操作未能完成：杆长 L1 必须是正数，而不是 0。", "杆长"},
        {"lengths spanning too far", [] { LinkageCharacteristics(1e-10, 260, 280, 400, 0, 0, 60); },
         "操作未能完成：各杆长度相差过于悬殊：最长杆 400 超过最短杆 1E-10 的 10¹² 倍，无法计算。", "杆长"},
        {"coupler point too far", [] { Analysis::CouplerAt(TLinkage{.CouplerP = 1e307}, 0); },
         "无效的运算，无法计算：连杆点离连杆太远，其位置、速度或加速度超出了数值范围。", "P、Q"},
        {"table too long", [&] { M.MotionTable(0, 1e-6, 1 << 30); },
         "操作未能完成：运动参数表的计算步数 1073741824 超过了上限 50000。", "步长"},
        // A long pasted text is read through in one pass.
        {"long text", [&] { StrToFloat(Long); }, "数值转换错误：“" + Long + "”不是有效的数值。", "小数点"},
        {"our error of no known form", [] { throw EVarnelError("Grid cell (9, 9) is outside"); },
         "操作未能完成。", "重新启动"},
        {"no memory", [] { throw std::bad_alloc(); }, "内存不足，操作未能完成。", "关闭其他程序"},
        {"anything else", [] { throw std::logic_error("vector::_M_range_check"); },
         "程序内部错误，操作未能完成。", "重新启动"},
    };
    for (const TBoxCase& Case : Cases)
    {
        // Failures inside the loop report the case's name.
        SCOPED_TRACE(Case.Name);
        const std::string Text = BoxTextOf(Case.Raise);
        EXPECT_EQ(FirstLine(Text), Case.FirstLine);
        // ASSERT here ends the whole test, and it guarantees the find on the next line is not npos
        // before substr uses it.
        ASSERT_NE(Text.find('\n'), std::string::npos) << Text;
        EXPECT_NE(Text.substr(Text.find('\n')).find(Case.Advice), std::string::npos) << Text;
        ExpectNoEnglishWording(Text);
    }
}

namespace
{
// An object whose event handler ends in an error, as a command of a window may.
class TFailingObject : public QObject
{
  public:
    std::function<void()> FRaise;
    // Only a QEvent::User runs FRaise; every other event goes straight to QObject's own handling.
    bool event(QEvent* Event) override
    {
        if (Event->type() == QEvent::User)
            FRaise();
        // Reached only when FRaise does not throw.
        return QObject::event(Event);
    }
};
} // namespace

TEST(ErrorBox, AnErrorLeavingAHandlerIsShownInTheBoxAndTheProgramGoesOn)
{
    // While Scoped lives, message boxes are recorded in Scripted instead of being shown.
    TScriptedDialogs Scripted;
    TScopedDialogs Scoped(&Scripted);
    TFailingObject Object;
    // One error of the program's own kind, which ErrorBoxText can describe, and an int, which is
    // not a std::exception and gets the unknown-error text.
    const std::function<void()> Raises[] = {[] { throw EZeroDivide(); }, [] { throw 42; }};
    for (const auto& Raise : Raises)
    {
        Object.FRaise = Raise;
        QEvent Event(QEvent::User);
        // The exception stops the handler, so sendEvent reports the event as unhandled; the loop
        // then continues to the second raise.
        EXPECT_FALSE(QCoreApplication::sendEvent(&Object, &Event));
    }
    // One box per error, in the order they were raised, shows that the program kept running after
    // the first.
    ASSERT_EQ(Scripted.FAsked.size(), 2u);
    EXPECT_EQ(Scripted.FAsked[0].Text, ErrorBoxText(EZeroDivide()));
    EXPECT_EQ(Scripted.FAsked[1].Text, UnknownErrorBoxText());
    for (const auto& Asked : Scripted.FAsked)
    {
        // Both kinds use the same caption, error icon and single OK button.
        EXPECT_EQ(Asked.Caption, "错误");
        EXPECT_EQ(Asked.Icon, miError);
        EXPECT_EQ(Asked.Buttons, mbOK);
        ExpectNoEnglishWording(Asked.Text);
    }
}
