#pragma once
// An amount in its output format placed into a row of the screen or a form
// line: "######.##" (followed by its currency, " DM" or " EUR", when one is
// given) starting at `column`, by the rule of amountWithin: a value wider
// than the format is shown whole, moved left so that its end (and the
// currency) stays where the format ends, but not further left than
// `leftmost`; one that does not fit even then shows as asterisks of the
// format's width.
#include <optional>
#include <string>

#include "platform/host/currency.h"
#include "platform/terminal/video.h"

namespace finovar {

struct PlacedAmount {
  int column;
  std::string text;
};

PlacedAmount placeAmount(float value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost);
PlacedAmount placeAmount(double value, int integerPlaces, std::optional<Currency> currency, int column, int leftmost);

// Writes the placed amount on screen after clearing the columns from
// `leftmost` up to the format (in 7 on 0, the colours of the masks), so that a wide value shown before
// leaves nothing behind.
void showAmount(VideoMemory& v, int row, float value, int integerPlaces, std::optional<Currency> currency, int column,
                int leftmost, int attr);
void showAmount(VideoMemory& v, int row, double value, int integerPlaces, std::optional<Currency> currency, int column,
                int leftmost, int attr);

}  // namespace finovar
