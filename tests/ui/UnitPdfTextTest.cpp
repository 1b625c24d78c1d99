// The radicals in a PDF file's ToUnicode maps become the ideographs they stand for, at the same length,
// and nothing else in the file changes.
#include "ui/report/UnitPdfText.h"

#include <gtest/gtest.h>

namespace
{
struct TMapCase
{
    const char* Name;
    const char* Before;
    const char* After;
    int Count;
};
} // namespace

TEST(PdfText, RadicalsInToUnicodeMapsBecomeIdeographs)
{
    // ⾯ U+2FAF stands for 面 U+9762, ⼀ U+2F00 for 一 U+4E00, ⻆ U+2EC6 (no decomposition) for 角 U+89D2;
    // ⺇ U+2E87 stands for an ideograph beyond U+FFFF and ⺀ U+2E80 for none.
    const TMapCase Cases[] = {
        {"array of a range", "2 beginbfrange\n<0001> <0003> [<5E73> <2FAF> <94F0>]\nendbfrange",
         "2 beginbfrange\n<0001> <0003> [<5E73> <9762> <94F0>]\nendbfrange", 1},
        {"single characters", "3 beginbfchar\n<0004> <2f00>\n<0005> <0041>\n<0006> <2EC6>\nendbfchar",
         "3 beginbfchar\n<0004> <4E00>\n<0005> <0041>\n<0006> <89D2>\nendbfchar", 2},
        {"a range of one glyph", "1 beginbfrange\n<0007> <0007> <2FAF>\nendbfrange",
         "1 beginbfrange\n<0007> <0007> <9762>\nendbfrange", 1},
        // A text that counts up along several glyphs is left: rewriting its start would move them all.
        {"a range of several glyphs", "1 beginbfrange\n<0007> <0009> <2F00>\nendbfrange",
         "1 beginbfrange\n<0007> <0009> <2F00>\nendbfrange", 0},
        {"glyph codes are no text", "1 beginbfchar\n<2FAF> <0041>\nendbfchar",
         "1 beginbfchar\n<2FAF> <0041>\nendbfchar", 0},
        {"no ideograph in place", "2 beginbfchar\n<0001> <2E87>\n<0002> <2E80>\nendbfchar",
         "2 beginbfchar\n<0001> <2E87>\n<0002> <2E80>\nendbfchar", 0},
        {"outside a map", "stream <2FAF> endstream", "stream <2FAF> endstream", 0},
    };
    for (const TMapCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        QByteArray Pdf(Case.Before);
        EXPECT_EQ(MapRadicalsToIdeographs(Pdf), Case.Count);
        EXPECT_EQ(Pdf, QByteArray(Case.After));
    }
}
