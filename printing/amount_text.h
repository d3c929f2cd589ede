#pragma once
// Amounts as the forms and lists print them: "######.##" (integer places
// right-aligned with leading blanks, a point, two decimals) and
// "######.## DM". The value is rounded half away from zero at the second
// decimal of its shortest decimal form (the digits the user typed), so a
// single such as 0.1f prints as 0.10 and 2.675f as 2.68.
//
// A value that needs more integer places than the format has is written
// with all its digits, wider than the format: a shifted column is better
// than a wrong amount. A value that is no number at all (a damaged record)
// fills the format with "*".
#include <string>

namespace finovar {

std::string amountText(float value, int integerPlaces = 6);
std::string amountText(double value, int integerPlaces = 6);

// The same followed by " DM" ("100000.00 DM").
std::string amountDM(float value, int integerPlaces = 6);
std::string amountDM(double value, int integerPlaces = 6);

}  // namespace finovar
