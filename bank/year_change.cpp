// Menu item 16: the year of the suite's system date, changed in the title
// bar of the menu screen.
#include <cstdio>
#include <string>

#include "bank/functions.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar {
namespace {

// The row where the range refusal and the 29 February notice are shown.
constexpr int kYearMessageRow = 25;
constexpr double kFirstYear = 1989;
// The last year whose two-digit file suffix does not collide with 1989's.
constexpr double kLastYear = 2088;

}  // namespace

Next changeSystemYear(BankProgram& p) {
  for (;;) {
    const Date today = p.host.clock.today();
    char year[8];
    std::snprintf(year, sizeof year, "%04d", today.year % 10000);
    p.setMessageRow(kYearMessageRow);
    p.eb.minValue = kFirstYear;
    p.eb.maxValue = kLastYear;
    const ExitCode code = p.field("11120104007", year);
    if (code == ExitCode::Back) continue;
    if (code == ExitCode::Escape) return Next::ReturnToMenu;
    const int newYear = static_cast<int>(textValue(p.eb.content));
    if (!p.host.clock.setYear(newYear)) {
      // Either the day does not exist in that year, or the new date could not be kept.
      if (!isValidDate({newYear, today.month, today.day}))
        p.say(cp437("Den 29.02. gibt es im Jahr " + std::to_string(newYear) + " nicht - bitte anderes Jahr"));
      else
        p.say(cp437("Das neue Jahr lässt sich nicht speichern - Datenverzeichnis prüfen"));
      p.host.pause(6000);
      continue;
    }
    p.newYearText = p.eb.content.substr(0, 4);
    return Next::ReturnToMenuNewYear;
  }
}

}  // namespace finovar
