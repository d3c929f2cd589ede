#pragma once
// The one conversion between numbers and their text used by the whole suite.
//
// numberText writes the shortest decimal form that reads back as the same
// single or double, with a leading blank when the value is not negative and
// without a zero before the point: " 12", "-3.5", " .1", "-.05", " 0".
// Every value whose form fits in 20 characters is written without exponent;
// larger and smaller ones as mantissa and exponent: " 1E+20", "-2.5E-21".
//
// textValue reads the number at the start of a text: leading blanks are
// skipped, then an optional sign, digits, an optional "." and digits. What
// follows is ignored and a text that does not start with a number reads as 0:
// "0042" -> 42, "12abc" -> 12, "abc" -> 0, " -3.5" -> -3.5, "." -> 0.
#include <string>
#include <string_view>

namespace finovar {

std::string numberText(float value);
std::string numberText(double value);

double textValue(std::string_view text);
// The same reading straight into a single (no double rounding on the way).
float textValueSingle(std::string_view text);

}  // namespace finovar
