// Transfer display: one transfer by its running number (and its change),
// the lists for one payee and for all with their totals, and the printing
// of a range of transfers.
#include <cmath>
#include <string>
#include <vector>

#include "bank/bank_masks.h"
#include "bank/functions.h"
#include "engine/record_io.h"
#include "bank/transfer_fields.h"
#include "bank/transfer_forms.h"
#include "bank/transfer_screen.h"
#include "platform/cp437.h"
#include "platform/number_text.h"
#include "printing/amount_text.h"
#include "screen/direct_video.h"
#include "screen/list_loop.h"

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
  showPayeeArea(v, r.payeeName.substr(0, 24) + r.payeeCity.substr(0, 15), r.payeeBankCode, r.payeeAccountNo,
                r.payeeBankName.substr(0, 26) + (extended ? r.payeeBankPlace : r.payeeCity).substr(0, 15),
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
  showSenderArea(v, r.senderAccountNo, r.senderBankName.substr(0, 17), r.senderBankPlace.substr(0, 13));
}

struct Listing {
  const char* totalLine;
  const char* closing;
  std::string key;  // empty: every transfer
};

void listTransfers(BankProgram& p, RecordFile& file, const Listing& l) {
  Host& host = p.host;
  VideoMemory& v = host.video;
  float total = 0;
  v.clear();
  v.writeAt(1, 1, cp437(" Nummer ▐ Name / Vorname          ▐ Wohnort         ▐ Überweis.Datum▐ Summe     "),
            makeAttr(0, 7));
  v.writeAt(2, 1, std::string(80, static_cast<char>(205)), makeAttr(7, 0));
  v.writeAt(22, 1, std::string(80, static_cast<char>(205)), makeAttr(7, 0));
  v.setColour(15, 0);
  const long long count = file.count();
  for (long long n = 1; n <= count; ++n) {
    v.setScrollWindow(3, 20);
    TransferRecord r;
    if (!readTransfer(p, file, n, r)) break;
    if (!l.key.empty() && r.payeeName.compare(0, kListKeyLength, l.key) != 0) continue;
    v.writeAt(18, 2, cp437(numberText(static_cast<double>(n))), v.attribute());
    const std::string amount = amountWithin(r.amount, 6, 2);  // one blank stays after the date
    v.writeAt(18, 10,
              r.payeeName + r.payeeCity.substr(0, 18) + "  " + r.transferDate +
                  std::string(static_cast<std::size_t>(3 - amountShift(amount, 6)), ' ') + amount + " DM",
              v.attribute());
    if (scrollAndWait(host) == ListStep::Aborted) break;
    total += r.amount;
  }
  v.resetScrollWindow();
  v.writeAt(20, 1, std::string(80, static_cast<char>(196)), v.attribute());
  const std::string totalLine = cp437(l.totalLine);
  v.writeAt(21, 2, totalLine, v.attribute());
  const std::string sum = amountWithin(total, 6, 69 - (2 + static_cast<int>(totalLine.size())) - 1);
  v.writeAt(21, 69 - amountShift(sum, 6), sum + " DM", v.attribute());
  p.setMessageRow(24);
  p.say(cp437(l.closing));
  readKey(host);
  host.files.closeAll();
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

// The range dialogue; true when forms were printed (or tried), false when
// the user left it with ESC.
void printRange(BankProgram& p, RecordFile& file) {
  VideoMemory& v = p.host.video;
  const long long count = file.count();
  p.eb.cell(BlockCell::CursorShown) = 1;
  v.writeAt(2, 20, cp437(" Drucke Überweisung-Nr.  von: ... bis: ... "), v.attribute());
  for (;;) {
    const ExitCode code = p.field("215002030007", cp437(numberText(static_cast<double>(p.rangeFirst))));
    if (code == ExitCode::Escape) return;
    const long long first = std::llround(textValue(p.eb.content));
    if (code == ExitCode::Back || first < 1 || first > count) continue;
    p.rangeFirst = first;
    for (;;) {
      const ExitCode lastCode = p.field("215902030007", cp437(numberText(static_cast<double>(p.rangeLast))));
      if (lastCode == ExitCode::Escape) return;
      if (lastCode == ExitCode::Back) break;
      const long long last = std::llround(textValue(p.eb.content));
      if (last < 1 || last > count) continue;
      p.rangeLast = last;
      if (last < first) {
        p.host.speaker.tone(100, 10);
        continue;
      }
      printTransferRange(p, file, first, last);
      return;
    }
  }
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
            p.eb.message = cp437("Welche Lfd. Überweisungsnummer wollen Sie einlesen ▐  Esc=Ende ▐       ");
            p.eb.minValue = 1;
            p.eb.maxValue = static_cast<double>(count);
            const ExitCode code = p.field("147723030107", cp437(numberText(static_cast<double>(current))));
            if (code == ExitCode::Escape) return Next::ReturnToMenu;
            if (code == ExitCode::Back) {
              again = true;
              break;
            }
            current = std::llround(p.eb.valueSingle);
            TransferRecord r;
            if (!readTransfer(p, *file, current, r)) break;
            v.writeAt(23, 77, std::string(3, static_cast<char>(177)), v.attribute());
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
            listTransfers(p, *file,
                          {"Gesamtsumme der Überweisungen für den Empfänger:",
                           "*Habe keine weiteren Daten für den Empfänger gefunden.▐Taste Drücken▐  ", key});
            restart = true;
            break;
          }
          case 'A':
          case 'a':
            listTransfers(p, *file,
                          {"Gesamtsumme der Überweisungen für die Empfänger:",
                           "*Habe keine weiteren Daten für die Empfänger gefunden▐Taste Drücken▐ ", ""});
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
