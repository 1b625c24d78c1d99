// Text files: line ends, the UTF-8 or GB18030 decision when reading, GB2312 with CR LF when writing,
// and the errors that name the file, the offending byte or the character.
#include "platform/UnitTextFile.h"

#include "platform/UnitErrors.h"

#include "../TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using TLines = std::vector<std::string>;

const std::string DataDir = VARNEL_TEST_DATA;
const TLines FixtureLines = {"工艺卡片数据文件V1.00", "Name=曲柄", "Style=单杆"};

void PutBytes(const std::string& FileName, const std::string& Bytes)
{
    std::ofstream Out(FileName, std::ios::binary);
    Out << Bytes;
}

// A fresh folder per test, removed afterwards.
class TextFileTest : public testing::Test
{
  protected:
    std::string PathOf(const std::string& Name) const { return FDir / Name; }

    TTempDir FDir;
};

struct TSplitCase
{
    const char* Name;
    std::string Bytes;
    TLines Lines;
};

TEST(TextFileDecode, SplitsAtEveryKindOfLineEnd)
{
    const TSplitCase Cases[] = {
        {"empty", "", {}},
        {"no final line end", "a", {"a"}},
        {"one LF line", "a\n", {"a"}},
        {"lone line end", "\n", {""}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"empty line between CR LF", "a\r\n\r\nb", {"a", "", "b"}},
        {"CR CR is two ends", "a\r\rb", {"a", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"UTF-8 byte-order mark dropped", "\xEF\xBB\xBFName=a\r\nb", {"Name=a", "b"}},
        {"GB2312 text split at CR", "\xC7\xFA\r\xB1\xFA\r\n", {"曲", "柄"}},
    };
    for (const TSplitCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(DecodeTextLines("x.txt", Case.Bytes), Case.Lines);
    }
}

TEST(TextFileRead, GB2312AndUtf8FilesGiveTheSameText)
{
    for (const char* Name : {"text_gb2312.txt", "text_utf8.txt"})
    {
        SCOPED_TRACE(Name);
        EXPECT_EQ(ReadTextLines(DataDir + "/" + Name), FixtureLines);
    }
}

TEST(TextFileRead, UndecodableByteNamesFileAndOffset)
{
    const std::string FileName = DataDir + "/text_invalid_byte.txt";
    try
    {
        ReadTextLines(FileName);
        FAIL() << "no error";
    }
    catch (const EInOutError& E)
    {
        EXPECT_EQ(E.FFileName, FileName);
        EXPECT_NE(std::string(E.what()).find(FileName), std::string::npos) << E.what();
        EXPECT_NE(std::string(E.what()).find("0xFF at offset 28 "), std::string::npos) << E.what();
    }
}

TEST(TextFileDecode, OffsetIsThatOfTheFirstUndecodableByte)
{
    const struct
    {
        std::string Bytes;
        const char* Where;
    } Cases[] = {
        {"ab\xFF", "0xFF at offset 2 "},
        {"\x80", "0x80 at offset 0 "},
        {"\xC7\xFA\x81\x20", "0x81 at offset 2 "},
        {"ok\xC7", "0xC7 at offset 2 "}, // a two-byte character cut off by the end of the file
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Where);
        try
        {
            DecodeTextLines("x.txt", Case.Bytes);
            ADD_FAILURE() << "no error";
        }
        catch (const EInOutError& E)
        {
            EXPECT_NE(std::string(E.what()).find(Case.Where), std::string::npos) << E.what();
        }
    }
}

// Text that names its own charset, such as a help page, is shown whatever it holds: a bad byte is one
// U+FFFD and the text after it reads on.
TEST(TextFileDecode, ForeignTextShowsBadBytesAsReplacementCharacters)
{
    const std::string Bad = "\xEF\xBF\xBD";
    const struct
    {
        const char* Name;
        std::string Bytes;
        const char* Charset;
        std::string Text;
    } Cases[] = {
        {"GB18030", "\xC7\xFA\xB1\xFA", "GB18030", "曲柄"},
        {"bad byte between characters", "\xC7\xFA\xFF\xB1\xFA", "GB18030", "曲" + Bad + "柄"},
        {"bad lead before ASCII", "a\x81 z", "GB18030", "a" + Bad + " z"},
        {"character cut off at the end", "\xC7\xFA\xB1", "GB18030", "曲"},
        {"byte a single-byte set lacks", "\x81\xE9", "windows-1252", Bad + "é"},
        {"empty", "", "Big5", ""},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const std::optional<std::string> Text = DecodeCharsetText(Case.Bytes, Case.Charset);
        ASSERT_TRUE(Text);
        EXPECT_EQ(*Text, Case.Text);
    }
    EXPECT_FALSE(DecodeCharsetText("a", "no-such-charset"));
    EXPECT_FALSE(DecodeCharsetText("a", "")); // not the locale's charset
}

TEST(TextFileDecode, InvalidUtf8ShowsOneReplacementCharacterPerByte)
{
    const std::string Bad = "\xEF\xBF\xBD";
    const struct
    {
        const char* Name;
        std::string Bytes;
        std::string Text;
    } Cases[] = {
        {"valid text", "a\xE4\xB8\xAD\xF0\x9D\x84\x9E", "a\xE4\xB8\xAD\xF0\x9D\x84\x9E"},
        {"byte-order mark dropped", "\xEF\xBB\xBF!", "!"},
        {"stray continuation byte", "a\x80!", "a" + Bad + "!"},
        {"overlong form", "\xC0\xAF", Bad + Bad},
        {"surrogate", "\xED\xA0\x80", Bad + Bad + Bad},
        {"cut off before ASCII", "\xE4\xB8!", Bad + Bad + "!"},
        {"cut off at the end", "\xE4\xB8", Bad + Bad},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ReplaceInvalidUtf8(Case.Bytes), Case.Text) << Case.Name;
}

TEST_F(TextFileTest, MissingFileRaisesOpenErrorWithReason)
{
    const std::string FileName = PathOf("absent.txt");
    try
    {
        ReadTextLines(FileName);
        FAIL() << "no error";
    }
    catch (const EFOpenError& E)
    {
        EXPECT_EQ(E.FFileName, FileName);
        EXPECT_NE(std::string(E.what()).find(std::strerror(ENOENT)), std::string::npos) << E.what();
    }
}

// A file longer than any file of the program is refused before it is read whole, and so is a device that
// never ends.
TEST_F(TextFileTest, ReadingStopsBeyondTheLargestTextFile)
{
    const std::string Big = PathOf("big.txt");
    {
        std::ofstream Out(Big, std::ios::binary);
        Out << "header\n";
        Out.seekp(static_cast<std::streamoff>(MaxTextFileBytes));
        Out << "x";
    }
    for (const std::string& FileName : {Big, std::string("/dev/zero")})
    {
        try
        {
            ReadTextLines(FileName);
            ADD_FAILURE() << FileName << " was read";
        }
        catch (const EInOutError& E)
        {
            EXPECT_NE(std::string(E.what()).find("more than any file of the program holds"),
                      std::string::npos)
                << E.what();
        }
    }
}

// A legal name of up to 255 bytes can be saved under: the temporary file's name is cut to fit.
TEST_F(TextFileTest, LongestLegalNameIsSaved)
{
    for (const std::size_t Length : {std::size_t(247), std::size_t(248), std::size_t(255)})
    {
        std::string Name(Length - 4, 'a');
        // A character of three bytes where the cut would fall.
        Name.replace(Length - 12, 3, "中");
        const std::string FileName = PathOf(Name + ".LKX");
        WriteTextLines(FileName, {"a", "b"});
        EXPECT_EQ(ReadTextLines(FileName), (TLines{"a", "b"})) << Length;
    }
}

TEST_F(TextFileTest, WrittenLinesReadBack)
{
    const TLines Cases[] = {
        {},
        {""},
        FixtureLines,
        {"PP[3].x0=", "", "Scale = 2", "a=b=c", "·—"},
    };
    for (const TLines& Lines : Cases)
    {
        const std::string FileName = PathOf("round.txt");
        WriteTextLines(FileName, Lines);
        EXPECT_EQ(ReadTextLines(FileName), Lines);
    }
}

TEST_F(TextFileTest, WritesGB2312WithCrLfAfterEveryLine)
{
    const std::string FileName = PathOf("out.txt");
    WriteTextLines(FileName, FixtureLines);
    EXPECT_EQ(ReadBytes(FileName), ReadBytes(DataDir + "/text_gb2312.txt"));
}

// glibc's GB2312 table and GB18030 disagree on A1A4 and A1AA; text read from a GB2312 file must
// still write back to its own bytes.
TEST(TextFileEncode, MiddleDotAndDashWriteBackToTheirBytes)
{
    const std::string Bytes = "\xA1\xA4\xA1\xAA";
    const TLines Read = DecodeTextLines("x.txt", Bytes);
    EXPECT_EQ(Read, TLines{"·—"});
    EXPECT_EQ(EncodeTextLines("x.txt", Read), Bytes + "\r\n");
    EXPECT_EQ(EncodeTextLines("x.txt", {"・―"}), Bytes + "\r\n");
}

TEST_F(TextFileTest, UnencodableCharacterIsNamedAndNothingIsWritten)
{
    const struct
    {
        const char* Character;
        const char* Code;
    } Cases[] = {{"€", "U+20AC"},
                 {"😀", "U+1F600"},
                 {"車", "U+8ECA"},
                 // Tag characters, which the converter would drop without a word.
                 {"\U000E000F", "U+E000F"},
                 {"\U000E0041", "U+E0041"}};
    const std::string Absent = PathOf("absent.txt");
    const std::string Existing = PathOf("existing.txt");
    const std::string Before = "old contents\r\n";
    PutBytes(Existing, Before);
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Code);
        const TLines Lines = {"Name=ok", std::string("Value=a") + Case.Character + "b"};
        for (const std::string& FileName : {Absent, Existing})
        {
            try
            {
                WriteTextLines(FileName, Lines);
                ADD_FAILURE() << "no error";
            }
            catch (const EInOutError& E)
            {
                const std::string Message = E.what();
                EXPECT_EQ(E.FFileName, FileName);
                EXPECT_NE(
                    Message.find(std::string("\"") + Case.Character + "\" (" + Case.Code + ") in line 2"),
                    std::string::npos)
                    << Message;
            }
        }
        EXPECT_FALSE(std::filesystem::exists(Absent));
        EXPECT_EQ(ReadBytes(Existing), Before);
    }
}

TEST(TextFileEncode, LineThatIsNotUtf8IsRefused)
{
    EXPECT_THROW(EncodeTextLines("x.txt", {"ok", "a\xFF"}), EInOutError);
}

TEST_F(TextFileTest, FileThatCannotBeCreatedRaisesOpenError)
{
    const std::string FileName = PathOf("no-such-folder/out.txt");
    try
    {
        WriteTextLines(FileName, FixtureLines);
        FAIL() << "no error";
    }
    catch (const EFOpenError& E)
    {
        EXPECT_EQ(E.FFileName, FileName);
        EXPECT_NE(std::string(E.what()).find(std::strerror(ENOENT)), std::string::npos) << E.what();
    }
}

TEST(TextFileWrite, FailedWriteRaisesInOutError)
{
    // The full device accepts the open and refuses every write.
    const std::string FileName = "/dev/full";
    if (!std::filesystem::exists(FileName))
        GTEST_SKIP() << "no full device";
    try
    {
        WriteTextLines(FileName, FixtureLines);
        FAIL() << "no error";
    }
    catch (const EInOutError& E)
    {
        EXPECT_EQ(E.FFileName, FileName);
        EXPECT_NE(std::string(E.what()).find(std::strerror(ENOSPC)), std::string::npos) << E.what();
    }
}
namespace fs = std::filesystem;

// A save through links: the file a chain of links names gets the content and every link stays; a link
// that leads round in a loop is refused by name and nothing is made or changed.
TEST_F(TextFileTest, SaveFollowsLinksAndRefusesALoop)
{
    const struct
    {
        const char* Name;
        // Each link and what it names; a name that starts with "/" stands for that file in the folder, named
        // by its full path.
        std::vector<std::pair<std::string, std::string>> Links;
        std::string Save;
        std::string Written; // the file that gets the content; empty where the save is refused
    } Cases[] = {
        {"chain of two", {{"a", "b"}, {"b", "/real"}}, "a", "real"},
        {"relative link", {{"a", "real"}}, "a", "real"},
        {"link to a file not yet there", {{"a", "new"}}, "a", "new"},
        {"loop of one", {{"a", "a"}}, "a", ""},
        {"loop of two", {{"a", "b"}, {"b", "a"}}, "a", ""},
        {"looping folder", {{"d", "d"}}, "d/x", ""},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TTempDir Dir;
        PutBytes(Dir / "real", "old");
        for (const auto& [Link, Names] : Case.Links)
            fs::create_symlink(Names[0] == '/' ? Dir / Names.substr(1) : Names, Dir / Link);
        const std::vector<std::string> Before = Dir.Names();
        const std::string FileName = Dir / Case.Save;
        try
        {
            WriteTextBytes(FileName, "new\r\n");
            EXPECT_FALSE(Case.Written.empty()) << "saved";
        }
        catch (const EInOutError& E)
        {
            EXPECT_TRUE(Case.Written.empty()) << E.what();
            EXPECT_EQ(E.FFileName, FileName);
            EXPECT_NE(std::string(E.what()).find("ELOOP"), std::string::npos) << E.what();
        }
        for (const auto& [Link, Names] : Case.Links)
            EXPECT_TRUE(fs::is_symlink(Dir / Link)) << Link;
        if (Case.Written.empty())
        {
            EXPECT_EQ(Dir.Names(), Before);
            EXPECT_EQ(ReadBytes(Dir / "real"), "old");
        }
        else
            EXPECT_EQ(ReadBytes(Dir / Case.Written), "new\r\n");
    }
}

// Runs Scenario in a child process as a user whom permissions stop: the test's own user, or for root
// the account "nobody", with Folder and everything in it handed to it. The child's result, or -1 with
// the reason in Why where it cannot be run.
int RunWithoutRoot(const fs::path& Folder, const std::function<int()>& Scenario, std::string& Why)
{
    const bool Root = geteuid() == 0;
    const passwd* Nobody = Root ? getpwnam("nobody") : nullptr;
    if (Root && !Nobody)
    {
        Why = "there is no account \"nobody\" to give root up for";
        return -1;
    }
    if (Root)
    {
        bool Handed = lchown(Folder.c_str(), Nobody->pw_uid, Nobody->pw_gid) == 0;
        for (const auto& Entry : fs::recursive_directory_iterator(Folder))
            Handed = Handed && lchown(Entry.path().c_str(), Nobody->pw_uid, Nobody->pw_gid) == 0;
        if (!Handed)
        {
            Why = "the test's files cannot be handed to \"nobody\"";
            return -1;
        }
    }
    const pid_t Child = fork();
    if (Child < 0)
    {
        Why = "no child process can be started";
        return -1;
    }
    if (Child == 0)
    {
        if (Root && (setgroups(0, nullptr) != 0 || setgid(Nobody->pw_gid) != 0 ||
                     setuid(Nobody->pw_uid) != 0 || geteuid() == 0 || access(Folder.c_str(), X_OK) != 0))
            _exit(100);
        int Code = 101;
        try
        {
            Code = Scenario();
        }
        catch (...)
        {
        }
        _exit(Code);
    }
    int Status = 0;
    if (waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status))
        return 102;
    if (WEXITSTATUS(Status) == 100)
    {
        Why = "root cannot be given up for \"nobody\" here";
        return -1;
    }
    return WEXITSTATUS(Status);
}

// In a folder where no file can be made, an existing file is written in place; on a disk that fills
// up (a file size limit stands in for it, as it stops root too) the old file stays byte for byte.
TEST_F(TextFileTest, InPlaceSaveOnAFullDiskKeepsTheOldFile)
{
    const struct
    {
        const char* Name;
        std::size_t OldSize, NewSize;
        rlim_t Limit;
        unsigned Mode;
        std::string Says; // a part of the message
    } Cases[] = {
        {"new larger than the room", 1200, 4096, 2048, 0600, std::strerror(EFBIG)},
        {"room for the old but not the new", 3000, 5000, 4096, 0600, std::strerror(EFBIG)},
        {"empty old file", 0, 100, 16, 0600, std::strerror(EFBIG)},
        // Old bytes that cannot be read could not be put back: nothing is written.
        {"file that may be written but not read", 1200, 100, RLIM_INFINITY, 0200, "cannot be read"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        TTempDir Dir;
        const fs::path Locked = Dir.Path / "locked";
        fs::create_directory(Locked);
        const std::string File = (Locked / "report.pdf").string();
        std::string Old(Case.OldSize, '\0');
        for (std::size_t I = 0; I < Old.size(); ++I)
            Old[I] = static_cast<char>('A' + I % 23);
        PutBytes(File, Old);
        fs::permissions(File, fs::perms(Case.Mode));
        const std::string New(Case.NewSize, 'n');

        // 0: refused and nothing changed; 1: saved; 2: the old file changed; 3: other files appeared.
        const auto Scenario = [&]
        {
            fs::permissions(Locked, fs::perms::owner_read | fs::perms::owner_exec);
            rlimit Small{};
            std::signal(SIGXFSZ, SIG_IGN);
            if (getrlimit(RLIMIT_FSIZE, &Small) != 0)
                return 104;
            Small.rlim_cur = std::min(Case.Limit, Small.rlim_max);
            if (setrlimit(RLIMIT_FSIZE, &Small) != 0)
                return 104;
            int Code = 1;
            try
            {
                WriteTextBytes(File, New);
            }
            catch (const EInOutError& E)
            {
                Code = std::string(E.what()).find(Case.Says) != std::string::npos ? 0 : 105;
            }
            fs::permissions(File, fs::perms(0600));
            if (ReadBytes(File) != Old)
                return 2;
            if (std::distance(fs::directory_iterator(Locked), fs::directory_iterator()) != 1)
                return 3;
            return Code;
        };
        std::string Why;
        const int Result = RunWithoutRoot(Dir.Path, Scenario, Why);
        fs::permissions(Locked, fs::perms::owner_all);
        if (Result < 0)
            GTEST_SKIP() << "permissions do not stop root, and " << Why;
        EXPECT_EQ(Result, 0) << "1: saved; 2: the old file changed; 3: other files appeared; 105: another "
                                "reason";
        EXPECT_TRUE(ReadBytes(File) == Old) << "the old file changed";
    }
}
} // namespace
