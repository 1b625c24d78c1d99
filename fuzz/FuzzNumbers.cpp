// Fuzz target for numbers meeting text: every input is parsed as a real and as an integer, and whatever
// parses must print in each of the program's number forms and parse back to (nearly) the same value, as a
// value written to a data file must load again. The input taken as a file name must show as one line of
// text that shows unchanged again.
#include "platform/UnitErrors.h"
#include "platform/UnitFileNames.h"
#include "platform/UnitNumbers.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
[[noreturn]] void Fail(const std::string& What, const std::string& Text)
{
    std::fprintf(stderr, "%s (input \"%s\")\n", What.c_str(), Text.c_str());
    std::abort();
}

// Prints Value with Print, parses it back and checks that it is within Tolerance of Value. A conversion
// error on the way back is left to escape: printed text that does not parse is the finding itself.
template <typename TPrint>
void RoundTrip(const std::string& Input, double Value, TPrint Print, double Tolerance)
{
    const std::string Text = Print(Value);
    const double Back = StrToFloat(Text);
    if (!(std::fabs(Back - Value) <= Tolerance))
        Fail("\"" + Text + "\" parses to " + FloatToStr(Back) + ", not back to the value printed", Input);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Input(reinterpret_cast<const char*>(Data), Size);

    double Value = 0;
    bool IsReal = true;
    try
    {
        Value = StrToFloat(Input);
    }
    catch (const EConvertError&)
    {
        IsReal = false;
    }
    double TryValue = 0;
    if (TryStrToFloat(Input, TryValue) != IsReal || (IsReal && TryValue != Value))
        Fail("StrToFloat and TryStrToFloat disagree", Input);

    if (IsReal)
    {
        if (!std::isfinite(Value))
            Fail("StrToFloat gave a value that is not finite", Input);
        // 15 significant digits: half a unit in the 15th digit, plus the spacing of the subnormals.
        RoundTrip(Input, Value, FloatToStr, 1e-14 * std::fabs(Value) + DBL_TRUE_MIN);
        const struct
        {
            const char* Format;
            double HalfStep;
        } Patterns[] = {{"0.000", 5e-4}, {"0.0000", 5e-5}, {"0.00", 5e-3}, {"00", 0.5}};
        for (const auto& P : Patterns)
        {
            RoundTrip(
                Input, Value, [&P](double V) { return FormatFloat(P.Format, V); },
                P.HalfStep * (1 + 1e-9) + 1e-15 * std::fabs(Value));
            // The report's form: as many decimals in the fixed form or of the scientific form's mantissa,
            // and a value that is not zero never shows as zero.
            const auto Report = [&P](double V) { return FormatFloatOrScientific(P.Format, V); };
            // (A mantissa cut at the top of the range is off by up to one unit of its last decimal.)
            RoundTrip(Input, Value, Report, P.HalfStep * (1 + 1e-9) * (1 + 2 * std::fabs(Value)));
            if (Value != 0 && StrToFloat(Report(Value)) == 0)
                Fail("\"" + Report(Value) + "\" shows a value that is not zero as zero", Input);
        }
    }

    // Escaped once, a name holds no control byte, and it is its own display.
    const std::string Shown = DisplayFileName(Input);
    for (char C : Shown)
        if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F)
            Fail("the shown file name holds a control byte", Input);
    if (DisplayFileName(Shown) != Shown)
        Fail("the shown file name \"" + Shown + "\" does not show unchanged", Input);

    int Integer = 0;
    bool IsInteger = true;
    try
    {
        Integer = StrToInt(Input);
    }
    catch (const EConvertError&)
    {
        IsInteger = false;
    }
    int TryInteger = 0;
    if (TryStrToInt(Input, TryInteger) != IsInteger || (IsInteger && TryInteger != Integer))
        Fail("StrToInt and TryStrToInt disagree", Input);
    if (IsInteger)
    {
        if (StrToInt(IntToStr(Integer)) != Integer)
            Fail("IntToStr does not parse back to the same integer", Input);
        // Every integer text is also a real.
        if (!IsReal || Value != Integer)
            Fail("an integer that does not parse as the same real", Input);
    }
    return 0;
}
