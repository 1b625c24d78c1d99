// Text files of the program: part files and mechanism data files are GB2312 with CR LF line ends on
// disk and UTF-8 lines in memory. Reading also accepts UTF-8 files, as Linux editors save them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads a whole text file as lines. Lines end at CR LF, LF or CR; a last line without a line end
// counts, so an empty file gives no lines and "a\n" gives the one line "a". A file that is valid
// UTF-8 throughout is taken as UTF-8 (a leading byte-order mark is dropped); any other file is
// decoded as GB18030, which contains GB2312.
// Raises EFOpenError when the file cannot be opened, EInOutError when it cannot be read, holds a byte
// that neither encoding accepts (the message names the byte offset) or is longer than MaxTextFileBytes:
// the reading stops there, so that a device that never ends (/dev/zero) or a huge file is refused at once.
std::vector<std::string> ReadTextLines(const std::string& FileName);

// The most a text file of the program may hold: a mechanism data file is under 1 KB and the shipped part
// files a few KB, so 16 MiB is far beyond any real one.
constexpr std::size_t MaxTextFileBytes = 16u << 20;

// The decoding and splitting step of ReadTextLines on bytes already read; FileName is for messages.
std::vector<std::string> DecodeTextLines(const std::string& FileName, const std::string& Bytes);

// The whole file as UTF-8 text, read and decoded as ReadTextLines does but not split: a reader that
// walks the lines with ForEachTextLine holds the file about twice, however many lines it has.
std::string ReadText(const std::string& FileName);

// The decoding step alone: Bytes as UTF-8 text.
std::string DecodeText(const std::string& FileName, std::string Bytes);

// Calls Visit with every line of Text, as a view into it, split as ReadTextLines splits.
template <class TVisit> void ForEachTextLine(std::string_view Text, TVisit&& Visit)
{
    std::size_t Start = 0;
    for (std::size_t Pos = 0; Pos < Text.size(); ++Pos)
    {
        const char C = Text[Pos];
        if (C != '\r' && C != '\n')
            continue;
        Visit(Text.substr(Start, Pos - Start));
        if (C == '\r' && Pos + 1 < Text.size() && Text[Pos + 1] == '\n')
            ++Pos;
        Start = Pos + 1;
    }
    if (Start < Text.size())
        Visit(Text.substr(Start));
}

// Bytes that should be UTF-8, as UTF-8 text for a reader to show: each byte that begins no well-formed
// sequence becomes U+FFFD, and a leading byte-order mark is dropped.
std::string ReplaceInvalidUtf8(const std::string& Bytes);

// Text in the character set Charset, an iconv name ("GB18030", "Big5", "windows-1252"), as UTF-8 for a
// reader to show: text that names its own set, such as a page of the help file. A byte the set does not
// hold becomes U+FFFD, where a text file of the program would be refused; a sequence cut off at the end
// is left out, as a reader waiting for its last bytes shows nothing of it. Nothing when iconv knows no
// set of that name.
std::optional<std::string> DecodeCharsetText(const std::string& Bytes, const std::string& Charset);

// The bytes WriteTextLines puts on disk: every line in GB2312 followed by CR LF. A character
// GB2312 cannot hold, or a line end (CR or LF) inside a line, raises EInOutError naming the character,
// its U+XXXX code and its line;
// FileName is for messages.
std::string EncodeTextLines(const std::string& FileName, const std::vector<std::string>& Lines);

// The program's one file writer. Writes Bytes to a temporary file beside FileName, flushes it to the
// disk and renames it over FileName, so that a failed write leaves the previous file as it was; a
// symbolic link stays a link and the file it names gets the content, while a link that loops is refused
// (ELOOP); an existing file keeps its permissions, a new one gets 0666 less the umask. An existing file
// in a folder where this user may not make a file is written in place instead, with its new size
// reserved first and its old bytes put back on any failure, so that it too is replaced whole or not at
// all; a device or a pipe is written to. Raises EFOpenError when no file can be made (a missing folder,
// say), EInOutError for every other failure, both naming FileName.
void WriteTextBytes(const std::string& FileName, const std::string& Bytes);

// Whether WriteTextBytes flushes the file and its folder to the disk before it returns; on unless turned
// off. Without the flushes a save is still whole or absent after a crash of the program, but not after a
// crash of the machine: only for harnesses that save thousands of throw-away files (the fuzz targets).
void SetSaveFlushes(bool On);

// Writes all of Bytes to the open file Fd, going on after interrupted and partial writes; a failure
// raises EInOutError naming FileName.
void WriteAllBytes(int Fd, const std::string& FileName, const std::string& Bytes);

// EncodeTextLines, then WriteTextBytes: a line that cannot be encoded leaves the file untouched.
void WriteTextLines(const std::string& FileName, const std::vector<std::string>& Lines);
