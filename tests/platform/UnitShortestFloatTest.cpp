// The shortest round-trip text of a double: the forms it takes, and the same text as the standard
// library's to_chars over a seeded sample of every kind of double.
#include "platform/UnitShortestFloat.h"
#include "platform/UnitErrors.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>

namespace
{

std::string Shortest(double Value)
{
    char Text[ShortestFloatMaxChars];
    return std::string(Text, ShortestFloatToChars(Text, Value));
}

std::string Standard(double Value)
{
    char Text[64];
    return std::string(Text, std::to_chars(Text, Text + sizeof Text, Value).ptr);
}

double FromBits(std::uint64_t Bits)
{
    return std::bit_cast<double>(Bits);
}

std::uint64_t PowerOfTen(int N)
{
    std::uint64_t P = 1;
    while (N-- > 0)
        P *= 10;
    return P;
}

} // namespace

TEST(ShortestFloat, Forms)
{
    struct Case
    {
        double In;
        const char* Out;
    } Cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.3, "0.3"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-189.65656034661453, "-189.65656034661453"},
        {1.5e6, "1500000"}, // as long as "1.5e+06": fixed wins the tie
        {1e6, "1e+06"},
        {10000, "10000"},
        {1e5, "1e+05"},
        {1e-3, "0.001"},
        {1e-4, "1e-04"},
        {1.5e-4, "0.00015"},
        {1.25e-5, "1.25e-05"},
        {1e16, "1e+16"},
        {9007199254740992.0, "9007199254740992"},
        {123456789012345680000.0, "123456789012345683968"}, // a whole number shows its exact digits
        {1180591620717411303424.0, "1180591620717411303424"},
        {1e21, "1e+21"},
        {1e23, "1e+23"},
        {5e-324, "5e-324"},
        {1e-323, "1e-323"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {-1.7976931348623157e308, "-1.7976931348623157e+308"},
        {1e100, "1e+100"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(Shortest(C.In), C.Out);
}

TEST(ShortestFloat, NotFiniteRaises)
{
    char Text[ShortestFloatMaxChars];
    for (double V : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(ShortestFloatToChars(Text, V), EInvalidOp);
}

// Each kind of double where the digits or the notation are decided differently, a seeded sample of it,
// with both signs: the text must be byte for byte the standard library's, and never longer than promised.
TEST(ShortestFloat, SameTextAsStandardLibrary)
{
    std::mt19937_64 Random(20240611);
    const auto Mantissa = [&] { return Random() & ((std::uint64_t{1} << 52) - 1); };
    const auto Exponent = [&] { return Random() % 2047; }; // every finite exponent, subnormals included
    const auto Uniform = [&](double Low, double High)
    { return std::uniform_real_distribution<double>(Low, High)(Random); };

    struct Kind
    {
        const char* Name;
        int Count;
        std::function<double(int)> Make;
    } Kinds[] = {
        {"any bit pattern", 300000, [&](int) { return FromBits(Exponent() << 52 | Mantissa()); }},
        // Every exponent with many significands, in turn.
        {"each exponent", 2047 * 150,
         [&](int I) { return FromBits(static_cast<std::uint64_t>(I % 2047) << 52 | Mantissa()); }},
        // The powers of two, whose interval is narrower below, and their neighbours.
        {"powers of two", 2047 * 5,
         [&](int I)
         {
             const std::uint64_t Steps[] = {0, 1, 2, (std::uint64_t{1} << 52) - 1,
                                            (std::uint64_t{1} << 52) - 2};
             return FromBits(static_cast<std::uint64_t>(I / 5) << 52 | Steps[I % 5]);
         }},
        {"smallest subnormals", 100000, [&](int I) { return FromBits(static_cast<std::uint64_t>(I) + 1); }},
        // Short decimals and their neighbours: the shortest digits are a multiple of ten of the scale.
        {"short decimals", 200000,
         [&](int I)
         {
             const int Digits = 1 + I % 17;
             char Text[64];
             std::snprintf(Text, sizeof Text, "%llue%d",
                           static_cast<unsigned long long>(Random() % PowerOfTen(Digits)),
                           static_cast<int>(Random() % static_cast<std::uint64_t>(648 - Digits)) - 340);
             const double V = std::strtod(Text, nullptr);
             return std::nextafter(V, I % 3 == 0 ? 0.0 : I % 3 == 1 ? V : HUGE_VAL);
         }},
        {"powers of ten", 632 * 7,
         [&](int I)
         {
             double V = std::pow(10.0, I / 7 - 323);
             for (int Step = 0; Step < I % 7 - 3; ++Step)
                 V = std::nextafter(V, HUGE_VAL);
             for (int Step = 0; Step < 3 - I % 7; ++Step)
                 V = std::nextafter(V, 0.0);
             return V;
         }},
        {"whole numbers", 100000, [&](int I) { return static_cast<double>(Random() >> (I % 64)); }},
        // Where fixed notation gives way to scientific, below and above.
        {"near 1e-5", 100000, [&](int) { return std::pow(10.0, Uniform(-7.5, -2.5)); }},
        {"near 1e16 and 1e21", 200000, [&](int) { return std::pow(10.0, Uniform(3.5, 23.5)); }},
    };

    for (const Kind& K : Kinds)
    {
        int Failures = 0;
        for (int I = 0; I < K.Count && Failures < 10; ++I)
        {
            const double Made = K.Make(I);
            for (double V : {Made, -Made})
            {
                const std::string Ours = Shortest(V), Theirs = Standard(V);
                if (Ours != Theirs || Ours.size() > static_cast<std::size_t>(ShortestFloatMaxChars))
                {
                    ++Failures;
                    ADD_FAILURE() << K.Name << ": bits " << std::hex << std::bit_cast<std::uint64_t>(V)
                                  << " printed as " << Ours << ", the standard library prints " << Theirs;
                }
            }
        }
    }
}
