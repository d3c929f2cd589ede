// Transfer display: one transfer by its running number (and its change),
// the lists for one payee and for all with their totals, and the printing
// of a range of transfers.
#include <cmath>
#include <string>
#include <vector>

#include "bank/bank_masks.h"
#include "bank/functions.h"
#include "bank/payment_display.h"
#include "bank/transfer_fields.h"
#include "bank/transfer_forms.h"
#include "bank/transfer_screen.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "printing/amount_text.h"

namespace finovar {
namespace {

constexpr std::uint8_t kValue = makeAttr(15, 0);
constexpr std::size_t kListKeyLength = 10;
constexpr int kAmountColumn = 57;

enum class Shown { No, Yes, Abandoned };

// Transfer n into `r` (and its bytes); false when it cannot be read, the
// user told of a read error.
bool readTransfer(BankProgram& p, RecordFile& file, long long n, TransferRecord& r,
                  std::string* bytes = nullptr) {
  std::string b;
  if (!file.read(n, b)) {
    tellReadError(p, file.lastStatus());
    return false;
  }
  r = transferLayout(p.edition).decode(b);
  if (bytes) *bytes = std::move(b);
  return true;
}

void showTransfer(BankProgram& p, const TransferRecord& r) {
  VideoMemory& v = p.host.video;
  const bool extended = p.edition == Edition::Extended;
  showPayeeArea(v, r.partyName.substr(0, 24) + r.partyCity.substr(0, 15), r.partyBankCode, r.partyAccountNo,
                r.partyBankName.substr(0, 26) + (extended ? r.partyBankPlace : r.partyCity).substr(0, 15),
                r.payeeAgreement, 30);
  if (extended) {
    v.writeAt(12, 21, r.documentNo1, kValue);
    v.writeAt(12, 42, r.documentExtra1, kValue);
    v.writeAt(13, 21, r.documentNo2, kValue);
    v.writeAt(13, 42, r.documentExtra2, kValue);
    v.writeAt(14, 21, r.documentNo3, kValue);
    v.writeAt(14, 42, r.documentExtra3, kValue);
    v.writeAt(16, 21, r.transferDate, kValue);
    v.writeAt(17, 21, r.remark, kValue);
  } else {
    v.writeAt(14, 13, r.textLine1, kValue);
    v.writeAt(15, 13, r.textLine2, kValue);
    v.writeAt(17, 17, r.transferDate, kValue);
  }
  // The amount's area: a wider value may take the free columns before it
  // (up to the second text line in the standard edition), cleared first so
  // that no digit of the record shown before stays.
  const int room = extended ? kAmountColumn - 3 : kAmountColumn - 54;
  v.writeAt(15, kAmountColumn - room, std::string(static_cast<std::size_t>(room), ' '), makeAttr(7, 0));
  const std::string amount = amountWithin(r.amount, 6, room);
  v.writeAt(15, kAmountColumn - amountShift(amount, 6), amount, kValue);
  showSenderArea(v, r.ownAccountNo, r.ownBankName.substr(0, 17), r.ownBankPlace.substr(0, 13));
}

void listTransfers(BankProgram& p, RecordFile& file, const char* totalLine, const char* closing,
                   const std::string& key) {
  PaymentListing l;
  l.heading = " Nummer ▐ Name / Vorname          ▐ Wohnort         ▐ Überweis.Datum▐ Summe     ";
  l.totalLine = totalLine;
  l.closing = closing;
  // The fields the list shows are taken from the record as read; the
  // record is never decoded whole.
  const RecordLayout<TransferRecord>& layout = transferLayout(p.edition);
  const FieldPlace name = layout.placeOf("PayeeName"), city = layout.placeOf("PayeeCity"),
                   date = layout.placeOf("TransferDate");
  const auto amountAt = static_cast<std::size_t>(layout.offsetOf("Amount"));
  l.lineOf = [&](long long n, ListLine& line) {
    const std::string_view bytes = file.view(n);
    if (bytes.empty()) {
      tellReadError(p, file.lastStatus());
      return false;
    }
    line.listed = key.empty() || name.in(bytes).substr(0, kListKeyLength) == key;
    line.text.assign(name.in(bytes));
    line.text.append(city.in(bytes).substr(0, 18)).append("  ").append(date.in(bytes));
    line.amount = getSingle(bytes, amountAt);
    return true;
  };
  listPayments(p, file.count(), l);
}

// The change of the shown transfer; each field taken is written back into
// its own place of the stored record. False when F2 in the first field
// abandoned it.
bool changeTransfer(BankProgram& p, RecordFile& file, long long n) {
  std::string bytes;
  TransferRecord r;
  if (!readTransfer(p, file, n, r, &bytes)) return true;  // nothing to change from
  TransferEntry entry = entryOf(r);
  p.transferValues = entry;
  p.host.video.writeAt(25, 10, std::string(61, ' '), makeAttr(7, 0));
  p.setMessageRow(24);
  std::vector<const char*> changed;
  if (askTransferFields(p, transferChangeFields(p.edition), entry, false, &changed) == SequenceEnd::BackFromFirst)
    return false;
  p.transferValues = entry;
  TransferRecord updated = r;
  applyEntry(updated, entry);
  if (bytes.size() < static_cast<std::size_t>(transferRecordLength(p.edition)))
    bytes.resize(transferRecordLength(p.edition), ' ');
  for (const char* name : changed) transferLayout(p.edition).encodeField(bytes, name, updated);
  if (storeRecord(p, file, n, bytes)) p.host.pause(3000);
  return true;
}

void printRange(BankProgram& p, RecordFile& file) {
  static const RangeQuestion question = {" Drucke Überweisung-Nr.  von: ... bis: ... ", "215002030007",
                                         "215902030007"};
  if (askRange(p, question, file.count(), p.rangeFirst, p.rangeLast))
    printTransferRange(p, file, p.rangeFirst, p.rangeLast);
}

}  // namespace

Next showTransfers(BankProgram& p) {
  VideoMemory& v = p.host.video;
  for (;;) {  // step 1, also after a listing or a printing
    showFunctionScreen(p, BankMask::Transfer);
    v.writeAt(4, 11, cp437(" Ü B E R W E I S U N G E N - A N Z E I G E N - Ä N D E R N"), makeAttr(0, 7));
    long long current = 0;
    Shown shown = Shown::No;
    bool restart = false;
    while (!restart) {  // step 2
      p.host.files.closeAll();
      auto file = openDataFile(p, transferFileName(p.edition, p.dataYear), transferRecordLength(p.edition));
      if (!file) return Next::ReturnToMenu;
      const long long count = file->count();
      p.setMessageRow(24);
      if (count == 0) {
        p.say(cp437("* Es sind noch keine Überweisungen geschrieben worden. Erst anlegen."));
        p.host.pause(6000);
        return Next::ReturnToMenu;
      }
      bool again = false;  // back to step 2
      while (!again && !restart) {  // step 3
        p.setMessageRow(24);
        p.say(cp437(shown == Shown::Yes
                        ? "▐ (D)rucken von - bis ▌ (E)inzeln  ▌ (N)ame  ▌ (Ä)ndern ▐ Esc= Ende ▐ "
                        : "▐ (D)rucken von - bis ▌ (E)inzeln  ▌ (N)ame  ▌ (A)lle ▐ Esc= Ende ▐         "));
        const Key k = p.host.keyboard.wait();
        if (k == keys::Esc) return Next::ReturnToMenu;
        switch (k.ch) {
          case 'E':
          case 'e': {
            const ExitCode code =
                askRunningNumber(p, "Welche Lfd. Überweisungsnummer wollen Sie einlesen ▐  Esc=Ende ▐       ",
                                 count, current);
            if (code == ExitCode::Escape) return Next::ReturnToMenu;
            if (code == ExitCode::Back) {
              again = true;
              break;
            }
            TransferRecord r;
            if (!readTransfer(p, *file, current, r)) break;
            showTransfer(p, r);
            shown = Shown::Yes;
            break;
          }
          case 'N':
          case 'n': {
            ExitCode code;
            do {
              p.eb.message = cp437(" Empfänger Listen ?▐         Bitte geben Sie den Namen ein.");
              code = p.field("111107200007", p.transferListName);
            } while (code == ExitCode::Back);
            if (code == ExitCode::Escape) return Next::ReturnToMenu;
            p.transferListName = p.eb.content;
            std::string key = p.transferListName.substr(0, kListKeyLength);
            key.resize(kListKeyLength, ' ');
            listTransfers(p, *file, "Gesamtsumme der Überweisungen für den Empfänger:",
                          "*Habe keine weiteren Daten für den Empfänger gefunden.▐Taste Drücken▐  ", key);
            restart = true;
            break;
          }
          case 'A':
          case 'a':
            listTransfers(p, *file, "Gesamtsumme der Überweisungen für die Empfänger:",
                          "*Habe keine weiteren Daten für die Empfänger gefunden▐Taste Drücken▐ ", "");
            restart = true;
            break;
          case 'D':
          case 'd':
            printRange(p, *file);
            restart = true;
            break;
          case 142:  // Ä
          case 132:  // ä
            if (shown == Shown::No) break;
            shown = changeTransfer(p, *file, current) ? Shown::Yes : Shown::Abandoned;
            break;
          default:
            break;
        }
      }
    }
  }
}

}  // namespace finovar
