// File names shown readably, and the test of two names for the same file.
#include "platform/UnitFileNames.h"

#include <sys/stat.h>

namespace
{

const char* const HexDigits = "0123456789ABCDEF";

void AppendByte(std::string& Out, unsigned char Byte)
{
    Out += "\\x";
    Out += HexDigits[Byte >> 4];
    Out += HexDigits[Byte & 15];
}

// The length of the valid UTF-8 sequence at Text[At] (shortest form, no surrogates, at most U+10FFFF),
// or 0 where the bytes there are not one; Code receives the character.
std::size_t Utf8Sequence(const std::string& Text, std::size_t At, char32_t& Code)
{
    const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(At);
    std::size_t Length = 0;
    char32_t Least = 0;
    if (Lead < 0x80)
    {
        Code = Lead;
        return 1;
    }
    if (Lead >= 0xC2 && Lead <= 0xDF)
        Length = 2, Code = Lead & 0x1F, Least = 0x80;
    else if (Lead >= 0xE0 && Lead <= 0xEF)
        Length = 3, Code = Lead & 0x0F, Least = 0x800;
    else if (Lead >= 0xF0 && Lead <= 0xF4)
        Length = 4, Code = Lead & 0x07, Least = 0x10000;
    else
        return 0;
    if (At + Length > Text.size())
        return 0;
    for (std::size_t I = 1; I < Length; ++I)
    {
        if ((Byte(At + I) & 0xC0) != 0x80)
            return 0;
        Code = (Code << 6) | (Byte(At + I) & 0x3F);
    }
    if (Code < Least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
        return 0;
    return Length;
}

} // namespace

std::string DisplayFileName(const std::string& Name)
{
    std::string Out;
    Out.reserve(Name.size());
    for (std::size_t At = 0; At < Name.size();)
    {
        char32_t Code = 0;
        const std::size_t Length = Utf8Sequence(Name, At, Code);
        if (Length == 0)
        {
            AppendByte(Out, static_cast<unsigned char>(Name[At++]));
            continue;
        }
        if (Code == '\n')
            Out += "\\n";
        else if (Code == '\r')
            Out += "\\r";
        else if (Code == '\t')
            Out += "\\t";
        else if (Code < 0x20 || Code == 0x7F)
            AppendByte(Out, static_cast<unsigned char>(Code));
        // C1 controls and the two Unicode line breaks would break or garble the line as well.
        else if ((Code >= 0x80 && Code <= 0x9F) || Code == 0x2028 || Code == 0x2029)
            for (std::size_t I = 0; I < Length; ++I)
                AppendByte(Out, static_cast<unsigned char>(Name[At + I]));
        else
            Out.append(Name, At, Length);
        At += Length;
    }
    return Out;
}

std::string FileNamePart(const std::string& Path)
{
    return Path.substr(Path.rfind('/') + 1);
}

bool SameFile(const std::string& A, const std::string& B)
{
    struct stat SA, SB;
    if (stat(A.c_str(), &SA) != 0 || stat(B.c_str(), &SB) != 0)
        return false;
    return SA.st_dev == SB.st_dev && SA.st_ino == SB.st_ino;
}
