// Deduction display: a deduction looked up by its invoice number, shown,
// printed or changed; the list of all deductions with the net total, the
// VAT at the rate of the setting and the gross total.
#include <string>

#include "bank/amount_place.h"
#include "bank/bank_masks.h"
#include "bank/deduction_form.h"
#include "bank/deductions.h"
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

constexpr std::uint8_t kValue = makeAttr(15, 0);
constexpr std::uint8_t kInverse = makeAttr(0, 7);

void showDeduction(BankProgram& p, long long n, const DeductionRecord& r) {
  VideoMemory& v = p.host.video;
  v.writeAt(1, 67, cp437(" Nr.:" + numberText(static_cast<double>(n)) + " "), kInverse);
  v.writeAt(6, 20, fitted(r.invoiceNo, 13), kValue);
  v.writeAt(6, 63, fitted(r.transferDate, 10), kValue);
  v.writeAt(7, 20, fitted(r.payeeName, 13), kValue);
  for (int k = 0; k < kDeductionPositions; ++k) {
    const DeductionPosition& pos = r.positions[k];
    const int row = 11 + k;
    v.writeAt(row, 9, fitted(pos.positionNo, 4), kValue);
    v.writeAt(row, 17, fitted(pos.page, 4), kValue);
    v.writeAt(row, 26, fitted(pos.articleNo, 12), kValue);
    showAmount(v, row, pos.quantity, 3, std::nullopt, 41, 40, kValue);
    showAmount(v, row, pos.unitPrice, 5, std::nullopt, 49, 48, kValue);
    showAmount(v, row, pos.netAmount, 6, p.currency, 61, 60, kValue, 2);  // two columns up to the frame
  }
  showAmount(v, 7, deductionNet(r).totalOrNaN(), 6, p.currency, 61, 60, kInverse, 2);
  v.writeAt(22, 28, fitted(r.reason, 45), kValue);
}

// The list line of a record: payee, invoice number, date, net total (the
// sum of its positions as they are shown).
FrameListLine deductionLine(std::string_view bytes, Currency currency) {
  const DeductionRecord r = decodeDeduction(bytes);
  const ShownSum net = deductionNet(r);
  const std::string before = fitted(r.payeeName, 13) + fitted(r.invoiceNo, 13) + "   " + fitted(r.transferDate, 10);
  const int amountColumn = static_cast<int>(before.size()) + 9;
  const PlacedAmount a = placeAmount(net.totalOrNaN(), 6, currency, amountColumn, static_cast<int>(before.size()) + 1);
  return {before + std::string(static_cast<std::size_t>(a.column - static_cast<int>(before.size())), ' ') + a.text,
          net};
}

void listDeductions(BankProgram& p, RecordFile& file) {
  VideoMemory& v = p.host.video;
  const ShownSum net = runFrameList(
      p, file, {"   Empfänger   ▐ Rechnungs-Nummer ▐ Datum        ▐ Kürzung Netto    ", 73, 19, false},
      [&](std::string_view bytes) { return deductionLine(bytes, p.currency); });
  const DeductionTotals totals = deductionTotals(net, p.vatRate);
  const std::uint8_t frame = makeAttr(7, 0);
  v.writeAt(20, 10, std::string(60, static_cast<char>(196)), frame);
  drawSideBars(v, 23, 73);
  v.writeAt(21, 10, cp437("Gesamtsumme der Kürzungen Netto.....:"), frame);
  showAmount(v, 21, totals.net, 7, p.currency, 57, 48, frame);
  v.writeAt(22, 10, dottedLabel(vatRateText(p.vatRate) + " % Mwst. ", 37), frame);
  showAmount(v, 22, totals.tax, 7, p.currency, 57, 48, frame);
  v.writeAt(23, 10, cp437("Gesamtsumme der Kürzungen Brutto....:"), kValue);
  showAmount(v, 23, totals.gross, 7, p.currency, 57, 48, kValue);
  closeFrameList(p);
}

enum class Lookup { Found, Back, Menu };

// The look-up by invoice number, compared by numeric value ("0815" finds
// "815"); the first equal record is shown.
Lookup lookUp(BankProgram& p, RecordFile& file, long long& n, DeductionRecord& r, std::string& bytes) {
  for (;;) {
    p.eb.message = cp437(" Welche Rechnungsnummer wollen Sie einlesen ? ▐ Esc = Ende ▐");
    const ExitCode code = p.field("112006130007", p.eb.content);
    if (code == ExitCode::Escape) return Lookup::Menu;
    if (code == ExitCode::Back) continue;
    const NumberMatch matches(textValue(p.eb.content));
    const auto& layout = deductionLayout();
    const std::size_t invoiceAt = static_cast<std::size_t>(layout.offsetOf("InvoiceNo"));
    const ScanEnd end = scanRecords(
        file, [&](std::string_view record) { return matches(record.substr(invoiceAt, 13)); });
    if (tellReadError(p, file.lastStatus())) continue;
    // The question offers next the invoice number of the last record read.
    if (end.last) {
      const std::string_view last = file.view(end.last);
      if (!last.empty()) p.eb.content = std::string(last.substr(invoiceAt, 13));
    }
    if (end.match && file.read(end.match, bytes)) {
      n = end.match;
      r = decodeDeduction(bytes);
      showDeduction(p, n, r);
      return Lookup::Found;
    }
    p.say(cp437("* Tut mir Leid, für diese Rechnungs-Nummer liegt keine Kürzung vor."));
    p.host.pause(5000);
  }
}

}  // namespace

Next showDeductions(BankProgram& p) {
  VideoMemory& v = p.host.video;
  for (;;) {  // step 1, also after a listing
    showFunctionScreen(p, BankMask::Deduction);
    v.writeAt(4, 20, cp437("   Rechnungskürzungen Anzeigen / Ändern   "), kInverse);
    v.setColour(7, 0);
    bool relist = false;
    while (!relist) {  // step 2
      p.host.files.closeAll();
      auto file = openDataFile(p, deductionFileName(p.dataYear), kDeductionRecordLength);
      if (!file) return Next::ReturnToMenu;
      p.setMessageRow(25);
      const long long count = file->count();
      if (tellReadError(p, file->lastStatus())) return Next::ReturnToMenu;
      if (count == 0) {
        p.say(cp437("* Es wurden noch keine Rechnungskürzungen angelegt. "));
        p.host.pause(5000);
        return Next::ReturnToMenu;
      }
      p.say(cp437("              ▐ (L)isten ▐  (E)inzeln ▌ Esc= Ende  ▌ "));
      const unsigned char first = waitForChoice(p.host, "LlEe");
      if (first == 27) return Next::ReturnToMenu;
      if (first == 'L' || first == 'l') {
        listDeductions(p, *file);
        relist = true;
        break;
      }
      long long n = 0;
      DeductionRecord r;
      std::string bytes;
      if (lookUp(p, *file, n, r, bytes) == Lookup::Menu) return Next::ReturnToMenu;
      for (;;) {  // the second choice line
        p.say(cp437("  ▐ (L)isten ▐ (D)rucken  ▌ (E)inzeln ▌ Esc= Ende  ▌ (Ä)ndern ▌         "));
        const unsigned char c = waitForChoice(p.host, "LlDdEe\x8E\x84");
        if (c == 27) return Next::ReturnToMenu;
        if (c == 'L' || c == 'l') {
          listDeductions(p, *file);
          relist = true;
          break;
        }
        if (c == 'E' || c == 'e') break;
        if (c == 'D' || c == 'd') {
          printDeduction(p, r);
          continue;
        }
        // (Ä)ndern: the shown record's fields become the entry values and
        // are asked on this screen; the change is stored under its number.
        p.deductionValues = r;
        return enterDeduction(p, *file, n, bytes);
      }
    }
  }
}

}  // namespace finovar
