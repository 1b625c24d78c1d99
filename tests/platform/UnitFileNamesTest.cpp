// File names shown readably on one line, and the same file recognised through any path.
#include "platform/UnitFileNames.h"

#include "../TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

TEST(DisplayFileName, ValidNamesStayAndEveryOtherByteIsEscaped)
{
    const struct
    {
        std::string In, Out;
    } Cases[] = {
        {"机构 1.LKX", "机构 1.LKX"},
        {"a\\b 'c\".LKX", "a\\b 'c\".LKX"},
        {"a\nb\r\t.LKX", "a\\nb\\r\\t.LKX"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[31m\x7f", "\\x1B[31m\\x7F"},
        // A GB2312 name, a lone continuation byte, a truncated sequence at the end.
        {"\xBB\xFA\xB9\xB9.LKX", "\\xBB\\xFA\\xB9\\xB9.LKX"},
        {"a\x80z", "a\\x80z"},
        {"a\xE6\x9C", "a\\xE6\\x9C"},
        // Overlong forms, surrogates and code points beyond U+10FFFF are no UTF-8.
        {"\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80", "\\xC0\\xAF\\xED\\xA0\\x80\\xF4\\x90\\x80\\x80"},
        // A C1 control and the line separator would break or garble the line as well.
        {"a\xC2\x85z\xE2\x80\xA8", "a\\xC2\\x85z\\xE2\\x80\\xA8"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DisplayFileName(C.In), C.Out) << C.Out;
}

TEST(FileNamePart, KeepsTheNamesOwnBytes)
{
    EXPECT_EQ(FileNamePart("dir/sub/a\xFF\n.LKX"), "a\xFF\n.LKX");
    EXPECT_EQ(FileNamePart("a.LKX"), "a.LKX");
    EXPECT_EQ(FileNamePart("dir/"), "");
}

TEST(SameFile, TheSameFileThroughAnyPath)
{
    TTempDir Dir;
    const std::string A = Dir / "a.LKX", B = Dir / "b.LKX";
    std::ofstream(A) << "a";
    std::ofstream(B) << "a";
    std::filesystem::create_hard_link(A, Dir / "hard.LKX");
    std::filesystem::create_symlink(A, Dir / "soft.pdf");
    std::filesystem::create_directory(Dir / "sub");
    for (const std::string& Same : {A, Dir / "hard.LKX", Dir / "soft.pdf", Dir / "sub/../a.LKX"})
        EXPECT_TRUE(SameFile(A, Same)) << Same;
    for (const std::string& Other : {B, Dir / "none.pdf", Dir / "sub"})
        EXPECT_FALSE(SameFile(A, Other)) << Other;
    std::filesystem::create_symlink(Dir / "none", Dir / "dangling.pdf");
    EXPECT_FALSE(SameFile(A, Dir / "dangling.pdf"));
}
