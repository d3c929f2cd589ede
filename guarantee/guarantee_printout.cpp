#include "guarantee/guarantee_printout.h"

#include "platform/terminal/cp437.h"
#include "printing/amount_text.h"
#include "printing/form_writer.h"

namespace finovar {

namespace {
// From the end of "Sicherheit    : ######.## DM" (column 35) to column 75,
// the end of the rules; " EUR" takes one of them.
constexpr int kPrintoutRoom = 40;
}  // namespace

std::string guaranteePrintout(const GuaranteeRecord& r, Currency currency) {
  const std::string rule(66, '-');
  FormWriter w;
  w.line(3).code(printcode::TwelvePitch).code(printcode::EmphasisOn).at(10, rule);
  w.line(4).at(8, "Urkundennummer: " + fitted(r.certificateNo, 20) + "  " + "Kontonummer:    " +
                      fitted(r.accountNumber, 13));
  w.line(5).at(8, rule);
  w.line(6).at(8, "Ausgabedatum  : " + fitted(r.issueDate, 10) + " ---------> " + cp437("Rückkommdatum: ") +
                      fitted(r.returnDate, 10));
  w.line(7).at(8, rule);
  w.line(8).at(8, cp437("Bürgschaftsart: ") + fitted(r.guaranteeKind, 37));
  w.line(9).at(8, "Auftraggeber  : " + fitted(r.principal, 37));
  w.line(10).at(8, "Bauvorhaben   : " + fitted(r.buildingProject, 37));
  // Nothing may move the label's column: a wider amount takes the blanks
  // after it, up to where the rules end.
  w.line(11).at(8, "Sicherheit    : " + amountWithin(r.securityAmount, 6,
                                                            kPrintoutRoom - currencyWiderThanDM(currency)) +
                      currencyAfterAmount(currency));
  w.line(13).at(8, cp437("Art der ausgeführten Arbeiten: ") + fitted(r.workDone, 37));
  w.line(14).at(8, rule);
  w.line(15).code(printcode::EmphasisOff);
  return w.bytes();
}

std::array<std::string, 12> guaranteeCard(const GuaranteeRecord& r, Currency currency) {
  const std::string v = cp437("│"), dbl(71, '\xCD');
  // A wider amount takes dots of the leader, keeping at least nine; "EUR"
  // takes the blank after "DM".
  const std::string amount = amountWithin(r.securityAmount, 6, 30);
  return {
      cp437("╒") + dbl + cp437("╕"),
      v + "   Urkundennummer: " + fitted(r.certificateNo, 20) + "  " + "Kontonummer:    " +
          fitted(r.accountNumber, 13) + " " + v,
      cp437("╞") + dbl + cp437("╡"),
      v + "   Ausgabedatum  : " + fitted(r.issueDate, 10) + " ---------> " + cp437("Rückkommdatum: ") +
          fitted(r.returnDate, 10) + "     " + v,
      cp437("╞") + dbl + cp437("╡"),
      v + cp437("   Bürgschaftsart: ") + fitted(r.guaranteeKind, 37) + std::string(15, ' ') + v,
      v + "   Auftraggeber  : " + fitted(r.principal, 37) + std::string(15, ' ') + v,
      v + "   Bauvorhaben   : " + fitted(r.buildingProject, 37) + std::string(15, ' ') + v,
      v + "   Sicherheit    : " + std::string(static_cast<std::size_t>(39 - amountShift(amount, 6)), '.') + amount +
          (currency == Currency::EUR ? " EUR" : " DM ") + v,
      v + std::string(71, ' ') + v,
      v + cp437("   Art der ausgeführten Arbeiten: ") + fitted(r.workDone, 37) + v,
      cp437("╘") + dbl + cp437("╛"),
  };
}

}  // namespace finovar
