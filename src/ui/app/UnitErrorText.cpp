// The general error box's Chinese sentences: one per kind of error, with the detail read from the known
// forms of the errors' English messages (numbers, files, the solver, the mechanism file, the report).
#include "ui/app/UnitErrorText.h"

#include "platform/UnitErrors.h"
#include "platform/UnitFileNames.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

const char* const ErrorCaption = "错误";

namespace
{

// What the user can do about it; a detail of a known form may bring its own advice.
const char* const TypedAdvice = "请输入一个数，例如 12.5；小数点用“.”，不要输入其他字符。";
const char* const FileAdvice = "该机构文件可能已损坏或被改动过：请用文本编辑器改正该值，或打开其他机构文件。";
const char* const PartAdvice =
    "零件文件缺失或已损坏：请重新安装程序，或恢复程序目录下 Lib 文件夹中的零件文件。";
const char* const ZeroAdvice = "请检查输入的数值：杆长和步长都不能为 0。已完成的操作保留。";
const char* const InvalidAdvice = "请检查输入的数值是否为 0 或过大。已完成的操作保留。";
const char* const LengthAdvice = "请把杆长改为大于 0 的数，各杆长度不要相差过于悬殊。";
const char* const OpenAdvice = "请检查文件名和文件夹是否正确，以及是否有权限访问该文件。";
const char* const InOutAdvice =
    "请检查文件是否完好、磁盘空间是否充足以及访问权限；保存时可换一个文件名或文件夹。";
const char* const TableAdvice = "请加大步长或缩小起止角度的范围。";
const char* const ReportAdvice = "请检查打印机，或换一个文件名和文件夹保存。";
const char* const GeneralAdvice = "已完成的操作保留，请检查输入后再试。";
const char* const InternalAdvice = "已完成的操作保留。请保存机构；如果问题重复出现，请重新启动程序。";

// One known form of an English message: the whole message is Pattern with each "{}" standing for a part
// of it; Chinese is the detail with $1, $2... for those parts in order; Advice replaces the kind's own
// where it is set.
struct TForm
{
    const char* Pattern;
    const char* Chinese;
    const char* Advice = nullptr;
};

struct TDetail
{
    std::string Text;
    const char* Advice = nullptr;
    bool Found = false;
};

// The parts of Message that Pattern's "{}" stand for, or false where Message has another form. Each
// part ends where the pattern's next text is first found, the last where the pattern's tail begins: a
// plain scan, so that a message of any length (a long pasted text, a long path) is read in linear time
// and without recursion.
bool MatchForm(const std::string& Message, const std::string& Pattern, std::vector<std::string>& Parts)
{
    std::vector<std::string> Texts;
    for (std::size_t From = 0;;)
    {
        const std::size_t Hole = Pattern.find("{}", From);
        Texts.push_back(Pattern.substr(From, Hole == std::string::npos ? std::string::npos : Hole - From));
        if (Hole == std::string::npos)
            break;
        From = Hole + 2;
    }
    const std::string& Head = Texts.front();
    const std::string& Tail = Texts.back();
    if (Texts.size() == 1)
        return Message == Head;
    if (Message.size() < Head.size() + Tail.size() || Message.compare(0, Head.size(), Head) != 0 ||
        Message.compare(Message.size() - Tail.size(), Tail.size(), Tail) != 0)
        return false;
    const std::size_t End = Message.size() - Tail.size();
    Parts.clear();
    std::size_t At = Head.size();
    for (std::size_t I = 1; I + 1 < Texts.size(); ++I)
    {
        const std::size_t Next = Message.find(Texts[I], At);
        if (Next == std::string::npos || Next + Texts[I].size() > End)
            return false;
        Parts.push_back(Message.substr(At, Next - At));
        At = Next + Texts[I].size();
    }
    Parts.push_back(Message.substr(At, End - At));
    return true;
}

// Chinese with $1 to $9 replaced by the parts.
std::string FillIn(const std::string& Chinese, const std::vector<std::string>& Parts)
{
    std::string Text;
    for (std::size_t I = 0; I < Chinese.size(); ++I)
    {
        const char C = Chinese[I];
        if (C == '$' && I + 1 < Chinese.size() && Chinese[I + 1] >= '1' && Chinese[I + 1] <= '9')
        {
            const auto K = static_cast<std::size_t>(Chinese[++I] - '1');
            if (K < Parts.size())
                Text += Parts[K];
        }
        else
            Text += C;
    }
    return Text;
}

TDetail Translate(const std::string& Message, const std::vector<TForm>& Forms)
{
    std::vector<std::string> Parts;
    for (const TForm& F : Forms)
        if (MatchForm(Message, F.Pattern, Parts))
            return {FillIn(F.Chinese, Parts), F.Advice, true};
    return {};
}

const std::vector<TForm>& ConversionForms()
{
    static const std::vector<TForm> Forms = {
        {"'{}' is not a valid floating point value (key \"{}\" in file \"{}\")",
         "机构文件“$3”中 $2 的值“$1”不是有效的数值", FileAdvice},
        {"'{}' is not a valid integer value (key \"{}\" in file \"{}\")",
         "机构文件“$3”中 $2 的值“$1”不是有效的整数", FileAdvice},
        {"Part file \"{}\" cannot be used: the key \"{}\" holds '{}' is not a valid floating point value",
         "零件文件“$1”中 $2 的值“$3”不是有效的数值", PartAdvice},
        {"Part file \"{}\" cannot be used: the key \"{}\" holds '{}' is not a valid integer value",
         "零件文件“$1”中 $2 的值“$3”不是有效的整数", PartAdvice},
        {"'' is not a valid floating point value", "没有输入数值"},
        {"'' is not a valid integer value", "没有输入数值"},
        {"'{}' is not a valid floating point value", "“$1”不是有效的数值"},
        {"'{}' is not a valid integer value", "“$1”不是有效的整数"},
        {"The scale \"{}\" of file \"{}\" is {}; it must be greater than 0",
         "机构文件“$2”中杆的比例 $1 为 $3，它必须大于 0", FileAdvice},
        {"The coordinates of file \"{}\" put joint {} beyond the range of numbers",
         "机构文件“$1”中的坐标使铰链 $2 超出了数值范围", FileAdvice},
        {"The coupler point's \"{}\" of file \"{}\" is {}; it must be a finite number",
         "机构文件“$2”中连杆点的 $1 为 $3，它必须是有限的数", FileAdvice},
        {"The key \"CouplerShown\" of file \"{}\" is {}; it must be 0 or 1",
         "机构文件“$1”中 CouplerShown 为 $2，它只能是 0 或 1", FileAdvice},
        {"The side \"Group21.Side\" of file \"{}\" is {}; it must be 0 or 1",
         "机构文件“$1”中 C 点方向 Group21.Side 为 $2，它只能是 0 或 1", FileAdvice},
        {"The view scale \"FScale\" of file \"{}\" is {}; it must be greater than 0",
         "机构文件“$1”中的视图比例 FScale 为 $2，它必须大于 0", FileAdvice},
        {"The view scale \"FScale\" of file \"{}\" is {}; it must be at least {}, the smallest {}",
         "机构文件“$1”中的视图比例 FScale 为 $2，它不能小于视图能缩小到的 $3", FileAdvice},
        {"The view scale \"FScale\" of file \"{}\" is {}; it must be at most {}, the largest {}",
         "机构文件“$1”中的视图比例 FScale 为 $2，它不能大于视图能放大到的 $3", FileAdvice},
    };
    return Forms;
}

// The solver's causes, after "Floating point division by zero: " or "Invalid floating point operation: ".
const std::vector<TForm>& CauseForms()
{
    static const std::vector<TForm> Forms = {
        {"the crank angle φ1 is no finite number", "转角 φ1 不是有限的数"},
        {"the frame angle φ4 is no finite number", "机架倾角 φ4 不是有限的数"},
        {"the crank speed ω1 is no finite number", "角速度 ω1 不是有限的数"},
        // "the rocker L3 ...": the link's own name, then its length.
        {"the {} {} is no finite number", "杆长 $2 不是有限的数", LengthAdvice},
        {"the {} {} has no length", "$2 的长度为 0", LengthAdvice},
        {"the crank speed ω1 = {} is so large that {}", "角速度 ω1 = $1 太大，角速度或角加速度超出了数值范围",
         "请把角速度 ω1 改小。"},
        {"the lengths are so large that their squares overflow", "杆长太大，其平方超出了数值范围",
         LengthAdvice},
        {"the coupler point is too far: {}", "连杆点离连杆太远，其位置、速度或加速度超出了数值范围",
         "请把连杆点的 P、Q 改小。"},
    };
    return Forms;
}

// The reasons a file could not be opened, read or written.
const std::vector<TForm>& FileReasonForms()
{
    static const std::vector<TForm> Forms = {
        {"the file is empty: it has no header line", "文件是空的，没有文件头"},
        {"line {} is not UTF-8 text: byte {} at position {}",
         "第 $1 行第 $3 个字节 $2 不是有效的 UTF-8 文本"},
        {"line {} holds a line end ({}) at position {}, {}", "第 $1 行中含有换行符（$2）"},
        {"the character \"{}\" ({}) in line {} cannot be written in GB2312",
         "第 $3 行的字符“$1”（$2）无法用 GB2312 编码保存", "请删去该字符后再保存。"},
        {"the file is longer than {} bytes, {}", "文件超过 $1 字节，不是本程序的文件"},
        {"byte {} at offset {} is neither UTF-8 nor GB18030 text",
         "第 $2 个字节 $1 既不是 UTF-8 也不是 GB18030 文本，它不是文本文件"},
        {"short write: {} of {} bytes written", "只写入了 $2 字节中的 $1 字节"},
        {"the value of \"{}\" is {}, which the file cannot hold; nothing was written",
         "$1 的值 $2 无法写入文件，文件没有被改写", "请先改正该值，再保存。"},
        {"the file holds more keys than the {} a data store can hold; nothing of it was used",
         "文件中的键超过了程序最多能保存的 $1 个，文件没有被使用",
         "该文件不是本程序保存的文件，或被改动过：请删去多余的行，或换一个文件。"},
        {"{} (ELOOP): the symbolic link leads round in a loop and names no file; nothing was written",
         "符号链接绕成了环（ELOOP），不指向任何文件；没有写入任何内容",
         "请改正该符号链接，或换一个文件名保存。"},
        {"the file's present content cannot be read, so it could not be kept should the write fail; nothing "
         "was written",
         "无法读出文件现有的内容，写入失败时将无法保留它，因此文件没有被改写"},
        {"{}; the file's old content could not be put back", "写入失败，文件原来的内容未能恢复"},
        {"no converter from {} to {}: {}", "系统缺少从 $1 到 $2 的编码转换",
         "请安装系统的编码转换支持（glibc 的 gconv 模块）。"},
    };
    return Forms;
}

const std::vector<TForm>& GeneralForms()
{
    static const std::vector<TForm> Forms = {
        {"Part file \"{}\" cannot be used: {}", "零件文件“$1”无法使用", PartAdvice},
        {"A table of {} steps is beyond the {} it may have", "运动参数表的计算步数 $1 超过了上限 $2",
         TableAdvice},
        {"The crank angle grows beyond the range of numbers", "曲柄转角超出了数值范围"},
        {"The crank angle {} is too large to be turned into radians", "曲柄转角 $1 太大，无法换算为弧度"},
        {"The length {} of the linkage must be a positive number, not {}", "杆长 $1 必须是正数，而不是 $2",
         LengthAdvice},
        {"The frame angle of the linkage must be a finite number", "机架倾角 φ4 必须是有限的数"},
        {"The side of joint C must be 0 or 1, not {}", "C 点方向只能是 0 或 1，而不是 $1"},
        {"The lengths of the linkage are too large to be added up", "杆长太大，无法相加", LengthAdvice},
        {"The longest length of the linkage, {}, is more than 1E12 times its shortest, {}",
         "各杆长度相差过于悬殊：最长杆 $1 超过最短杆 $2 的 10¹² 倍，无法计算", LengthAdvice},
        {"The report cannot be drawn: the printer or the file does not open",
         "无法生成实验报告：打印机或文件无法打开", ReportAdvice},
        {"The report's page {} cannot be started", "无法开始实验报告的第 $1 页", ReportAdvice},
    };
    return Forms;
}

// The system's own text for the commonest errno values, compared as the system writes them in any
// language, in Chinese.
std::string ErrnoReason(const std::string& Reason)
{
    static const struct
    {
        int Code;
        const char* Chinese;
    } Codes[] = {
        {ENOENT, "文件或文件夹不存在"},
        {EACCES, "没有访问权限"},
        {EPERM, "不允许这样操作"},
        {EISDIR, "这是一个文件夹，不是文件"},
        {ENOTDIR, "路径中有一项不是文件夹"},
        {ENOSPC, "磁盘空间不足"},
        {EDQUOT, "磁盘配额已用完"},
        {EROFS, "文件系统是只读的"},
        {ENAMETOOLONG, "文件名太长"},
        {EMFILE, "打开的文件太多"},
        {ENFILE, "系统打开的文件太多"},
        {EIO, "磁盘读写出错"},
        {EFBIG, "文件太大"},
        {EBUSY, "文件正被占用"},
        {ETXTBSY, "文件正被占用"},
        {ELOOP, "路径中的符号链接太多"},
    };
    for (const auto& C : Codes)
        if (Reason == std::strerror(C.Code))
            return C.Chinese;
    return {};
}

// A file's reason in Chinese, or nothing for a reason of no known form.
TDetail FileReason(const std::string& Reason)
{
    if (const std::string Errno = ErrnoReason(Reason); !Errno.empty())
        return {Errno, nullptr, true};
    const std::string Create = "cannot create a file in its folder: ";
    if (Reason.rfind(Create, 0) == 0)
    {
        const std::string Why = ErrnoReason(Reason.substr(Create.size()));
        return {"无法在它所在的文件夹中建立文件" + (Why.empty() ? "" : "（" + Why + "）"), nullptr, true};
    }
    return Translate(Reason, FileReasonForms());
}

// The part of Message after Prefix, or nothing where it does not start so.
std::string After(const std::string& Message, const std::string& Prefix)
{
    return Message.rfind(Prefix, 0) == 0 ? Message.substr(Prefix.size()) : std::string();
}

// The part files the program reads from its Lib folder, which the user does not choose.
bool IsPartFile(const std::string& FileName)
{
    const std::string Extension = ".PartData";
    return FileName.size() >= Extension.size() &&
           FileName.compare(FileName.size() - Extension.size(), Extension.size(), Extension) == 0;
}

// The first line shows a file name or a typed text that holds a line end or bytes that are no UTF-8
// escaped, so that it stays one readable line above the advice.
std::string Compose(const std::string& Headline, const TDetail& Detail, const char* Advice)
{
    std::string Text = Headline;
    if (Detail.Found && !Detail.Text.empty())
        Text += "：" + Detail.Text;
    return DisplayFileName(Text) + "。\n" + (Detail.Advice ? Detail.Advice : Advice);
}

} // namespace

std::string ErrorBoxText(const std::exception& E)
{
    const std::string Message = E.what();
    if (dynamic_cast<const EConvertError*>(&E))
    {
        const TDetail Detail = Translate(Message, ConversionForms());
        return Compose("数值转换错误", Detail, TypedAdvice);
    }
    if (dynamic_cast<const EZeroDivide*>(&E))
        return Compose("除数为零，无法计算",
                       Translate(After(Message, "Floating point division by zero: "), CauseForms()),
                       ZeroAdvice);
    if (dynamic_cast<const EInvalidOp*>(&E))
        return Compose("无效的运算，无法计算",
                       Translate(After(Message, "Invalid floating point operation: "), CauseForms()),
                       InvalidAdvice);
    if (const auto* Open = dynamic_cast<const EFOpenError*>(&E))
        return Compose("无法打开文件“" + Open->FFileName + "”", FileReason(Open->FReason),
                       IsPartFile(Open->FFileName) ? PartAdvice : OpenAdvice);
    if (const auto* InOut = dynamic_cast<const EInOutError*>(&E))
    {
        TDetail Detail = FileReason(InOut->FReason);
        // The user mends no part file by hand: its advice stands whatever the reason.
        if (IsPartFile(InOut->FFileName))
            Detail.Advice = nullptr;
        return Compose("读写文件“" + InOut->FFileName + "”时出错", Detail,
                       IsPartFile(InOut->FFileName) ? PartAdvice : InOutAdvice);
    }
    if (dynamic_cast<const EVarnelError*>(&E))
    {
        const TDetail Detail = Translate(Message, GeneralForms());
        return Compose("操作未能完成", Detail, Detail.Found ? GeneralAdvice : InternalAdvice);
    }
    if (dynamic_cast<const std::bad_alloc*>(&E))
        return Compose("内存不足，操作未能完成", {}, "请关闭其他程序，或缩小运动参数表的范围后再试。");
    return UnknownErrorBoxText();
}

std::string UnknownErrorBoxText()
{
    return Compose("程序内部错误，操作未能完成", {}, InternalAdvice);
}
