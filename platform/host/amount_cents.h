#pragma once
// An amount in whole cents: the value itself, exactly as stored (a single
// widens to a double without change), rounded to the cent half away from
// zero. Every place that shows, prints, adds up, exports or sends an amount
// counts its cents here, so that the screen, the paper and the bank's file
// carry one figure for one amount.
//
// Typed amounts keep their figure: below 131,072 the single stored for two
// typed decimals lies less than half a cent from them; above, the figure
// is the cent nearest the single that was stored (131072.01 is held as
// 131072.015625 and shows 131072.02, 767335.88 as 767335.875 and shows
// 767335.88).
#include <optional>
#include <string>

namespace finovar {

// nullopt for a value that is no number or whose cents would not fit in a
// long long (2^56 and more, far beyond every amount).
std::optional<long long> exactCents(double value);

// A stored single as an entry field offers it to be taken over or typed
// over, in the form of a number's text (" 12.5", " .1", " 767335.88"): its
// cents when they read back as the same single, so that the field shows the
// figure of the screens and forms (the shortest form of 767335.875 would
// be " 767335.9"); else, for a single between two cents that an old file
// holds (1.00499999 as " 1.005"), its shortest form, which keeps it.
std::string amountFieldText(float value);

}  // namespace finovar
