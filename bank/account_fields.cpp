#include "bank/account_fields.h"

#include <algorithm>
#include <string_view>

#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "screen/beep.h"

namespace finovar {
namespace {

// The digits of a field's content between its leading and trailing blanks;
// empty when anything else stands between them.
std::string_view digitsOf(std::string_view content) {
  const std::size_t first = content.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::string_view inner = content.substr(first, content.find_last_not_of(' ') - first + 1);
  return std::all_of(inner.begin(), inner.end(), [](char c) { return c >= '0' && c <= '9'; }) ? inner
                                                                                            : std::string_view{};
}

bool refuseWith(EntrySession& p, const std::string& text) {
  beep(p.host);
  p.eb.message = cp437("▌") + text + cp437(" ▌");
  return true;
}

}  // namespace

bool accountNoBelowOne(std::string_view content) { return textValue(content) < 1; }

bool askAccountNoAgain(EntrySession& p, ExitCode code) {
  if (accountNoBelowOne(p.eb.content)) return true;
  if (code == ExitCode::Back || code == ExitCode::Escape || !digitsOf(p.eb.content).empty()) return false;
  return refuseWith(p, p.eb.messagePrefix + " numerisch von (0) bis (9) erlaubt");
}

bool askBankCodeAgain(EntrySession& p, ExitCode code) {
  if (code == ExitCode::Back || code == ExitCode::Escape || digitsOf(p.eb.content).size() == 8) return false;
  return refuseWith(p, p.eb.messagePrefix + "mindestens 8 Zeichen erwartet");
}

}  // namespace finovar
