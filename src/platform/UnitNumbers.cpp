// Number conversion and formatting used wherever numbers meet text. None of it follows the process's
// locale: the windows, the data files and the command line always show and read a decimal point.
#include "platform/UnitNumbers.h"

#include "platform/UnitErrors.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

int Round(double Value)
{
    if (std::isnan(Value))
        return 0;
    // rint rounds in the default mode, to nearest with ties to even.
    double R = std::rint(Value);
    if (R >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (R <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(R);
}

namespace
{
std::string NonFiniteText(double Value)
{
    if (std::isnan(Value))
        return "NAN";
    return Value > 0 ? "INF" : "-INF";
}

bool AllZeroDigits(const std::string& S)
{
    for (char C : S)
        if (C >= '1' && C <= '9')
            return false;
    return true;
}

bool IsBlank(char C)
{
    return C == ' ' || C == '\t';
}

// Strips the blanks around Text.
std::string Trimmed(const std::string& Text)
{
    size_t B = 0, E = Text.size();
    while (B < E && IsBlank(Text[B]))
        ++B;
    while (E > B && IsBlank(Text[E - 1]))
        --E;
    return Text.substr(B, E - B);
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// The C locale, so that the decimal separator is always ".".
locale_t CLocale()
{
    static locale_t L = newlocale(LC_ALL_MASK, "C", nullptr);
    return L;
}
} // namespace

std::string FormatFloat(const std::string& Format, double Value)
{
    size_t IntZeros = 0, Decimals = 0, I = 0;
    while (I < Format.size() && Format[I] == '0')
        ++IntZeros, ++I;
    if (I < Format.size() && Format[I] == '.')
    {
        ++I;
        while (I < Format.size() && Format[I] == '0')
            ++Decimals, ++I;
    }
    if (I != Format.size() || IntZeros == 0)
        throw EVarnelError("Unsupported number format '" + Format + "'");
    if (!std::isfinite(Value))
        return NonFiniteText(Value);

    // to_chars writes what "%.*f" writes in the C locale, whatever locale the Qt application switched the
    // process to. Room for the 309 integer digits of the largest double, the point and the decimals.
    std::string Body(312 + Decimals, '\0');
    const auto Written = std::to_chars(Body.data(), Body.data() + Body.size(), std::fabs(Value),
                                       std::chars_format::fixed, static_cast<int>(Decimals));
    Body.resize(static_cast<size_t>(Written.ptr - Body.data()));
    size_t Point = Body.find('.');
    size_t IntLen = Point == std::string::npos ? Body.size() : Point;
    if (IntLen < IntZeros)
        Body.insert(0, IntZeros - IntLen, '0');
    if (std::signbit(Value) && !AllZeroDigits(Body))
        Body.insert(0, 1, '-');
    return Body;
}

std::string FormatFloatOrScientific(const std::string& Format, double Value)
{
    const std::string Fixed = FormatFloat(Format, Value);
    const std::size_t Point = Format.find('.');
    const int Decimals = Point == std::string::npos ? 0 : static_cast<int>(Format.size() - Point - 1);
    const double Magnitude = std::fabs(Value);
    if (!std::isfinite(Value) || Magnitude == 0 ||
        (Magnitude >= std::pow(10.0, -Decimals) && Magnitude < 1e15))
        return Fixed;
    const auto Scientific = [&](int Digits, std::size_t Keep)
    {
        char Buf[64];
        const auto Written =
            std::to_chars(Buf, Buf + sizeof Buf, Magnitude, std::chars_format::scientific, Digits);
        const std::string S(Buf, Written.ptr);
        const std::size_t EPos = S.find('e');
        int Exp = 0;
        std::from_chars(S.data() + EPos + (S[EPos + 1] == '+' ? 2 : 1), S.data() + S.size(), Exp);
        return (Value < 0 ? "-" : "") + S.substr(0, std::min(EPos, Keep)) + "E" + std::to_string(Exp);
    };
    const std::string Rounded = Scientific(Decimals, std::string::npos);
    double Back = 0;
    // Near the top of the range the rounded mantissa would name a value beyond it: such values are cut
    // to the decimals instead, so that every printed value reads back.
    return TryStrToFloat(Rounded, Back) ? Rounded : Scientific(16, Decimals == 0 ? 1 : 2 + Decimals);
}

std::string FloatToStr(double Value)
{
    if (!std::isfinite(Value))
        return NonFiniteText(Value);
    if (Value == 0)
        return "0";
    // 15 significant digits, d.dddddddddddddde±xx, always with a point (see FormatFloat).
    char Buf[64];
    const auto Written =
        std::to_chars(Buf, Buf + sizeof Buf, std::fabs(Value), std::chars_format::scientific, 14);
    const std::string S(Buf, Written.ptr);
    const size_t EPos = S.find('e');
    const size_t ExpDigits = S[EPos + 1] == '+' ? EPos + 2 : EPos + 1;
    int Exp = 0;
    std::from_chars(S.data() + ExpDigits, S.data() + S.size(), Exp);
    std::string Digits = S.substr(0, 1) + S.substr(2, EPos - 2);
    while (Digits.size() > 1 && Digits.back() == '0')
        Digits.pop_back();
    // Rounded to 15 digits, the doubles nearest the top of the range (from 1.797693134862315E308 on)
    // would print as 1.79769313486232E308, a value beyond the range that StrToFloat refuses; they
    // print as the largest 15-digit value within it, so that every finite value reads back.
    if (Exp == 308 && Digits == "179769313486232")
        Digits = "179769313486231";

    std::string Out = Value < 0 ? "-" : "";
    if (Exp < -4 || Exp >= 15)
    {
        Out += Digits[0];
        if (Digits.size() > 1)
            Out += "." + Digits.substr(1);
        Out += "E" + std::to_string(Exp);
    }
    else if (Exp >= 0)
    {
        size_t IntLen = static_cast<size_t>(Exp) + 1;
        if (Digits.size() <= IntLen)
            Out += Digits + std::string(IntLen - Digits.size(), '0');
        else
            Out += Digits.substr(0, IntLen) + "." + Digits.substr(IntLen);
    }
    else
        Out += "0." + std::string(static_cast<size_t>(-Exp - 1), '0') + Digits;
    return Out;
}

std::string IntToStr(long long Value)
{
    return std::to_string(Value);
}

bool TryStrToFloat(const std::string& Text, double& Value)
{
    std::string S = Trimmed(Text);
    size_t I = 0;
    if (I < S.size() && (S[I] == '+' || S[I] == '-'))
        ++I;
    size_t MantissaDigits = 0, Points = 0;
    while (I < S.size() && (IsDigit(S[I]) || S[I] == '.'))
    {
        if (S[I] == '.')
            ++Points;
        else
            ++MantissaDigits;
        ++I;
    }
    if (MantissaDigits == 0 || Points > 1)
        return false;
    if (I < S.size() && (S[I] == 'e' || S[I] == 'E'))
    {
        ++I;
        if (I < S.size() && (S[I] == '+' || S[I] == '-'))
            ++I;
        size_t ExpDigits = 0;
        while (I < S.size() && IsDigit(S[I]))
            ++ExpDigits, ++I;
        if (ExpDigits == 0)
            return false;
    }
    if (I != S.size())
        return false;
    errno = 0;
    double V = strtod_l(S.c_str(), nullptr, CLocale());
    if (!std::isfinite(V))
        return false;
    Value = V;
    return true;
}

std::string QuotedText(const std::string& Text)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string Out = "'";
    for (const char C : Text)
    {
        const auto Byte = static_cast<unsigned char>(C);
        if (Byte < 0x20 || Byte == 0x7F)
        {
            Out += "\\x";
            Out += Hex[Byte >> 4];
            Out += Hex[Byte & 15];
        }
        else
            Out += C;
    }
    return Out + "'";
}

double StrToFloat(const std::string& Text)
{
    double V = 0;
    if (!TryStrToFloat(Text, V))
        throw EConvertError(QuotedText(Text) + " is not a valid floating point value");
    return V;
}

bool TryStrToInt(const std::string& Text, int& Value)
{
    std::string S = Trimmed(Text);
    size_t I = 0;
    bool Negative = false;
    if (I < S.size() && (S[I] == '+' || S[I] == '-'))
        Negative = S[I++] == '-';
    if (I == S.size())
        return false;
    long long V = 0;
    for (; I < S.size(); ++I)
    {
        if (!IsDigit(S[I]))
            return false;
        V = V * 10 + (S[I] - '0');
        if (V > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (Negative)
        V = -V;
    if (V > INT_MAX || V < INT_MIN)
        return false;
    Value = static_cast<int>(V);
    return true;
}

int StrToInt(const std::string& Text)
{
    int V = 0;
    if (!TryStrToInt(Text, V))
        throw EConvertError(QuotedText(Text) + " is not a valid integer value");
    return V;
}
