// Cheque display: a cheque looked up by its number, shown and changed; the
// list of all cheques with their total.
#include <string>

#include "bank/amount_place.h"
#include "bank/bank_masks.h"
#include "bank/cheques.h"
#include "bank/frame_list.h"
#include "bank/functions.h"
#include "bank/number_match.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "printing/form_writer.h"
#include "records/record_scan.h"
#include "screen/choice.h"

namespace finovar {
namespace {

constexpr std::uint8_t kInverse = makeAttr(0, 7);
constexpr std::uint8_t kNormal = makeAttr(7, 0);

void showCheque(BankProgram& p, const ChequeRecord& c) {
  VideoMemory& v = p.host.video;
  // Each mark field whole, all four bytes of it.
  v.writeAt(7, 24, fitted(c.euroChequeMark, 4), kInverse);
  v.writeAt(7, 41, fitted(c.cashChequeMark, 4), kInverse);
  v.writeAt(7, 60, fitted(c.vrChequeMark, 4), kInverse);
  v.writeAt(9, 24, fitted(c.chequeNo, 13), kInverse);
  v.writeAt(9, 60, fitted(c.issueDate, 10), kInverse);
  v.writeAt(11, 24, fitted(c.accountNo, 12), kInverse);
  v.writeAt(11, 52, fitted(c.bank, 20), kInverse);
  v.writeAt(13, 24, fitted(c.payeeName, 20), kInverse);
  v.writeAt(13, 52, fitted(c.place, 20), kInverse);
  // "######.##  ": the two blanks after the format stand before the mask's currency.
  showAmount(v, 15, c.amount, 6, std::nullopt, 52, 40, kInverse);
  v.writeAt(15, 61, "  ", kInverse);
  v.writeAt(17, 29, fitted(c.reasonLine1, 43), kInverse);
  v.writeAt(18, 29, fitted(c.reasonLine2, 43), kInverse);
  v.writeAt(19, 29, fitted(c.reasonLine3, 43), kInverse);
  v.writeAt(20, 29, fitted(c.reasonLine4, 43), kInverse);
}

FrameListLine chequeLine(std::string_view bytes, Currency currency) {
  const ChequeRecord c = chequeLayout().decode(bytes);
  const std::string before = fitted(c.chequeNo, 13) + fitted(c.payeeName, 20) + "   " + fitted(c.issueDate, 10);
  const int amountColumn = static_cast<int>(before.size()) + 2;
  const PlacedAmount a = placeAmount(c.amount, 6, currency, amountColumn, static_cast<int>(before.size()) + 1);
  ShownSum amount;
  amount.add(c.amount);
  return {before + std::string(static_cast<std::size_t>(a.column - static_cast<int>(before.size())), ' ') + a.text,
          amount};
}

void listCheques(BankProgram& p, RecordFile& file) {
  VideoMemory& v = p.host.video;
  const ShownSum total = runFrameList(
      p, file, {"  Scheck-Nr.   ▐ Empfänger            ▐ Datum      ▐  Schecksumme  ", 72, 21, true},
      [&](std::string_view bytes) { return chequeLine(bytes, p.currency); });
  v.writeAt(22, 10, std::string(60, static_cast<char>(196)), kNormal);
  drawSideBars(v, 23, 72);
  v.writeAt(23, 10, "Gesamtsumme der ausgegebenen Schecks:", kNormal);
  showAmount(v, 23, total.totalOrNaN(), 7, p.currency, 57, 48, makeAttr(15, 0));
  closeFrameList(p);
}

enum class Lookup { Found, Menu };

// The look-up by cheque number, compared by numeric value ("123" finds
// "000123"); the first equal record is shown.
Lookup lookUp(BankProgram& p, RecordFile& file, long long& n) {
  const std::size_t numberAt = static_cast<std::size_t>(chequeLayout().offsetOf("ChequeNo"));
  for (;;) {
    p.host.video.writeAt(25, 1, std::string(80, ' '), kNormal);
    p.eb.message = cp437(" Welchen Scheck möchten Sie einsehen ?  ▌ Esc = Ende ▌ ");
    const ExitCode code = p.field("112409130007", p.eb.content);
    if (code == ExitCode::Escape) return Lookup::Menu;
    if (code == ExitCode::Back) continue;
    const NumberMatch matches(textValue(p.eb.content));
    const ScanEnd end = scanRecords(
        file, [&](std::string_view record) { return matches(record.substr(numberAt, 13)); });
    if (tellReadError(p, file.lastStatus())) continue;
    std::string bytes;
    if (end.match && file.read(end.match, bytes)) {
      n = end.match;
      showCheque(p, chequeLayout().decode(bytes));
      return Lookup::Found;
    }
    p.say(cp437("* Tut mir Leid, diese Schecknummer ist mir leider nicht bekannt."));
    p.host.pause(5000);
  }
}

// The choice lines from the first (shown == 0) or the second: back to the
// menu, or the display from its start after a list.
enum class After { Menu, Restart };

After choices(BankProgram& p, RecordFile& file, long long shown) {
  for (;;) {
    // "Ä" counts only once a cheque has been shown or stored.
    p.say(cp437(shown == 0 ? "          ▐  Alle (L)isten  ▌ (E)inzeln   ▌ Esc= Ende  ▌ "
                           : "    ▐  Alle (L)isten  ▌ (E)inzeln  ▌ Esc= Ende  ▌ (Ä)ndern ▌  "));
    const unsigned char c = waitForChoice(p.host, shown == 0 ? "LlEe" : "LlEe\x8E\x84");
    if (c == 27) return After::Menu;
    if (c == 'L' || c == 'l') {
      listCheques(p, file);
      return After::Restart;
    }
    if (c == 'E' || c == 'e') {
      if (lookUp(p, file, shown) == Lookup::Menu) return After::Menu;
      continue;
    }
    // (Ä)ndern the cheque shown: its fields become the entry values.
    std::string bytes;
    if (!file.read(shown, bytes)) {
      tellReadError(p, file.lastStatus());
      continue;
    }
    p.chequeValues = chequeLayout().decode(bytes);
    if (enterCheque(p, file, shown, bytes) == ChequeEntryEnd::Abandoned) return After::Menu;
  }
}

}  // namespace

Next chequeChoices(BankProgram& p, RecordFile& file, long long n) {
  if (choices(p, file, n) == After::Menu) return Next::ReturnToMenu;
  return showCheques(p);
}

Next showCheques(BankProgram& p) {
  VideoMemory& v = p.host.video;
  for (;;) {
    ChequeColours colours(p);
    showFunctionScreen(p, BankMask::Cheque);
    p.host.files.closeAll();
    auto file = openDataFile(p, chequeFileName(p.dataYear), kChequeRecordLength);
    if (!file) return Next::ReturnToMenu;
    v.writeAt(24, 1, std::string(80, ' '), kNormal);
    p.setMessageRow(24);
    const long long count = file->count();
    if (tellReadError(p, file->lastStatus())) return Next::ReturnToMenu;
    if (count == 0) {
      p.say(cp437("*Es sind noch keine Scheckeintragungen vorhanden. Erst anlegen."));
      p.host.pause(6000);
      return Next::ReturnToMenu;
    }
    if (choices(p, *file, 0) == After::Menu) return Next::ReturnToMenu;
  }
}

}  // namespace finovar
