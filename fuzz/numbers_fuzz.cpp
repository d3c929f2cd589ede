// Number reading and writing under any text and any value: readings are
// numbers, written forms are as wide as they say.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "platform/host/clock.h"
#include "platform/host/number_text.h"
#include "platform/host/settings.h"
#include "printing/amount_text.h"

using namespace finovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const std::string text = in.text(64);
  textValue(text);
  textValueSingle(text);
  parseDisplayDate(text);
  parseIsoDate(text);
  readPauseScale(text);
  float single = 0;
  double dbl = 0;
  if (size >= sizeof single) std::memcpy(&single, data, sizeof single);
  if (size >= sizeof dbl) std::memcpy(&dbl, data, sizeof dbl);
  numberText(single);
  numberText(dbl);
  const int places = in.number(1, 9);
  const int room = in.number(0, 60);
  for (const std::string& s : {amountWithin(single, places, room), amountWithin(dbl, places, room)}) {
    const int width = places + 3;
    if (static_cast<int>(s.size()) < width || static_cast<int>(s.size()) > width + room) std::abort();
  }
  amountText(single, places);
  amountWithCurrency(dbl, Currency::EUR, places);
  // The text and the counted cents are one figure.
  for (const double value : {static_cast<double>(single), dbl}) {
    const std::optional<long long> cents = shownCents(value);
    if (!cents) continue;
    std::string t = amountText(value, 1);
    t.erase(t.size() - 3, 1);
    if (std::strtoll(t.c_str(), nullptr, 10) != *cents) std::abort();
  }
  return 0;
}
