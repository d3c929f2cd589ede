#include "bank/deduction_form.h"

#include "bank/amount_place.h"
#include "bank/transfer_forms.h"
#include "platform/terminal/cp437.h"
#include "printing/amount_text.h"
#include "printing/form_writer.h"
#include "printing/print_job.h"

namespace finovar {

namespace {

// An amount at `column` of the current line; a wider one moves left into
// the blanks before it (one blank kept after the text before it).
template <typename T>
void amountAt(FormWriter& w, int column, T value, int places, std::optional<Currency> currency) {
  const PlacedAmount a = placeAmount(value, places, currency, column, w.nextColumn() + 1);
  w.at(a.column, a.text);
}

}  // namespace

std::string deductionForm(const DeductionRecord& r, int vatRate, Currency currency) {
  const std::string rule(68, '-');
  FormWriter w(kDeductionFormLines);
  w.line(7).code(printcode::TwelvePitch).code(printcode::EmphasisOn);
  w.at(20, cp437("  Bei Überweisungen vorgenommene Kürzungen von Netto "));
  w.line(8).at(18, "  -------------------------------------------------- ");
  w.line(10).at(10, cp437("Empfänger    : ") + fitted(r.payeeName, 13));
  w.line(11).at(10, "Rechnungs-Nr.: " + fitted(r.invoiceNo, 13));
  w.at(40, cp437("Überweisungsdatum: ") + fitted(r.transferDate, 10));
  w.line(12).at(10, cp437("╔══════════╦═══════╦═════════════╦═════════╦══════════╦═════════════╗"));
  w.line(13).at(10, cp437("║ Pos.- Nr.║ Seite ║ Artikel-Nr. ║  Menge  ║    EP.   ║ Gesamt-Netto║"));
  w.line(14).at(10, cp437("╚══════════╩═══════╩═════════════╩═════════╩══════════╩═════════════╝"));
  for (int k = 0; k < kDeductionPositions; ++k) {
    const DeductionPosition& pos = r.positions[k];
    w.line(15 + k).at(13, fitted(pos.positionNo, 4)).at(23, fitted(pos.page, 4)).at(32, fitted(pos.articleNo, 12));
    amountAt(w, 45, pos.quantity, 3, std::nullopt);
    amountAt(w, 52, pos.unitPrice, 5, currency);
    amountAt(w, 66, pos.netAmount, 6, currency);
  }
  // The totals are those of the positions as printed above them.
  const DeductionTotals totals = deductionTotals(deductionNet(r), vatRate);
  w.line(25).at(10, rule);
  w.line(26).at(10, cp437("Gesamtnetto-Summe der vorgenommen Kürzung:"));
  amountAt(w, 66, totals.net, 6, currency);
  w.line(27).at(10, dottedLabel(vatRateText(vatRate) + " % Mehrwertsteuern ", 42));
  amountAt(w, 66, totals.tax, 6, currency);
  w.line(28).at(10, rule);
  w.line(29).at(10, "Gesamtbrutto-Summe ......................:");
  amountAt(w, 66, totals.gross, 6, currency);
  w.line(30).at(10, std::string(68, static_cast<char>(205)));
  w.line(32).at(10, cp437("Grund der Kürzung :") + fitted(r.reason, 45));
  w.line(33).at(10, rule);
  w.pad().code(printcode::EmphasisOff);
  return w.bytes();
}

bool printDeduction(BankProgram& p, const DeductionRecord& r) {
  PrintJob job(p.host, p.engine, p.eb, PrinterMessages::same(rangePrinterMessage()));
  job.print(deductionForm(r, p.vatRate, p.currency));
  return job.finish().completed();
}

}  // namespace finovar
