#include "bank/transfer_forms.h"

#include "engine/record_io.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "printing/amount_text.h"
#include "printing/form_writer.h"
#include "printing/print_job.h"

namespace finovar {

namespace {

// The texts of the extended form: the accounts, the entered texts at their
// printed widths.
struct ExtendedForm {
  const PaymentAccounts& accounts;
  PartyWidths party;
  std::size_t ownAccountWidth;
  std::string documentNo[3], documentExtra[3];
  float amount;
  std::string agreement, remark;
};

// An amount placed on a form line so that its format ends where it always
// does; a wider value takes at most `room` of the free columns before it.
FormWriter& amountAt(FormWriter& w, int column, float amount, int room) {
  const std::string text = amountWithin(amount, 6, room);
  return w.at(column - amountShift(text, 6), text + " DM");
}

std::string extendedForm(const ExtendedForm& f) {
  static const std::string kDocument = cp437("Beleg-Nr. : ");
  static const std::string kAgreement = cp437("Vereinbarung: ");
  static const std::string kRemark = cp437("Bemerkung   : ");
  FormWriter w(kTransferFormLines);
  w.code(printcode::TenPitch).code(printcode::EmphasisOn);
  printPartyLines(w, f.accounts, f.party);
  for (int i = 0; i < 3; ++i) w.line(6 + i).at(2, kDocument + f.documentNo[i]).at(30, f.documentExtra[i]);
  amountAt(w.line(8), 43, f.amount, 2);  // after the third document's date
  w.line(9).code(printcode::CondensedOn).at(2, kAgreement + f.agreement);
  w.line(10).at(2, kRemark + f.remark);
  w.line(11).code(printcode::CondensedOff);
  if (printsOwnAccount(f.accounts.printOwnAccount)) {
    w.code(printcode::TenPitch);
    w.line(14).at(2, fitted(f.accounts.ownAccountNo, f.ownAccountWidth) + ownHolderText(f.accounts));
  }
  w.pad().code(printcode::EmphasisOff);
  return w.bytes();
}

std::string standardForm(const TransferRecord& r, TransferPrint use) {
  FormWriter w(kTransferFormLines);
  if (use == TransferPrint::Range) w.code(printcode::TenPitch);
  w.at(1, "   ").code(printcode::EmphasisOn);
  printStandardPartyLines(w, r, {24, 15, 12}, r.partyCity);
  amountAt(w.line(7), 40, r.amount, 36);
  w.line(9).at(4, fitted(r.textLine1, 40));
  w.line(11).at(4, fitted(r.textLine2, 40));
  if (printsOwnAccount(r.printOwnAccount)) {
    w.line(12).code(printcode::TenPitch);
    amountAt(printStandardOwnLines(w, r), 30, r.amount, 13);
  }
  w.pad().code(printcode::EmphasisOff);
  return w.bytes();
}

}  // namespace

std::string enteredTransferForm(const TransferEntry& e, const UserAccount& sender,
                                const PayeeAccount& payee) {
  return extendedForm({
      .accounts = paymentAccounts(sender, payee),
      .party = {24, 18, 8},
      .ownAccountWidth = 10,
      .documentNo = {fitted(e.documentNo1, 15), fitted(e.documentNo2, 15), fitted(e.documentNo3, 15)},
      .documentExtra = {fitted(e.documentExtra1, 10), fitted(e.documentExtra2, 10),
                        fitted(e.documentExtra3, 10)},
      .amount = e.amount,
      .agreement = fitted(payee.agreement, 23),
      .remark = fitted(e.remark, 26),
  });
}

std::string storedTransferForm(Edition edition, const TransferRecord& r, TransferPrint use) {
  if (edition == Edition::Standard) return standardForm(r, use);
  return extendedForm({
      .accounts = r,
      .party = {24, 15, 12},
      .ownAccountWidth = 12,
      .documentNo = {fitted(r.documentNo1, 15), fitted(r.documentNo2, 15), fitted(r.documentNo3, 15)},
      .documentExtra = {fitted(r.documentExtra1, 10), fitted(r.documentExtra2, 10),
                        fitted(r.documentExtra3, 10)},
      .amount = r.amount,
      .agreement = fitted(r.payeeAgreement, 22),
      .remark = fitted(r.remark, 26),
  });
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
    return storedTransferForm(p.edition, layout.decode(bytes), TransferPrint::Range);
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
