#include "bank/payment_display.h"

#include <cmath>

#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "printing/amount_text.h"
#include "screen/direct_video.h"
#include "screen/list_loop.h"

namespace finovar {

ExitCode askRunningNumber(BankProgram& p, const char* message, long long count, long long& current) {
  p.eb.message = cp437(message);
  p.eb.minValue = 1;
  p.eb.maxValue = static_cast<double>(count);
  const ExitCode code = p.field("147723030107", cp437(numberText(static_cast<double>(current))));
  if (code == ExitCode::Escape || code == ExitCode::Back) return code;
  current = std::llround(p.eb.valueSingle);
  VideoMemory& v = p.host.video;
  v.writeAt(23, 77, std::string(3, static_cast<char>(177)), v.attribute());
  return code;
}

// The lines and the total end with the currency in the last column: " EUR"
// is one column wider than " DM", so the amount before it starts one column
// further left, in the blanks that stand before it.
void listPayments(BankProgram& p, long long count, const PaymentListing& l) {
  Host& host = p.host;
  VideoMemory& v = host.video;
  ShownSum total;  // an amount that is no number is left out and told
  v.clear();
  v.writeAt(1, 1, cp437(l.heading), makeAttr(0, 7));
  v.writeAt(2, 1, std::string(80, static_cast<char>(205)), makeAttr(7, 0));
  v.writeAt(22, 1, std::string(80, static_cast<char>(205)), makeAttr(7, 0));
  v.setColour(15, 0);
  // Three blanks before the amount (two before one in euro); a wider
  // amount takes all but one of them.
  const int blanks = 3 - currencyWiderThanDM(p.currency);
  const std::string currency = currencyAfterAmount(p.currency);
  ListLine line;  // its text keeps its room from one record to the next
  for (long long n = 1; n <= count; ++n) {
    v.setScrollWindow(3, 20);
    if (!l.lineOf(n, line)) break;
    if (!line.listed) continue;
    v.writeAt(18, 2, cp437(numberText(static_cast<double>(n))) + " ", v.attribute());
    // The line's parts one after the other from column 10.
    const std::string amount = amountWithin(line.amount, 6, blanks - 1);
    const auto gap = static_cast<std::size_t>(blanks - amountShift(amount, 6));
    int col = 10;
    for (std::string_view part : {std::string_view(line.text), std::string_view("   ").substr(0, gap),
                                  std::string_view(amount), std::string_view(currency)}) {
      v.writeAt(18, col, part, v.attribute());
      col += static_cast<int>(part.size());
    }
    // The line's cents counted before the wait, added once its key has come.
    ShownSum shown;
    shown.add(line.amount);
    if (scrollAndWait(host, l.escAborts) == ListStep::Aborted) break;
    if (l.secondKeyWait) readKey(host);
    total.add(shown);
  }
  v.resetScrollWindow();
  v.writeAt(20, 1, std::string(80, static_cast<char>(196)), v.attribute());
  const std::string totalLine = cp437(l.totalLine);
  v.writeAt(21, 2, totalLine, v.attribute());
  const int sumColumn = 69 - currencyWiderThanDM(p.currency);
  const std::string sum = amountWithin(total.total(), 6, sumColumn - (2 + static_cast<int>(totalLine.size())) - 1);
  v.writeAt(21, sumColumn - amountShift(sum, 6), sum + currency, v.attribute());
  if (total.leftOut)
    v.writeAt(23, 2, cp437("Nicht in der Summe:") + numberText(static_cast<double>(total.leftOut)) +
                         cp437(" Betrag/Beträge, die keine Zahl sind (Datei beschädigt)"),
              v.attribute());
  p.setMessageRow(24);
  p.say(cp437(l.closing));
  if (l.closingDropsKeys) {
    readKey(host);
  } else {
    host.keyboard.wait();
  }
  host.files.closeAll();
}

bool askRange(BankProgram& p, const RangeQuestion& q, long long count, long long& first, long long& last) {
  VideoMemory& v = p.host.video;
  p.eb.cell(BlockCell::CursorShown) = 1;
  v.writeAt(2, 20, cp437(q.heading), v.attribute());
  for (;;) {
    const ExitCode code = p.field(q.firstDescriptor, cp437(numberText(static_cast<double>(first))));
    if (code == ExitCode::Escape) return false;
    const long long from = std::llround(textValue(p.eb.content));
    if (code == ExitCode::Back || from < 1 || from > count) continue;
    first = from;
    for (;;) {
      const ExitCode lastCode = p.field(q.lastDescriptor, cp437(numberText(static_cast<double>(last))));
      if (lastCode == ExitCode::Escape) return false;
      if (lastCode == ExitCode::Back) break;
      const long long to = std::llround(textValue(p.eb.content));
      if (to < 1 || to > count) continue;
      last = to;
      if (to < from) {
        p.host.speaker.tone(100, 10);
        continue;
      }
      return true;
    }
  }
}

}  // namespace finovar
