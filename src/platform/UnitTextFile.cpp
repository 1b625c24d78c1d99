// Text files of the program: GB2312 with CR LF on disk, UTF-8 lines in memory, converted through
// glibc iconv; and the one writer, which replaces a file whole or not at all.
#include "platform/UnitTextFile.h"

#include "platform/UnitErrors.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Whether a save waits for the disk; only a harness that saves thousands of throw-away files turns it off.
std::atomic<bool> SaveFlushes{true};

std::string ErrnoText(int Code)
{
    return std::strerror(Code);
}

// Why a save through a symbolic link that leads round in a loop is refused.
const std::string LoopText = std::string(std::strerror(ELOOP)) +
                             " (ELOOP): the symbolic link leads round in a loop and names no file; nothing "
                             "was written";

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

// Closes a descriptor on every path; the write path closes explicitly to see the error.
struct TFileHandle
{
    int Fd;
    explicit TFileHandle(int AFd) : Fd(AFd) {}
    ~TFileHandle()
    {
        if (Fd >= 0)
            close(Fd);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
};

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

// Closes the descriptor and removes the temporary file unless the save went through.
struct TTempFile
{
    std::string Name;
    TFileHandle File{-1};
    bool Keep = false;
    ~TTempFile()
    {
        if (!Keep && !Name.empty())
            unlink(Name.c_str());
    }
};

// The file a save replaces: a symbolic link stays a link and the file it names gets the new content,
// also where that file is not there yet. A link that leads round in a loop names no file: it is
// refused, never replaced by a file of its own.
std::string SaveTarget(const std::string& FileName)
{
    std::string Path = FileName;
    for (int Hop = 0;; ++Hop)
    {
        struct stat Info;
        if (lstat(Path.c_str(), &Info) != 0)
        {
            if (errno == ELOOP)
                throw EInOutError(FileName, LoopText);
            return Path;
        }
        if (!S_ISLNK(Info.st_mode))
            return Path;
        // Linux follows at most 40 links in one path.
        if (Hop == 40)
            throw EInOutError(FileName, LoopText);
        std::string Next(PATH_MAX, '\0');
        const ssize_t Length = readlink(Path.c_str(), Next.data(), Next.size());
        if (Length < 0 || static_cast<std::size_t>(Length) >= Next.size())
            return Path;
        Next.resize(static_cast<std::size_t>(Length));
        // A relative link names a file beside the link.
        const std::size_t Slash = Path.rfind('/');
        if (Next.empty() || Next[0] != '/')
            Next = (Slash == std::string::npos ? std::string() : Path.substr(0, Slash + 1)) + Next;
        Path = Next;
    }
}

// The permissions of a newly created file: 0666 less the process's umask. umask can only be read by
// setting it, so it is set back at once; the program runs on one thread.
mode_t NewFileMode()
{
    const mode_t Mask = umask(0);
    umask(Mask);
    return 0666 & ~Mask;
}

// Whether a save whose temporary file could not be made (error TempError) may write over the existing
// file instead: only where the folder refuses new files to this user. A full or read-only disk is no
// reason, as writing in place would fail there as well, after the old content is gone.
bool MayWriteInPlace(int TempError, bool TargetExists)
{
    return TargetExists && (TempError == EACCES || TempError == EPERM);
}

// Writes Bytes to a device or a pipe, which holds no content to keep and cannot be replaced by a file.
void WriteToDevice(const std::string& FileName, const std::string& Target, const std::string& Bytes)
{
    TFileHandle File(open(Target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (File.Fd < 0)
        throw EInOutError(FileName, ErrnoText(errno));
    WriteAllBytes(File.Fd, FileName, Bytes);
    // A device or a pipe cannot be flushed to a disk; that is no failure of the write.
    if (SaveFlushes && fsync(File.Fd) != 0 && errno != EINVAL && errno != EROFS)
        throw EInOutError(FileName, ErrnoText(errno));
    const int Fd = File.Fd;
    File.Fd = -1;
    if (close(Fd) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
}

// Writes all of Bytes at Offset of the open file Fd; the error code of the first failure, or 0.
int PutBytesAt(int Fd, const std::string& Bytes, off_t Offset)
{
    std::size_t Done = 0;
    while (Done < Bytes.size())
    {
        const ssize_t Count = pwrite(Fd, Bytes.data() + Done, Bytes.size() - Done, Offset + off_t(Done));
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0)
            return Count < 0 ? errno : EIO;
        Done += static_cast<std::size_t>(Count);
    }
    return 0;
}

// The Size bytes of the open file Fd, or false when they cannot be read whole.
bool GetBytes(int Fd, std::size_t Size, std::string& Bytes)
{
    Bytes.assign(Size, '\0');
    std::size_t Done = 0;
    while (Done < Size)
    {
        const ssize_t Count = pread(Fd, Bytes.data() + Done, Size - Done, off_t(Done));
        if (Count < 0 && errno == EINTR)
            continue;
        if (Count <= 0)
            return false;
        Done += static_cast<std::size_t>(Count);
    }
    return true;
}

// Replaces the content of the existing regular file Target by Bytes where no file can be made beside it.
// Nothing may be lost on the way: the old bytes are read first, the new size is reserved on the disk
// before anything is written, and on any failure after that the old bytes are put back and the file cut
// to its old size, so that a full disk or a failing write leaves the old file byte for byte.
void WriteInPlace(const std::string& FileName, const std::string& Target, const std::string& Bytes)
{
    // Without O_CREAT: a file removed since it was checked is not made anew in a folder the user may
    // not write into.
    const std::string Unkept = "the file's present content cannot be read, so it could not be kept should "
                               "the write fail; nothing was written";
    TFileHandle File(open(Target.c_str(), O_RDWR | O_CLOEXEC));
    if (File.Fd < 0)
    {
        // A file this user may write but not read.
        if (errno == EACCES && access(Target.c_str(), W_OK) == 0)
            throw EInOutError(FileName, Unkept);
        throw EInOutError(FileName, ErrnoText(errno));
    }
    struct stat Info;
    if (fstat(File.Fd, &Info) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    const off_t OldSize = Info.st_size;
    std::string Old;
    if (!GetBytes(File.Fd, static_cast<std::size_t>(OldSize), Old))
        throw EInOutError(FileName, Unkept);

    // Cuts the file back to its old size where it has another; 0 or the error code.
    const auto CutToOldSize = [&]() -> int
    {
        struct stat Now;
        if (fstat(File.Fd, &Now) == 0 && Now.st_size == OldSize)
            return 0;
        return ftruncate(File.Fd, OldSize) == 0 ? 0 : errno;
    };
    const off_t NewSize = static_cast<off_t>(Bytes.size());
    if (NewSize > OldSize)
    {
        // glibc reserves by writing a zero into every block beyond the end where the file system has no
        // reservation of its own, which leaves the old bytes alone as well.
        const int Error = posix_fallocate(File.Fd, 0, NewSize);
        if (Error != 0)
        {
            CutToOldSize();
            throw EInOutError(FileName, ErrnoText(Error));
        }
    }

    // From here the old bytes are at stake: every failure puts them back before it is reported.
    const auto Restore = [&](int Error)
    {
        if (PutBytesAt(File.Fd, Old, 0) != 0 || CutToOldSize() != 0 || fsync(File.Fd) != 0)
            throw EInOutError(FileName, ErrnoText(Error) + "; the file's old content could not be put back");
        throw EInOutError(FileName, ErrnoText(Error));
    };
    if (const int Error = PutBytesAt(File.Fd, Bytes, 0); Error != 0)
        Restore(Error);
    if (NewSize < OldSize && ftruncate(File.Fd, NewSize) != 0)
        Restore(errno);
    if (SaveFlushes && fsync(File.Fd) != 0)
        Restore(errno);
    const int Fd = File.Fd;
    File.Fd = -1;
    // Some file systems report a failed write only when the file is closed; the descriptor is gone
    // then, and the content it left is what the disk holds.
    if (close(Fd) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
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

void WriteAllBytes(int Fd, const std::string& FileName, const std::string& Bytes)
{
    std::size_t Done = 0;
    while (Done < Bytes.size())
    {
        const ssize_t Count = write(Fd, Bytes.data() + Done, Bytes.size() - Done);
        if (Count < 0)
        {
            if (errno == EINTR)
                continue;
            throw EInOutError(FileName, ErrnoText(errno));
        }
        if (Count == 0)
            throw EInOutError(FileName, "short write: " + std::to_string(Done) + " of " +
                                            std::to_string(Bytes.size()) + " bytes written");
        Done += static_cast<std::size_t>(Count);
    }
}

// The file's name as the temporary name's stem, cut where "." + stem + ".XXXXXX" would be longer than a
// name the folder takes (a legal name of 248 bytes or more would otherwise make the save fail); the cut
// falls between characters.
std::string TempStem(const std::string& Folder, const std::string& Base)
{
    const long Limit = pathconf(Folder.c_str(), _PC_NAME_MAX);
    const std::size_t NameMax = Limit > 0 ? static_cast<std::size_t>(Limit) : 255;
    const std::size_t Room = NameMax > 8 ? NameMax - 8 : 0;
    if (Base.size() <= Room)
        return Base;
    std::size_t Cut = Room;
    // UTF-8 continuation bytes are 10xxxxxx.
    while (Cut > 0 && (static_cast<unsigned char>(Base[Cut]) & 0xC0) == 0x80)
        --Cut;
    return Base.substr(0, Cut);
}

void SetSaveFlushes(bool On)
{
    SaveFlushes = On;
}

void WriteTextBytes(const std::string& FileName, const std::string& Bytes)
{
    const std::string Target = SaveTarget(FileName);
    const std::size_t Slash = Target.rfind('/');
    const std::string Folder = Slash == std::string::npos ? std::string(".") : Target.substr(0, Slash + 1);
    const std::string Base = Slash == std::string::npos ? Target : Target.substr(Slash + 1);

    mode_t Mode = NewFileMode();
    bool ExistingFile = false;
    struct stat Existing;
    if (stat(Target.c_str(), &Existing) == 0)
    {
        // Renaming would replace a file that writing in place could not change; refuse it as that would.
        if (access(Target.c_str(), W_OK) != 0)
            throw EInOutError(FileName, ErrnoText(errno));
        // A device or a pipe is written to, never replaced by a file.
        if (!S_ISREG(Existing.st_mode))
        {
            WriteToDevice(FileName, Target, Bytes);
            return;
        }
        Mode = Existing.st_mode & 07777;
        ExistingFile = true;
    }

    TTempFile Temp;
    std::string Template =
        (Slash == std::string::npos ? std::string() : Folder) + "." + TempStem(Folder, Base) + ".XXXXXX";
    Temp.File.Fd = mkostemp(Template.data(), O_CLOEXEC);
    if (Temp.File.Fd < 0)
    {
        const int TempError = errno;
        if (MayWriteInPlace(TempError, ExistingFile))
        {
            WriteInPlace(FileName, Target, Bytes);
            return;
        }
        throw EFOpenError(FileName, "cannot create a file in its folder: " + ErrnoText(TempError));
    }
    Temp.Name = Template;

    if (fchmod(Temp.File.Fd, Mode) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    WriteAllBytes(Temp.File.Fd, FileName, Bytes);
    if (SaveFlushes && fsync(Temp.File.Fd) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    const int Fd = Temp.File.Fd;
    Temp.File.Fd = -1;
    // Some file systems report a failed write only when the file is closed.
    if (close(Fd) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    if (rename(Temp.Name.c_str(), Target.c_str()) != 0)
        throw EInOutError(FileName, ErrnoText(errno));
    Temp.Keep = true;

    // The rename itself reaches the disk with the folder; the file is saved either way.
    if (!SaveFlushes)
        return;
    TFileHandle FolderFile(open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (FolderFile.Fd >= 0)
        fsync(FolderFile.Fd);
}

void WriteTextLines(const std::string& FileName, const std::vector<std::string>& Lines)
{
    WriteTextBytes(FileName, EncodeTextLines(FileName, Lines));
}
