// ListAll and ListByYear: the guarantees row by row in a scrolling window,
// one keystroke each, with the total of their secured amounts.
#include <string>

#include "guarantee/functions.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "printing/amount_text.h"
#include "printing/form_writer.h"
#include "screen/direct_video.h"
#include "screen/list_loop.h"

namespace finovar {
namespace {

void showListHeader(VideoMemory& v) {
  v.writeAt(1, 1, cp437(" Urkundennummer ▐ Auftraggeber       ▐ Ausgabedatum▐  Rückdatum  ▐  Sicherheit ▐"),
            makeAttr(0, 7));
  v.writeAt(2, 1, std::string(79, '\xCD'), makeAttr(7, 0));
  v.writeAt(21, 1, std::string(79, '\xCD'), makeAttr(7, 0));
  v.setColour(15, 0);
}

std::string listRow(const GuaranteeRecord& r, Currency currency) {
  // A wider amount may take two of the three blanks after the return date.
  const std::string amount = amountWithin(r.securityAmount, 6, 2);
  return fitted(r.certificateNo, 15) + "  " + fitted(r.principal, 18) + "    " + fitted(r.issueDate, 10) + "    " +
         fitted(r.returnDate, 10) + std::string(static_cast<std::size_t>(3 - amountShift(amount, 6)), ' ') + amount +
         currencyAfterAmount(currency);
}

// The records 1 to the number of whole records whose bytes `wanted` accepts, each
// written at row 19 and scrolled up, one keystroke each (ESC ends the list
// with the abort notice); then the total and the closing message, and a key.
template <typename Wanted>
void listRows(GarvelProgram& p, RecordFile& file, Wanted&& wanted, const char* closing) {
  Host& host = p.host;
  VideoMemory& v = host.video;
  ShownSum total;  // the amounts as the rows show them
  const Currency currency = p.currency();  // one for the whole list
  v.setColour(15, 0);  // the message call before has set 7 on 0 again
  const long long count = file.count();
  std::string bytes;
  for (long long n = 1; n <= count; ++n) {
    v.setScrollWindow(3, 20);
    if (!readGuaranteeBytes(p, file, n, bytes)) break;
    if (!wanted(std::string_view(bytes))) continue;
    const GuaranteeRecord r = guaranteeLayout().decode(bytes);
    total.add(r.securityAmount);
    v.writeAt(19, 2, listRow(r, currency), v.attribute());
    if (scrollAndWait(host) == ListStep::Aborted) break;
  }
  v.resetScrollWindow();
  const std::string totalText = cp437("Gesamtsumme der gelisteten Sicherheitsbeträge:");
  const int room = 67 - (2 + static_cast<int>(totalText.size())) - 1;  // one blank stays after the text
  const std::string sum = amountWithin(total.totalOrNaN(), 7, room);
  v.writeAt(22, 67 - amountShift(sum, 7), sum + currencyAfterAmount(currency), v.attribute());
  v.writeAt(22, 2, totalText, v.attribute());
  v.writeAt(23, 1, std::string(79, '='), v.attribute());
  p.say(cp437(closing));
  readKey(host);
  host.files.closeAll();
}

}  // namespace

ShowNext listAll(GarvelProgram& p) {
  p.host.files.closeAll();
  p.host.video.clear();
  showListHeader(p.host.video);
  p.setMessageRow(25);
  p.say(cp437("▐      Zum Auflisten der Daten eine Taste drücken.    ▐ "));
  auto file = openGuarantees(p);
  if (!file) return ShowNext::Menu;
  const long long count = guaranteeCount(p, *file);
  if (count < 0) return ShowNext::Menu;
  if (count < 1) {
    tellNoGuarantees(p);
    return ShowNext::Menu;
  }
  listRows(p, *file, [](std::string_view) { return true; },
           "   ▐ Habe keine weiteren Bürgschaften gefunden.▐ Taste Drücken ▐  ");
  return ShowNext::Again;
}

ShowNext listByYear(GarvelProgram& p) {
  p.host.files.closeAll();
  auto file = openGuarantees(p);
  if (!file) return ShowNext::Menu;
  const long long count = guaranteeCount(p, *file);
  if (count < 0) return ShowNext::Menu;
  if (count < 1) {
    tellNoGuarantees(p);
    return ShowNext::Menu;
  }
  bool ask = true;
  for (;;) {
    p.setMessageRow(24);
    if (ask) p.eb.message = cp437("      ▐  Nach welchem Fälligkeitsjahr soll ich Listen ?  ▐ ");
    p.eb.cell(BlockCell::CursorShown) = 1;
    // Row 1, column 14 is where the title bar shows the year: the user types over it.
    const ExitCode code = p.field("211401020007", p.dueYear);
    if (code == ExitCode::Escape) return ShowNext::Again;
    ask = code == ExitCode::Back;
    if (ask) continue;
    p.dueYear = p.eb.content;  // also a year that is refused: it is offered again
    if (textValue(p.dueYear) >= 1) break;
  }
  VideoMemory& v = p.host.video;
  v.clear();
  showListHeader(v);
  p.setMessageRow(25);
  p.say(cp437(" Zum Auflisten der Daten bitte eine beliebige Taste drücken."));
  const std::string year = p.dueYear;
  listRows(p, *file, [&](std::string_view bytes) { return dueYearOf(bytes) == year; },
           " Keine weitere Bürgschaften unter dem Jahr gefunden.▐ Taste Drücken▐  ");
  return ShowNext::Again;
}

}  // namespace finovar
