// Text files of the program: GB2312 with CR LF on disk, UTF-8 lines in memory, converted through
// glibc iconv. The writer that puts them on disk is in UnitFileWriter.cpp.
#include "platform/UnitTextFile.h"

#include "platform/UnitErrors.h"
#include "platform/UnitFileHandle.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string ErrnoText(int Code)
{
    return std::strerror(Code);
}

std::string HexByte(unsigned char Byte)
{
    char Buffer[8];
    std::snprintf(Buffer, sizeof Buffer, "0x%02X", static_cast<unsigned>(Byte));
    return Buffer;
}

std::string CodePointName(char32_t Code)
{
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "U+%04X", static_cast<unsigned>(Code));
    return Buffer;
}

// Length of the well-formed UTF-8 sequence that starts at Text[Pos], with its code point in Code;
// 0 when the bytes there are not well-formed (overlong forms, surrogates and code points above
// U+10FFFF included), so that "valid UTF-8" means what a UTF-8 editor would have saved.
std::size_t Utf8SequenceAt(const std::string& Text, std::size_t Pos, char32_t& Code)
{
    const std::size_t Left = Text.size() - Pos;
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[Pos + I]); };
    const auto IsTrail = [](unsigned char B) { return (B & 0xC0) == 0x80; };
    const unsigned char B0 = Byte(0);
    if (B0 < 0x80)
    {
        Code = B0;
        return 1;
    }
    if (B0 >= 0xC2 && B0 <= 0xDF)
    {
        if (Left < 2 || !IsTrail(Byte(1)))
            return 0;
        Code = (char32_t(B0 & 0x1F) << 6) | (Byte(1) & 0x3F);
        return 2;
    }
    if (B0 >= 0xE0 && B0 <= 0xEF)
    {
        if (Left < 3 || !IsTrail(Byte(1)) || !IsTrail(Byte(2)))
            return 0;
        if ((B0 == 0xE0 && Byte(1) < 0xA0) || (B0 == 0xED && Byte(1) > 0x9F))
            return 0;
        Code = (char32_t(B0 & 0x0F) << 12) | (char32_t(Byte(1) & 0x3F) << 6) | (Byte(2) & 0x3F);
        return 3;
    }
    if (B0 >= 0xF0 && B0 <= 0xF4)
    {
        if (Left < 4 || !IsTrail(Byte(1)) || !IsTrail(Byte(2)) || !IsTrail(Byte(3)))
            return 0;
        if ((B0 == 0xF0 && Byte(1) < 0x90) || (B0 == 0xF4 && Byte(1) > 0x8F))
            return 0;
        Code = (char32_t(B0 & 0x07) << 18) | (char32_t(Byte(1) & 0x3F) << 12) |
               (char32_t(Byte(2) & 0x3F) << 6) | (Byte(3) & 0x3F);
        return 4;
    }
    return 0;
}

bool IsUtf8(const std::string& Text)
{
    char32_t Code;
    for (std::size_t Pos = 0; Pos < Text.size();)
    {
        const std::size_t Length = Utf8SequenceAt(Text, Pos, Code);
        if (Length == 0)
            return false;
        Pos += Length;
    }
    return true;
}

class TConverter
{
  public:
    TConverter(const std::string& FileName, const char* To, const char* From) : TConverter(To, From)
    {
        if (!IsOpen())
            throw EInOutError(FileName, std::string("no converter from ") + From + " to " + To + ": " +
                                            ErrnoText(errno));
    }
    // A converter that may not exist: see IsOpen.
    TConverter(const char* To, const char* From) : FHandle(iconv_open(To, From)) {}
    ~TConverter()
    {
        if (IsOpen())
            iconv_close(FHandle);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    bool IsOpen() const { return FHandle != reinterpret_cast<iconv_t>(-1); }

    // Converts In and appends the result to Out. On a byte sequence the converter rejects (or that
    // is cut off at the end) returns false with Stop at its first byte.
    bool Convert(const std::string& In, std::string& Out, std::size_t& Stop)
    {
        return Convert(In.data(), In.size(), Out, Stop) == 0;
    }

    // The same on Size bytes at In; the result is 0, or EILSEQ for a rejected sequence and EINVAL for
    // one cut off at the end.
    int Convert(const char* In, std::size_t Size, std::string& Out, std::size_t& Stop)
    {
        iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
        // iconv does not write through its input pointer; its signature merely predates const.
        char* InPtr = const_cast<char*>(In);
        std::size_t InLeft = Size;
        std::size_t Used = Out.size();
        Out.resize(Used + Size * 2 + 16);
        for (;;)
        {
            char* OutPtr = Out.data() + Used;
            std::size_t OutLeft = Out.size() - Used;
            const std::size_t Result = iconv(FHandle, &InPtr, &InLeft, &OutPtr, &OutLeft);
            const int Error = errno;
            Used = OutPtr - Out.data();
            if (Result != static_cast<std::size_t>(-1))
                break;
            if (Error == E2BIG)
            {
                Out.resize(Out.size() * 2);
                continue;
            }
            Out.resize(Used);
            Stop = InPtr - In;
            return Error;
        }
        Out.resize(Used);
        return 0;
    }

  private:
    iconv_t FHandle;
};

std::vector<std::string> SplitLines(const std::string& Text)
{
    std::vector<std::string> Lines;
    ForEachTextLine(Text, [&](std::string_view Line) { Lines.emplace_back(Line); });
    return Lines;
}

// glibc's GB2312 table gives A1A4 and A1AA as U+30FB and U+2015, while GB18030 (our reader) and the
// Windows code page read them as the middle dot U+00B7 and the em dash U+2014. Folding those two
// onto glibc's choice lets text read from a GB2312 file, or typed with the common characters, be
// written back to the same bytes. Also checks that the line is UTF-8 at all.
std::string PrepareForGB2312(const std::string& FileName, const std::string& Line, std::size_t LineNo)
{
    std::string Result;
    Result.reserve(Line.size());
    char32_t Code;
    for (std::size_t Pos = 0; Pos < Line.size();)
    {
        const std::size_t Length = Utf8SequenceAt(Line, Pos, Code);
        if (Length == 0)
            throw EInOutError(FileName, "line " + std::to_string(LineNo) + " is not UTF-8 text: byte " +
                                            HexByte(static_cast<unsigned char>(Line[Pos])) + " at position " +
                                            std::to_string(Pos));
        // A line end inside a line would come back as two lines.
        if (Code == '\r' || Code == '\n')
            throw EInOutError(FileName, "line " + std::to_string(LineNo) + " holds a line end (" +
                                            CodePointName(Code) + ") at position " + std::to_string(Pos) +
                                            ", which would read back as two lines");
        // The converter drops the Unicode tag characters without a word; no encoding of the file holds
        // them, and a character must never vanish from a saved file.
        if (Code >= 0xE0000 && Code <= 0xE007F)
            throw EInOutError(FileName, "the character \"" + Line.substr(Pos, Length) + "\" (" +
                                            CodePointName(Code) + ") in line " + std::to_string(LineNo) +
                                            " cannot be written in GB2312");
        if (Code == 0x00B7)
            Result += "\xE3\x83\xBB";
        else if (Code == 0x2014)
            Result += "\xE2\x80\x95";
        else
            Result.append(Line, Pos, Length);
        Pos += Length;
    }
    return Result;
}

// The whole file, or EInOutError once it has more than MaxBytes.
std::string ReadAllBytes(const std::string& FileName, std::size_t MaxBytes)
{
    TFileHandle File(open(FileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Fd < 0)
        throw EFOpenError(FileName, ErrnoText(errno));
    const auto TooLong = [&]
    {
        return EInOutError(FileName, "the file is longer than " + std::to_string(MaxBytes) +
                                         " bytes, more than any file of the program holds");
    };
    std::string Bytes;
    struct stat Info;
    if (fstat(File.Fd, &Info) == 0 && S_ISREG(Info.st_mode) && Info.st_size > 0)
    {
        if (static_cast<unsigned long long>(Info.st_size) > MaxBytes)
            throw TooLong();
        Bytes.reserve(static_cast<std::size_t>(Info.st_size));
    }
    char Buffer[65536];
    for (;;)
    {
        const ssize_t Count = read(File.Fd, Buffer, sizeof Buffer);
        if (Count == 0)
            break;
        if (Count < 0)
        {
            if (errno == EINTR)
                continue;
            throw EInOutError(FileName, ErrnoText(errno));
        }
        if (Bytes.size() + static_cast<std::size_t>(Count) > MaxBytes)
            throw TooLong();
        Bytes.append(Buffer, static_cast<std::size_t>(Count));
    }
    return Bytes;
}

} // namespace

std::string DecodeText(const std::string& FileName, std::string Bytes)
{
    // The whole file decides: a GB2312 file is almost never valid UTF-8 by accident, while a UTF-8
    // file with Chinese text never passes as GB18030 without turning into other characters.
    if (IsUtf8(Bytes))
    {
        if (Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            Bytes.erase(0, 3);
        return Bytes;
    }
    TConverter Converter(FileName, "UTF-8", "GB18030");
    std::string Text;
    std::size_t Stop = 0;
    if (!Converter.Convert(Bytes, Text, Stop))
        throw EInOutError(FileName, "byte " + HexByte(static_cast<unsigned char>(Bytes[Stop])) +
                                        " at offset " + std::to_string(Stop) +
                                        " is neither UTF-8 nor GB18030 text");
    return Text;
}

std::vector<std::string> DecodeTextLines(const std::string& FileName, const std::string& Bytes)
{
    return SplitLines(DecodeText(FileName, Bytes));
}

namespace
{
const char ReplacementCharacter[] = "\xEF\xBF\xBD"; // U+FFFD
} // namespace

std::string ReplaceInvalidUtf8(const std::string& Bytes)
{
    const bool HasBom = Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::string Text;
    Text.reserve(Bytes.size());
    char32_t Code;
    for (std::size_t Pos = HasBom ? 3 : 0; Pos < Bytes.size();)
    {
        const std::size_t Length = Utf8SequenceAt(Bytes, Pos, Code);
        if (Length == 0)
        {
            Text += ReplacementCharacter;
            ++Pos;
            continue;
        }
        Text.append(Bytes, Pos, Length);
        Pos += Length;
    }
    return Text;
}

std::optional<std::string> DecodeCharsetText(const std::string& Bytes, const std::string& Charset)
{
    // iconv takes an empty name for the locale's set, which is not the text's.
    if (Charset.empty())
        return std::nullopt;
    TConverter Converter("UTF-8", Charset.c_str());
    if (!Converter.IsOpen())
        return std::nullopt;
    std::string Text;
    for (std::size_t Pos = 0; Pos < Bytes.size();)
    {
        std::size_t Stop = 0;
        const int Error = Converter.Convert(Bytes.data() + Pos, Bytes.size() - Pos, Text, Stop);
        if (Error == 0)
            break;
        // A sequence cut off at the end waits for bytes that never come: it shows as nothing.
        if (Error == EINVAL)
            break;
        // A rejected byte is passed over alone, so that the text after it reads as before.
        Text += ReplacementCharacter;
        Pos += Stop + 1;
    }
    return Text;
}

std::string ReadText(const std::string& FileName)
{
    return DecodeText(FileName, ReadAllBytes(FileName, MaxTextFileBytes));
}

std::vector<std::string> ReadTextLines(const std::string& FileName)
{
    return SplitLines(ReadText(FileName));
}

std::string EncodeTextLines(const std::string& FileName, const std::vector<std::string>& Lines)
{
    TConverter Converter(FileName, "GB2312", "UTF-8");
    std::string Bytes;
    for (std::size_t Index = 0; Index < Lines.size(); ++Index)
    {
        const std::size_t LineNo = Index + 1;
        const std::string Line = PrepareForGB2312(FileName, Lines[Index], LineNo);
        std::size_t Stop = 0;
        if (!Converter.Convert(Line, Bytes, Stop))
        {
            char32_t Code = 0;
            const std::size_t Length = Utf8SequenceAt(Line, Stop, Code);
            throw EInOutError(FileName, "the character \"" + Line.substr(Stop, Length) + "\" (" +
                                            CodePointName(Code) + ") in line " + std::to_string(LineNo) +
                                            " cannot be written in GB2312");
        }
        Bytes += "\r\n";
    }
    return Bytes;
}

void WriteTextLines(const std::string& FileName, const std::vector<std::string>& Lines)
{
    WriteTextBytes(FileName, EncodeTextLines(FileName, Lines));
}
