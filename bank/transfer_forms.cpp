#include "bank/transfer_forms.h"

#include "engine/record_io.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "printing/amount_text.h"
#include "printing/form_writer.h"
#include "printing/print_job.h"

namespace finovar {

namespace {

// The texts of the extended form, each already at its printed width.
struct ExtendedForm {
  std::string payee;     // name and city
  std::string bankCode;  // of the payee
  std::string accountLine;
  std::string documentNo[3], documentExtra[3];
  float amount;
  std::string agreement, remark;
  bool ownAccount;
  std::string ownLine;  // the holder's account, name, street, postal code and city
};

std::string ownAccountLine(std::string_view accountNo, std::size_t accountWidth, std::string_view name,
                           std::string_view street, std::string_view postCode, std::string_view city) {
  return fitted(accountNo, accountWidth) + fitted(name, 15) + fitted(street, 15) + fitted(postCode, 4) + " " +
         fitted(city, 15);
}

std::string payeeAccountLine(std::string_view accountNo, std::string_view bankName,
                             std::string_view bankPlace) {
  return fitted(accountNo, 10) + "   " + fitted(bankName, 20) + fitted(bankPlace, 20);
}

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
  w.line(1).at(2, f.payee).at(45, f.bankCode);
  w.line(3).at(2, f.accountLine);
  for (int i = 0; i < 3; ++i) w.line(6 + i).at(2, kDocument + f.documentNo[i]).at(30, f.documentExtra[i]);
  amountAt(w.line(8), 43, f.amount, 2);  // after the third document's date
  w.line(9).code(printcode::CondensedOn).at(2, kAgreement + f.agreement);
  w.line(10).at(2, kRemark + f.remark);
  w.line(11).code(printcode::CondensedOff);
  if (f.ownAccount) {
    w.code(printcode::TenPitch);
    w.line(14).at(2, f.ownLine);
  }
  w.pad().code(printcode::EmphasisOff);
  return w.bytes();
}

std::string standardForm(const TransferRecord& r, TransferPrint use) {
  FormWriter w(kTransferFormLines);
  if (use == TransferPrint::Range) w.code(printcode::TenPitch);
  w.at(1, "   ").code(printcode::EmphasisOn);
  w.line(1).at(4, fitted(r.payeeName, 24) + fitted(r.payeeCity, 15));
  w.line(3).at(4, fitted(r.payeeAccountNo, 10)).at(43, fitted(r.payeeBankCode, 12));
  w.line(5).at(4, fitted(r.payeeBankName, 20) + fitted(r.payeeCity, 20));
  amountAt(w.line(7), 40, r.amount, 36);
  w.line(9).at(4, fitted(r.textLine1, 40));
  w.line(11).at(4, fitted(r.textLine2, 40));
  if (printsOwnAccount(r.printOwnAccount)) {
    w.line(12).code(printcode::TenPitch);
    w.line(13).at(4, fitted(r.senderName, 15) + fitted(r.senderStreet, 15) + fitted(r.senderPostCode, 4) +
                         " " + fitted(r.senderCity, 15));
    amountAt(w.line(15).at(4, fitted(r.senderAccountNo, 12)), 30, r.amount, 13);
  }
  w.pad().code(printcode::EmphasisOff);
  return w.bytes();
}

}  // namespace

std::string enteredTransferForm(const TransferEntry& e, const UserAccount& sender,
                                const PayeeAccount& payee) {
  return extendedForm({
      .payee = fitted(payee.name, 24) + fitted(payee.city, 18),
      .bankCode = fitted(payee.bankCode, 8),
      .accountLine = payeeAccountLine(payee.accountNo, payee.bankName, payee.bankPlace),
      .documentNo = {fitted(e.documentNo1, 15), fitted(e.documentNo2, 15), fitted(e.documentNo3, 15)},
      .documentExtra = {fitted(e.documentExtra1, 10), fitted(e.documentExtra2, 10),
                        fitted(e.documentExtra3, 10)},
      .amount = e.amount,
      .agreement = fitted(payee.agreement, 23),
      .remark = fitted(e.remark, 26),
      .ownAccount = printsOwnAccount(sender.printOwnAccount),
      .ownLine =
          ownAccountLine(sender.accountNo, 10, sender.name, sender.street, sender.postCode, sender.city),
  });
}

std::string storedTransferForm(Edition edition, const TransferRecord& r, TransferPrint use) {
  if (edition == Edition::Standard) return standardForm(r, use);
  return extendedForm({
      .payee = fitted(r.payeeName, 24) + fitted(r.payeeCity, 15),
      .bankCode = fitted(r.payeeBankCode, 12),
      .accountLine = payeeAccountLine(r.payeeAccountNo, r.payeeBankName, r.payeeBankPlace),
      .documentNo = {fitted(r.documentNo1, 15), fitted(r.documentNo2, 15), fitted(r.documentNo3, 15)},
      .documentExtra = {fitted(r.documentExtra1, 10), fitted(r.documentExtra2, 10),
                        fitted(r.documentExtra3, 10)},
      .amount = r.amount,
      .agreement = fitted(r.payeeAgreement, 22),
      .remark = fitted(r.remark, 26),
      .ownAccount = printsOwnAccount(r.printOwnAccount),
      .ownLine =
          ownAccountLine(r.senderAccountNo, 12, r.senderName, r.senderStreet, r.senderPostCode, r.senderCity),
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
