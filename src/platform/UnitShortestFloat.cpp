// The shortest round-trip text of a double, for the command-line tables that print hundreds of thousands
// of numbers. The digits come from the double's rounding interval, scaled by a power of ten.
#include "platform/UnitShortestFloat.h"

#include "platform/UnitErrors.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{

__extension__ typedef unsigned __int128 TUInt128;

// ---- Powers of ten, computed by the compiler ----
//
// For every E from MinTenPower to MaxTenPower the table holds the leading 128 bits of 10^E, rounded up:
//   G(E) = ceil(10^E · 2^(127 − P(E))),  P(E) = floor(log2 10^E),  so that 2^127 ≤ G(E) < 2^128.
// G(E) is exact for 0 ≤ E ≤ 55 (5^E < 2^128); otherwise it exceeds the true value by less than 1.
constexpr int MinTenPower = -292; // the scale of the largest doubles
constexpr int MaxTenPower = 324;  // the scale of the smallest subnormals

// A plain unsigned integer of 64-bit limbs, the lowest first: wide enough for 5^324 and for 2^BigTop.
constexpr int BigLimbs = 14;
constexpr int BigTop = 64 * (BigLimbs - 1);

struct TBig
{
    std::uint64_t Limb[BigLimbs]{};
};

constexpr void MultiplySmall(TBig& X, std::uint64_t Factor)
{
    TUInt128 Carry = 0;
    for (std::uint64_t& L : X.Limb)
    {
        const TUInt128 Product = static_cast<TUInt128>(L) * Factor + Carry;
        L = static_cast<std::uint64_t>(Product);
        Carry = Product >> 64;
    }
}

// X becomes floor(X / Divisor).
constexpr void DivideSmall(TBig& X, std::uint64_t Divisor)
{
    TUInt128 Remainder = 0;
    for (int I = BigLimbs - 1; I >= 0; --I)
    {
        const TUInt128 Current = (Remainder << 64) | X.Limb[I];
        X.Limb[I] = static_cast<std::uint64_t>(Current / Divisor);
        Remainder = Current % Divisor;
    }
}

constexpr int BitLength(const TBig& X)
{
    for (int I = BigLimbs - 1; I >= 0; --I)
        if (X.Limb[I] != 0)
            return 64 * I + std::bit_width(X.Limb[I]);
    return 0;
}

// The lowest 128 bits of floor(X / 2^Shift).
constexpr TUInt128 ShiftedDown(const TBig& X, int Shift)
{
    TUInt128 Result = 0;
    for (int Half = 0; Half < 2; ++Half)
    {
        const int Bit = Shift + 64 * Half, I = Bit / 64, Offset = Bit % 64;
        std::uint64_t Piece = I < BigLimbs ? X.Limb[I] >> Offset : 0;
        if (Offset != 0 && I + 1 < BigLimbs)
            Piece |= X.Limb[I + 1] << (64 - Offset);
        Result |= static_cast<TUInt128>(Piece) << (64 * Half);
    }
    return Result;
}

constexpr std::array<TUInt128, MaxTenPower - MinTenPower + 1> MakeTenPowers()
{
    std::array<TUInt128, MaxTenPower - MinTenPower + 1> Table{};
    // E ≥ 0: with B the bit length of 5^E, P(E) = E + B − 1 and 10^E · 2^(127 − P) = 5^E · 2^(128 − B).
    TBig Five;
    Five.Limb[0] = 1;
    for (int E = 0; E <= MaxTenPower; ++E)
    {
        const int B = BitLength(Five);
        // 5^E is odd, so the bits cut off below the leading 128 are never all zero.
        Table[E - MinTenPower] =
            B <= 128 ? ShiftedDown(Five, 0) << (128 - B) : ShiftedDown(Five, B - 128) + 1;
        MultiplySmall(Five, 5);
    }
    // E = −N: P(E) = −N − B and 10^−N · 2^(127 − P) = 2^(127 + B) / 5^N, never a whole number. It is
    // taken from floor(2^BigTop / 5^N), which dividing by 5 again and again gives exactly.
    TBig Quotient;
    Quotient.Limb[BigLimbs - 1] = 1;
    TBig FiveN;
    FiveN.Limb[0] = 1;
    for (int N = 1; N <= -MinTenPower; ++N)
    {
        DivideSmall(Quotient, 5);
        MultiplySmall(FiveN, 5);
        Table[-N - MinTenPower] = ShiftedDown(Quotient, BigTop - 127 - BitLength(FiveN)) + 1;
    }
    return Table;
}

constexpr std::array<TUInt128, MaxTenPower - MinTenPower + 1> TenPowers = MakeTenPowers();

// floor(E · log2 10), floor(Q · log10 2) and floor(log10(3/4 · 2^Q)) by fixed-point products, exact
// for |E| ≤ 325 and −1074 ≤ Q ≤ 971.
constexpr int FloorLog2Pow10(int E)
{
    return (E * 1741647) >> 19;
}

constexpr int FloorLog10Pow2(int Q)
{
    return (Q * 315653) >> 20;
}

constexpr int FloorLog10ThreeQuartersPow2(int Q)
{
    return (Q * 315653 - 130822) >> 20;
}

// The first two against the bit lengths of the powers of five: 10^K ≤ 2^Q < 10^(K+1) for every
// exponent of a double. scripts/check-shortest-float checks all three with exact fractions.
constexpr bool LogarithmsExact()
{
    constexpr int Reach = 326;
    int P[2 * Reach + 1]{}; // P[Reach + E] = floor(log2 10^E)
    TBig Five;
    Five.Limb[0] = 1;
    for (int E = 0; E <= Reach; ++E)
    {
        const int B = BitLength(Five);
        P[Reach + E] = E + B - 1;
        P[Reach - E] = E == 0 ? 0 : -E - B;
        MultiplySmall(Five, 5);
    }
    for (int E = -Reach + 1; E < Reach; ++E)
        if (FloorLog2Pow10(E) != P[Reach + E])
            return false;
    for (int Q = -1074; Q <= 971; ++Q)
    {
        // For K ≠ 0, log2 10^K is not a whole number: 10^K ≤ 2^Q exactly when P(K) < Q.
        const int K = FloorLog10Pow2(Q);
        const bool AtLeast = K == 0 ? Q >= 0 : P[Reach + K] < Q;
        const bool Below = K + 1 == 0 ? Q < 0 : Q <= P[Reach + K + 1];
        if (!AtLeast || !Below)
            return false;
    }
    return true;
}
static_assert(LogarithmsExact());

// ---- The shortest decimal ----

struct TDecimal
{
    std::uint64_t Digits; // no trailing zeros
    int Exponent;         // the value is Digits · 10^Exponent
};

// X · G / 2^128 rounded to odd: the integer part, with its lowest bit set when a fraction remains.
// G exceeds the exact scale factor by less than one unit of its last bit, which lifts the product by
// less than X / 2^128 < 2^-69 (X < 2^59). For every double, a product that is not a whole number has a
// fraction between 2^-69 and 1 − 2^-69 (scripts/check-shortest-float), so a 128-bit fraction field
// below X means a whole number, and the lift never carries into the integer part.
inline std::uint64_t ScaleToOdd(TUInt128 G, std::uint64_t X)
{
    const TUInt128 Low = static_cast<TUInt128>(X) * static_cast<std::uint64_t>(G);
    const TUInt128 High = static_cast<TUInt128>(X) * static_cast<std::uint64_t>(G >> 64);
    const TUInt128 Middle = (Low >> 64) + static_cast<std::uint64_t>(High);
    const std::uint64_t Whole =
        static_cast<std::uint64_t>(High >> 64) + static_cast<std::uint64_t>(Middle >> 64);
    const bool Fraction = static_cast<std::uint64_t>(Middle) != 0 || static_cast<std::uint64_t>(Low) >= X;
    return Whole | static_cast<std::uint64_t>(Fraction);
}

// The double C · 2^Q reads back from every real of its rounding interval: half a step to either
// neighbour, a quarter step below when C is a power of two whose lower neighbour is closer (Irregular),
// the ends included when C is even. In quarter steps the interval runs from Cbl to Cbr around Cb = 4C.
//
// With 10^K the largest power of ten not wider than the interval, the interval holds at most one
// multiple of 10^(K+1) (that one is the shortest decimal) and one or both of S · 10^K and (S + 1) · 10^K
// around the double (the nearer of the two is the shortest, a tie to the even one). Each bound is
// compared to a candidate as 4 · value / 10^K: whole numbers there, rounded to odd for a bound so that
// the comparison with the even 4 · candidate stays exact.
TDecimal ShortestDecimal(std::uint64_t C, int Q, bool Irregular)
{
    const std::uint64_t Open = C & 1;
    const std::uint64_t Cb = C << 2;
    const std::uint64_t Cbr = Cb + 2;
    const std::uint64_t Cbl = Irregular ? Cb - 1 : Cb - 2;
    const int K = Irregular ? FloorLog10ThreeQuartersPow2(Q) : FloorLog10Pow2(Q);
    // 4 · x · 2^Q / 10^K = (x · 2^Shift) · G(−K) / 2^128, 1 ≤ Shift ≤ 4.
    const int Shift = Q + FloorLog2Pow10(-K) + 1;
    const TUInt128 G = TenPowers[static_cast<std::size_t>(-K - MinTenPower)];
    const std::uint64_t Vbl = ScaleToOdd(G, Cbl << Shift);
    const std::uint64_t Vb = ScaleToOdd(G, Cb << Shift);
    const std::uint64_t Vbr = ScaleToOdd(G, Cbr << Shift);

    const std::uint64_t S = Vb >> 2;
    const std::uint64_t S10 = S / 10 * 10, T10 = S10 + 10;
    const bool S10In = Vbl + Open <= S10 << 2;
    const bool T10In = (T10 << 2) + Open <= Vbr;
    if (S10In != T10In)
    {
        TDecimal D{(S10In ? S10 : T10) / 10, K + 1};
        while (D.Digits % 10 == 0)
        {
            D.Digits /= 10;
            ++D.Exponent;
        }
        return D;
    }
    const std::uint64_t T = S + 1;
    const bool SIn = Vbl + Open <= S << 2;
    const bool TIn = (T << 2) + Open <= Vbr;
    if (SIn != TIn)
        return {SIn ? S : T, K};
    // Both in the interval: the nearer one, S on a tie when it is even.
    const std::uint64_t Middle = (S << 2) + 2;
    return {Vb < Middle || (Vb == Middle && (S & 1) == 0) ? S : T, K};
}

// ---- The text ----

constexpr std::array<char, 200> MakeDigitPairs()
{
    std::array<char, 200> Pairs{};
    for (int I = 0; I < 100; ++I)
    {
        Pairs[2 * I] = static_cast<char>('0' + I / 10);
        Pairs[2 * I + 1] = static_cast<char>('0' + I % 10);
    }
    return Pairs;
}

constexpr std::array<char, 200> DigitPairs = MakeDigitPairs();

constexpr std::uint64_t PowersOfTen[20] = {1ull,
                                           10ull,
                                           100ull,
                                           1000ull,
                                           10000ull,
                                           100000ull,
                                           1000000ull,
                                           10000000ull,
                                           100000000ull,
                                           1000000000ull,
                                           10000000000ull,
                                           100000000000ull,
                                           1000000000000ull,
                                           10000000000000ull,
                                           100000000000000ull,
                                           1000000000000000ull,
                                           10000000000000000ull,
                                           100000000000000000ull,
                                           1000000000000000000ull,
                                           10000000000000000000ull};

// The number of decimal digits of D ≥ 1: a first guess from the bit length, corrected by one comparison.
inline int DecimalLength(std::uint64_t D)
{
    const int Guess = (std::bit_width(D) * 1233) >> 12;
    return Guess + (D >= PowersOfTen[Guess] ? 1 : 0);
}

inline void PutPair(char* P, unsigned Pair)
{
    std::memcpy(P, &DigitPairs[2 * Pair], 2);
}

// The eight digits of X < 10^8, leading zeros included. Y starts as X / 10^6 with a 32-bit fraction,
// above the exact value by less than 443 units of its last bit, where a digit would change only at
// 2^32 / 10^6 ≈ 4295: its integer part is the first pair, and each ×100 of its fraction lifts the next
// pair into the integer part.
inline void EightDigits(char* P, std::uint32_t X)
{
    std::uint64_t Y = (static_cast<std::uint64_t>(X) * 281474977 >> 16) + 1; // 281474977 = ceil(2^48 / 10^6)
    PutPair(P, static_cast<unsigned>(Y >> 32));
    Y = static_cast<std::uint32_t>(Y) * std::uint64_t{100};
    PutPair(P + 2, static_cast<unsigned>(Y >> 32));
    Y = static_cast<std::uint32_t>(Y) * std::uint64_t{100};
    PutPair(P + 4, static_cast<unsigned>(Y >> 32));
    Y = static_cast<std::uint32_t>(Y) * std::uint64_t{100};
    PutPair(P + 6, static_cast<unsigned>(Y >> 32));
}

// The text is put together in scratch space where fixed-size copies may run past its end, then copied
// out at once: the longest text without its sign has ShortestFloatMaxChars − 1 characters.
constexpr int Scratch = 48;

// The Length digits of D < 10^17, written in blocks of eight so that they end at Digits + 24; returns
// where they begin.
const char* DigitsOf(char* Digits, std::uint64_t D, int Length)
{
    EightDigits(Digits + 16, static_cast<std::uint32_t>(D % 100000000));
    if (Length > 8)
    {
        D /= 100000000;
        EightDigits(Digits + 8, static_cast<std::uint32_t>(D % 100000000));
        Digits[7] = static_cast<char>('0' + D / 100000000);
    }
    return Digits + 24 - Length;
}

// A whole number below 10^38, every digit of it; returns the end.
char* PutWholeNumber(char* P, TUInt128 N)
{
    const std::uint64_t Ten16 = PowersOfTen[16];
    if (N >= Ten16)
    {
        P = PutWholeNumber(P, N / Ten16);
        // The lower sixteen digits with their leading zeros.
        const auto Low = static_cast<std::uint64_t>(N % Ten16);
        EightDigits(P, static_cast<std::uint32_t>(Low / 100000000));
        EightDigits(P + 8, static_cast<std::uint32_t>(Low % 100000000));
        return P + 16;
    }
    const auto D = static_cast<std::uint64_t>(N);
    const int Length = D == 0 ? 1 : DecimalLength(D);
    char Digits[Scratch];
    std::memcpy(P, DigitsOf(Digits, D, Length), static_cast<std::size_t>(Length));
    return P + Length;
}

// Writes the text of D at P and returns its end; C · 2^Q is the double it stands for.
char* PutDecimal(char* P, const TDecimal& D, std::uint64_t C, int Q)
{
    const int Length = DecimalLength(D.Digits);
    const int E = D.Exponent;
    char Digits[Scratch];
    const char* Start = DigitsOf(Digits, D.Digits, Length);
    char Text[Scratch];
    int Size;
    // Fixed notation unless scientific is strictly shorter. Fixed takes Length + E characters for
    // E ≥ 0, Length + 1 for −Length < E < 0 and 2 − E ("0.", zeros, digits) below; scientific takes
    // Length, a point when Length > 1, and "e+dd" (an exponent of 100 or more never meets fixed here).
    const int Point = Length > 1 ? 1 : 0;
    if (E >= -(Length + 2 + Point) && E <= 4 + Point)
    {
        if (E >= 0 && Q > 0)
            // A whole number shows its exact value. Above 2^53 (Q > 0) that may differ from
            // Digits · 10^E; the double is C · 2^Q with Q ≤ 21, since fixed notation stops at 22 digits.
            Size = static_cast<int>(PutWholeNumber(Text, static_cast<TUInt128>(C) << Q) - Text);
        else if (E >= 0)
        {
            std::memcpy(Text, Start, 24);
            std::memcpy(Text + Length, "00000000", 8);
            Size = Length + E;
        }
        else if (Length + E > 0)
        {
            // Length + E digits before the point, at most sixteen either side of it.
            const int Before = Length + E;
            std::memcpy(Text, Start, 16);
            Text[Before] = '.';
            std::memcpy(Text + Before + 1, Start + Before, 16);
            Size = Length + 1;
        }
        else
        {
            const int Zeros = -E - Length; // at most 3
            std::memcpy(Text, "0.000000", 8);
            std::memcpy(Text + 2 + Zeros, Start, 24);
            Size = 2 + Zeros + Length;
        }
    }
    else
    {
        Text[0] = Start[0];
        Size = 1;
        if (Length > 1)
        {
            Text[1] = '.';
            std::memcpy(Text + 2, Start + 1, 16);
            Size = Length + 1;
        }
        int Exponent = E + Length - 1;
        Text[Size++] = 'e';
        Text[Size++] = Exponent < 0 ? '-' : '+';
        if (Exponent < 0)
            Exponent = -Exponent;
        if (Exponent >= 100)
        {
            Text[Size++] = static_cast<char>('0' + Exponent / 100);
            Exponent %= 100;
        }
        PutPair(Text + Size, static_cast<unsigned>(Exponent));
        Size += 2;
    }
    std::memcpy(P, Text, ShortestFloatMaxChars - 1);
    return P + Size;
}

} // namespace

char* ShortestFloatToChars(char* First, double Value)
{
    if (!std::isfinite(Value))
        throw EInvalidOp();
    const auto Bits = std::bit_cast<std::uint64_t>(Value);
    char* P = First;
    if (Bits >> 63)
        *P++ = '-';
    const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
    const int Biased = static_cast<int>(Bits >> 52) & 0x7FF;
    if (Biased == 0 && Fraction == 0)
    {
        *P++ = '0';
        return P;
    }
    // Value = C · 2^Q; subnormals share the exponent of the smallest normal numbers.
    const std::uint64_t C = Biased == 0 ? Fraction : Fraction | (std::uint64_t{1} << 52);
    const int Q = (Biased == 0 ? 1 : Biased) - 1075;
    return PutDecimal(P, ShortestDecimal(C, Q, Fraction == 0 && Biased > 1), C, Q);
}
