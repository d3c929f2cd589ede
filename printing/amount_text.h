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
// fills the format with "*". Where the place is bounded, amountWithin()
// says how far a wider value may reach to the left.
#include <string>

namespace finovar {

std::string amountText(float value, int integerPlaces = 6);
std::string amountText(double value, int integerPlaces = 6);

// The same followed by " DM" ("100000.00 DM").
std::string amountDM(float value, int integerPlaces = 6);
std::string amountDM(double value, int integerPlaces = 6);

// The amount for a place that ends where the format ends and has `room`
// free columns before the format's first one: the format as usual; a wider
// value whole when it fits the room (it is then to be written that many
// columns further left: amountShift); else "*" of the format's width.
std::string amountWithin(float value, int integerPlaces, int room);
std::string amountWithin(double value, int integerPlaces, int room);
int amountShift(const std::string& text, int integerPlaces);

}  // namespace finovar
