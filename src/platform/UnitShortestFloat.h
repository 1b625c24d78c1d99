// The shortest text of a double that reads back as the same double, in the standard library's plain
// to_chars form: fixed or scientific notation, whichever is shorter, the exponent with two digits at least.
#pragma once

// The longest such text: "-2.2250738585072014e-308".
constexpr int ShortestFloatMaxChars = 24;

// Writes the text of Value at First, which has room for ShortestFloatMaxChars characters, and returns the
// end of the text; the rest of that room may be overwritten too. A value that is not finite raises
// EInvalidOp.
//
// The digits are the fewest that still round back to Value; of several such, the nearest to Value (a tie
// goes to the even last digit). Scientific notation is used when it is strictly shorter than fixed; a whole
// number in fixed notation shows its exact value, as printf's "%.0f" does.
char* ShortestFloatToChars(char* First, double Value);
