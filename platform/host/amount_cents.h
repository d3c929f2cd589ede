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

namespace finovar {

// nullopt for a value that is no number or whose cents would not fit in a
// long long (2^56 and more, far beyond every amount).
std::optional<long long> exactCents(double value);

}  // namespace finovar
