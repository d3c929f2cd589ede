#include "bank/transfer_forms.h"

#include "bank/amount_place.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "printing/form_writer.h"
#include "printing/print_job.h"

namespace finovar {

namespace {

// What the extended form prints: the accounts in the widths of where they
// come from, the entered fields, and the payee's agreement at its width.
struct ExtendedForm {
  const PaymentAccounts& accounts;
  PartyWidths party;
  std::size_t ownAccountWidth;
  const TransferEntry& entry;
  std::string agreement;
  Currency currency;
};

std::string extendedForm(const ExtendedForm& f) {
  static const std::string kDocument = cp437("Beleg-Nr. : ");
  static const std::string kAgreement = cp437("Vereinbarung: ");
  static const std::string kRemark = cp437("Bemerkung   : ");
  FormWriter w(kTransferFormLines);
  w.code(printcode::TenPitch).code(printcode::EmphasisOn);
  printPartyLines(w, f.accounts, f.party);
  const TransferEntry& e = f.entry;
  const std::string_view numbers[] = {e.documentNo1, e.documentNo2, e.documentNo3};
  const std::string_view extras[] = {e.documentExtra1, e.documentExtra2, e.documentExtra3};
  for (int i = 0; i < 3; ++i) w.line(6 + i).at(2, kDocument + fitted(numbers[i], 15)).at(30, fitted(extras[i], 10));
  amountOnForm(w.line(8), 43, e.amount, f.currency, 2);  // after the third document's date
  w.line(9).code(printcode::CondensedOn).at(2, kAgreement + f.agreement);
  w.line(10).at(2, kRemark + fitted(e.remark, 26));
  w.line(11).code(printcode::CondensedOff);
  if (printsOwnAccount(f.accounts.printOwnAccount)) {
    w.code(printcode::TenPitch);
    w.line(14).at(2, fitted(f.accounts.ownAccountNo, f.ownAccountWidth) + ownHolderText(f.accounts));
  }
  w.pad().code(printcode::EmphasisOff);
  return w.bytes();
}

std::string standardForm(const TransferRecord& r, TransferPrint use, Currency currency) {
  FormWriter w(kTransferFormLines);
  if (use == TransferPrint::Range) w.code(printcode::TenPitch);
  w.at(1, "   ").code(printcode::EmphasisOn);
  printStandardPartyLines(w, r, {24, 15, 12}, r.partyCity);
  amountOnForm(w.line(7), 40, r.amount, currency, 36);
  w.line(9).at(4, fitted(r.textLine1, 40));
  w.line(11).at(4, fitted(r.textLine2, 40));
  if (printsOwnAccount(r.printOwnAccount)) {
    w.line(12).code(printcode::TenPitch);
    amountOnForm(printStandardOwnLines(w, r), 30, r.amount, currency, 13);
  }
  w.pad().code(printcode::EmphasisOff);
  return w.bytes();
}

}  // namespace

std::string enteredTransferForm(const TransferEntry& e, const UserAccount& sender, const PayeeAccount& payee,
                                Currency currency) {
  return extendedForm(
      {paymentAccounts(sender, payee), {24, 18, 8}, 10, e, fitted(payee.agreement, 23), currency});
}

std::string storedTransferForm(Edition edition, const TransferRecord& r, TransferPrint use, Currency currency) {
  if (edition == Edition::Standard) return standardForm(r, use, currency);
  return extendedForm({r, {24, 15, 12}, 12, entryOf(r), fitted(r.payeeAgreement, 22), currency});
}

std::string singleFormPrinterMessage() {
  return cp437("* Bitte Drucker einschalten. / Oder Papier einlegen. ▌");
}
std::string rangePrinterMessage() {
  return cp437("*▌ Bitte den Drucker einschalten. / Oder Papier einlegen. ▌");
}

bool printTransferForm(BankProgram& p, std::string_view form) {
  PrintJob job(p.host, p.engine, p.eb, PrinterMessages::same(singleFormPrinterMessage()));
  job.print(form);
  return job.finish().completed();
}

bool printTransferRange(BankProgram& p, RecordFile& file, long long first, long long last) {
  const auto& layout = transferLayout(p.edition);
  return printRecordRange(p, file, first, last, "Überweisung", [&](std::string_view bytes) {
    return storedTransferForm(p.edition, layout.decode(bytes), TransferPrint::Range, p.currency);
  });
}

bool printRecordRange(BankProgram& p, RecordFile& file, long long first, long long last, const char* recordWord,
                      const std::function<std::string(std::string_view bytes)>& formOf) {
  PrintJob job(p.host, p.engine, p.eb, PrinterMessages::same(rangePrinterMessage()));
  std::string bytes;
  for (long long n = first; n <= last; ++n) {
    if (!file.read(n, bytes)) {
      job.finish(printcode::EmphasisOff);
      const IoStatus& status = file.lastStatus();
      p.say("* " + cp437(recordWord) + " Nr." + numberText(static_cast<double>(n)) + cp437(" nicht lesbar: ") +
            (status.ok() ? cp437("sie ist nicht gespeichert") : ioErrorText(status)));
      p.host.pause(6000);
      return false;
    }
    if (!job.print(formOf(bytes))) break;
  }
  return job.finish(printcode::EmphasisOff).completed();
}

}  // namespace finovar
