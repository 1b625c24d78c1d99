// The ToUnicode maps of a PDF file: radicals given as a glyph's text become the ideographs they stand for.
#include "ui/report/UnitPdfText.h"

#include <QFile>

#include <algorithm>
#include <iterator>

namespace
{

int HexDigit(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

// The CJK radicals supplement and the ideographs its radicals stand for, from the Unicode character
// database (EquivalentUnifiedIdeograph.txt); radicals whose ideograph lies beyond U+FFFF are left out, as
// their text would not fit in place. Most of these have no compatibility decomposition: ⻆ is 角, ⻓ 长.
struct TRadical
{
    char16_t Radical, Ideograph;
};
constexpr TRadical Supplement[] = {
    {0x2E81, 0x5382}, {0x2E82, 0x4E5B}, {0x2E83, 0x4E5A}, {0x2E84, 0x4E59}, {0x2E85, 0x4EBB},
    {0x2E86, 0x5182}, {0x2E88, 0x5200}, {0x2E89, 0x5202}, {0x2E8A, 0x535C}, {0x2E8B, 0x353E},
    {0x2E8C, 0x5C0F}, {0x2E8D, 0x5C0F}, {0x2E8E, 0x5140}, {0x2E8F, 0x5C23}, {0x2E90, 0x5C22},
    {0x2E92, 0x5DF3}, {0x2E93, 0x5E7A}, {0x2E94, 0x5F51}, {0x2E95, 0x5F50}, {0x2E96, 0x5FC4},
    {0x2E97, 0x5FC3}, {0x2E98, 0x624C}, {0x2E99, 0x6535}, {0x2E9B, 0x65E1}, {0x2E9C, 0x65E5},
    {0x2E9D, 0x6708}, {0x2E9E, 0x6B7A}, {0x2E9F, 0x6BCD}, {0x2EA0, 0x6C11}, {0x2EA1, 0x6C35},
    {0x2EA2, 0x6C3A}, {0x2EA3, 0x706C}, {0x2EA4, 0x722B}, {0x2EA5, 0x722B}, {0x2EA6, 0x4E2C},
    {0x2EA7, 0x725B}, {0x2EA8, 0x72AD}, {0x2EA9, 0x738B}, {0x2EAB, 0x76EE}, {0x2EAC, 0x793A},
    {0x2EAD, 0x793B}, {0x2EAF, 0x7CF9}, {0x2EB0, 0x7E9F}, {0x2EB1, 0x7F53}, {0x2EB2, 0x7F52},
    {0x2EB3, 0x34C1}, {0x2EB4, 0x5197}, {0x2EB6, 0x7F8A}, {0x2EB9, 0x8002}, {0x2EBA, 0x8080},
    {0x2EBB, 0x807F}, {0x2EBC, 0x8089}, {0x2EBE, 0x8279}, {0x2EBF, 0x8279}, {0x2EC0, 0x8279},
    {0x2EC1, 0x864E}, {0x2EC2, 0x8864}, {0x2EC3, 0x8980}, {0x2EC4, 0x897F}, {0x2EC5, 0x89C1},
    {0x2EC6, 0x89D2}, {0x2EC8, 0x8BA0}, {0x2EC9, 0x8D1D}, {0x2ECB, 0x8F66}, {0x2ECC, 0x8FB6},
    {0x2ECD, 0x8FB6}, {0x2ECE, 0x8FB6}, {0x2ECF, 0x9091}, {0x2ED0, 0x9485}, {0x2ED1, 0x9577},
    {0x2ED2, 0x9578}, {0x2ED3, 0x957F}, {0x2ED4, 0x95E8}, {0x2ED6, 0x961D}, {0x2ED7, 0x96E8},
    {0x2ED8, 0x9752}, {0x2ED9, 0x97E6}, {0x2EDA, 0x9875}, {0x2EDB, 0x98CE}, {0x2EDC, 0x98DE},
    {0x2EDD, 0x98DF}, {0x2EDF, 0x98E0}, {0x2EE0, 0x9963}, {0x2EE2, 0x9A6C}, {0x2EE3, 0x9AA8},
    {0x2EE4, 0x9B3C}, {0x2EE5, 0x9C7C}, {0x2EE6, 0x9E1F}, {0x2EE7, 0x5364}, {0x2EE8, 0x9EA6},
    {0x2EE9, 0x9EC4}, {0x2EEA, 0x9EFE}, {0x2EEB, 0x6589}, {0x2EEC, 0x9F50}, {0x2EED, 0x6B6F},
    {0x2EEE, 0x9F7F}, {0x2EEF, 0x7ADC}, {0x2EF0, 0x9F99}, {0x2EF1, 0x9F9C}, {0x2EF2, 0x4E80},
    {0x2EF3, 0x9F9F},
};

// The ideograph a radical stands for, or 0 for a code that is no radical with one. A Kangxi radical
// (U+2F00 to U+2FDF) decomposes to its ideograph.
char16_t IdeographOf(char16_t Code)
{
    if (Code >= 0x2E80 && Code <= 0x2EFF)
    {
        const auto* Found = std::lower_bound(std::begin(Supplement), std::end(Supplement), Code,
                                             [](const TRadical& R, char16_t C) { return R.Radical < C; });
        return Found != std::end(Supplement) && Found->Radical == Code ? Found->Ideograph : 0;
    }
    if (Code < 0x2F00 || Code > 0x2FDF)
        return 0;
    const QString Decomposed = QString(QChar(Code)).normalized(QString::NormalizationForm_KC);
    if (Decomposed.size() != 1 || Decomposed[0].unicode() == Code)
        return 0;
    return Decomposed[0].unicode();
}

// One hexadecimal string token <…> of a CMap section.
struct TToken
{
    qsizetype Start = 0; // the first digit
    qsizetype Length = 0;
};

class TCMapPatcher
{
  public:
    TCMapPatcher(QByteArray& Pdf, qsizetype From, qsizetype To) : FPdf(Pdf), FPos(From), FEnd(To) {}

    // The text of one glyph: four digits, a radical, rewritten.
    void PatchDestination(const TToken& T)
    {
        if (T.Length != 4)
            return;
        char16_t Code = 0;
        for (qsizetype I = 0; I < 4; ++I)
            Code = static_cast<char16_t>(Code * 16 + HexDigit(FPdf[T.Start + I]));
        const char16_t Ideograph = IdeographOf(Code);
        if (!Ideograph)
            return;
        static const char Digits[] = "0123456789ABCDEF";
        for (int I = 0; I < 4; ++I)
            FPdf[T.Start + I] = Digits[(Ideograph >> (12 - 4 * I)) & 0xF];
        ++FCount;
    }

    // The next token: a hexadecimal string, '[' or ']'; false at the section's end.
    bool Next(char& Kind, TToken& T)
    {
        while (FPos < FEnd)
        {
            const char C = FPdf[FPos];
            if (C == '[' || C == ']')
            {
                Kind = C;
                ++FPos;
                return true;
            }
            if (C == '<')
            {
                qsizetype I = FPos + 1;
                while (I < FEnd && HexDigit(FPdf[I]) >= 0)
                    ++I;
                if (I >= FEnd || FPdf[I] != '>')
                    return false;
                Kind = '<';
                T = {FPos + 1, I - FPos - 1};
                FPos = I + 1;
                return true;
            }
            ++FPos;
        }
        return false;
    }

    // bfchar: pairs of glyph code and text.
    void Chars()
    {
        char Kind;
        TToken Code, Text;
        while (Next(Kind, Code) && Kind == '<' && Next(Kind, Text) && Kind == '<')
            PatchDestination(Text);
    }

    // bfrange: first and last glyph code, then an array of texts, or one text that counts up along the
    // range. Only a range of one glyph may have its single text rewritten.
    void Ranges()
    {
        char Kind;
        TToken First, Last, Text;
        while (Next(Kind, First) && Kind == '<' && Next(Kind, Last) && Kind == '<' && Next(Kind, Text))
        {
            if (Kind == '[')
            {
                while (Next(Kind, Text) && Kind == '<')
                    PatchDestination(Text);
                if (Kind != ']')
                    return;
            }
            else if (Kind == '<' && FPdf.mid(First.Start, First.Length) == FPdf.mid(Last.Start, Last.Length))
                PatchDestination(Text);
        }
    }

    int Count() const { return FCount; }

  private:
    QByteArray& FPdf;
    qsizetype FPos, FEnd;
    int FCount = 0;
};

// Every section Begin … End of the file, each handed to Patch.
template <typename TPatch> int EachSection(QByteArray& Pdf, const char* Begin, const char* End, TPatch Patch)
{
    int Count = 0;
    qsizetype From = 0;
    while ((From = Pdf.indexOf(Begin, From)) >= 0)
    {
        From += qstrlen(Begin);
        const qsizetype To = Pdf.indexOf(End, From);
        if (To < 0)
            break;
        TCMapPatcher Patcher(Pdf, From, To);
        Patch(Patcher);
        Count += Patcher.Count();
        From = To;
    }
    return Count;
}

} // namespace

int MapRadicalsToIdeographs(QByteArray& Pdf)
{
    return EachSection(Pdf, "beginbfchar", "endbfchar", [](TCMapPatcher& P) { P.Chars(); }) +
           EachSection(Pdf, "beginbfrange", "endbfrange", [](TCMapPatcher& P) { P.Ranges(); });
}

bool MapRadicalsToIdeographsInFile(const QString& FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadWrite))
        return false;
    QByteArray Pdf = File.readAll();
    if (MapRadicalsToIdeographs(Pdf) == 0)
        return true;
    // The same length: the bytes go back over themselves.
    return File.seek(0) && File.write(Pdf) == Pdf.size() && File.flush();
}
