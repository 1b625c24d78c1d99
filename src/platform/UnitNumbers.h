// Numbers meeting text: rounding to pixels, the display patterns, the data file's number form, and
// strict parsing of typed or stored numbers.
#pragma once

#include <string>

// Nearest integer, halves to the even neighbour. Defined for every double: NaN gives 0, values beyond
// the int range (infinities included) give the nearest end of the range.
int Round(double Value);

// Fixed-pattern formatting: "0.000", "0.0000", "0.00" (that many decimals, rounded) and "00" (an
// integer with at least two digits); in general any run of zeros, optionally with a point and more
// zeros. A value that rounds to zero is shown without a minus sign.
std::string FormatFloat(const std::string& Format, double Value);

// FormatFloat's fixed pattern where it shows the value whole: for zero and for magnitudes from one unit
// of its last decimal up to below 1E15. Beyond, the scientific form with as many decimals ("1.300E-18",
// "-5.386E20"), so that no leading digit is lost and no small value reads as zero.
std::string FormatFloatOrScientific(const std::string& Format, double Value);

// Shortest general form with 15 significant digits: fixed notation from 1E-4 up to below 1E15 without
// trailing zeros, scientific otherwise ("1E-5", "2.5E20"). Every finite value prints as text that
// StrToFloat reads back: the few doubles that would round up beyond the range print as 1.79769313486231E308.
std::string FloatToStr(double Value);

std::string IntToStr(long long Value);

// A real: blanks around, an optional sign, digits with at most one point (at least one digit), and an
// optional exponent. Anything else, or a value beyond the double range, raises EConvertError with
// "'TEXT' is not a valid floating point value".
double StrToFloat(const std::string& Text);
// Text between single quotes for a message, with every control byte (a NUL, a line end, …) written as
// \xNN, so that the message shows it and is not cut short at a NUL.
std::string QuotedText(const std::string& Text);

// A 32-bit integer: blanks around, an optional sign, decimal digits. Anything else raises
// EConvertError with "'TEXT' is not a valid integer value".
int StrToInt(const std::string& Text);

// The same checks without the exception.
bool TryStrToFloat(const std::string& Text, double& Value);
bool TryStrToInt(const std::string& Text, int& Value);
