// Direct-debit display: one debit by its running number (and its change),
// the lists of one payer and of all debits with their totals, and the
// printing of a range of debits on their forms.
#include <cmath>
#include <string>
#include <vector>

#include "bank/debit_fields.h"
#include "bank/debit_forms.h"
#include "bank/debit_record.h"
#include "bank/debit_screen.h"
#include "bank/functions.h"
#include "bank/payment_display.h"
#include "bank/transfer_forms.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

constexpr std::size_t kListKeyLength = 10;

// What stays from one action to the next until the function is left.
struct DisplayState {
  long long current = 0;  // the debit shown last; 0: none yet
  std::string listName;
  long long rangeFirst = 0, rangeLast = 0;
};

// Debit n into `r` (and its bytes); false, the user told, when it cannot be read.
bool readDebit(BankProgram& p, RecordFile& file, long long n, DebitRecord& r, std::string* bytes = nullptr) {
  std::string b;
  if (!file.read(n, b)) {
    tellReadError(p, file.lastStatus());
    return false;
  }
  r = debitLayout().decode(b);
  if (bytes) *bytes = std::move(b);
  return true;
}

void tellDamagedAmount(BankProgram& p, const DebitRecord& r) {
  if (std::isfinite(r.amount)) return;
  p.say(cp437("* Der Betrag dieser Lastschrift ist keine Zahl: die Datei ist beschädigt."));
  p.host.pause(3000);
}

enum class Changed { Stored, Back, Left };

// The change of debit n: date, text lines and amount; each field taken is
// written back into its own place of the stored record, the rest of the
// record (creditor, payer, print flag, the unused bytes) as the file holds it.
Changed changeDebit(BankProgram& p, RecordFile& file, long long n) {
  std::string bytes;
  DebitRecord r;
  if (!readDebit(p, file, n, r, &bytes)) return Changed::Stored;  // nothing to change from
  DebitEntry entry = entryOf(r);
  p.host.video.writeAt(25, 10, std::string(61, ' '), makeAttr(7, 0));
  p.setMessageRow(24);
  std::vector<const char*> changed;
  switch (askDebitFields(p, DebitFieldUse::Change, entry, &changed)) {
    case SequenceEnd::BackFromFirst:
      return Changed::Back;
    case SequenceEnd::Abandoned:
      return Changed::Left;
    case SequenceEnd::Completed:
      break;
  }
  DebitRecord updated = r;
  applyEntry(updated, entry);
  for (const char* name : changed) debitLayout().encodeField(bytes, name, updated);
  if (storeRecord(p, file, n, bytes)) p.host.pause(3000);
  return Changed::Stored;
}

void listDebits(BankProgram& p, RecordFile& file, const std::string* key) {
  PaymentListing l;
  l.heading = " Nummer ▐ Zahlungspflichtige      ▐ Wohnort         ▐ Abbuch.  Datum▐ Summe     ";
  if (key) {
    l.totalLine = "Gesamtsumme der Lastschriften für den Zahlungspflichtigen:";
    l.escAborts = false;
    l.closingDropsKeys = false;
  } else {
    l.totalLine = "Gesamtsumme der Lastschriften für die Zahlungspflichtigen.";
    l.secondKeyWait = true;
  }
  l.closing = "*Keine weiteren Daten für den Zahlungspfl. gefunden.▐Taste Drücken▐ ";
  // The payer's name is compared in the record as read; only the debits
  // listed are decoded.
  static const std::size_t nameAt = static_cast<std::size_t>(debitLayout().offsetOf("PayerName"));
  l.lineOf = [&](long long n, ListLine& line) {
    const std::string_view bytes = file.view(n);
    if (bytes.empty()) {
      tellReadError(p, file.lastStatus());
      return false;
    }
    line.listed = !key || bytes.substr(nameAt, kListKeyLength) == *key;
    if (!line.listed) return true;
    const DebitRecord r = debitLayout().decode(bytes);
    line.text = r.partyName + r.partyCity.substr(0, 18) + "  " + r.debitDate;
    line.amount = r.amount;
    return true;
  };
  listPayments(p, file.count(), l);
}

void printDebits(BankProgram& p, RecordFile& file, DisplayState& s) {
  static const RangeQuestion question = {" Drucke Lastschrift-Nr.  von: ... bis: ... ", "115002030007",
                                         "115902030007"};
  if (!askRange(p, question, file.count(), s.rangeFirst, s.rangeLast)) return;
  printRecordRange(p, file, s.rangeFirst, s.rangeLast, "Lastschrift", [&](std::string_view bytes) {
    return debitForm(p.edition, debitLayout().decode(bytes), DebitPrint::Stored, p.currency);
  });
}

// Where an action leaves the function.
enum class After { Choice, Reopen, Restart, Leave };

After showOne(BankProgram& p, RecordFile& file, long long count, DisplayState& s, bool& shown) {
  const ExitCode code =
      askRunningNumber(p, "Welche Lfd. Lastschriftnummer wollen Sie einlesen ▐  Esc=Ende ▐       ", count, s.current);
  if (code == ExitCode::Escape) return After::Leave;
  if (code == ExitCode::Back) return After::Reopen;
  DebitRecord r;
  if (!readDebit(p, file, s.current, r)) return After::Choice;
  showDebit(p, r);
  tellDamagedAmount(p, r);
  shown = true;
  return After::Choice;
}

After listOnePayer(BankProgram& p, RecordFile& file, DisplayState& s) {
  ExitCode code;
  do {
    p.eb.message = cp437(" Empfänger Listen ?▐         Bitte geben Sie den Namen ein.");
    code = p.field("111107200007", s.listName);
  } while (code == ExitCode::Back);
  if (code == ExitCode::Escape) return After::Leave;
  s.listName = p.eb.content;
  std::string key = s.listName.substr(0, kListKeyLength);
  key.resize(kListKeyLength, ' ');
  listDebits(p, file, &key);
  return After::Restart;
}

}  // namespace

Next showDebits(BankProgram& p) {
  DisplayState s;
  for (;;) {  // the start: a fresh screen
    showDebitDisplayScreen(p);
    After after = After::Reopen;
    while (after == After::Reopen) {  // the opening
      p.host.files.closeAll();
      auto file = openDataFile(p, debitFileName(p.edition, p.dataYear), kDebitRecordLength);
      if (!file) return Next::ReturnToMenu;
      const long long count = file->count();
      p.setMessageRow(24);
      if (tellReadError(p, file->lastStatus())) return Next::ReturnToMenu;
      if (count == 0) {
        p.say("* Es sind noch keine Lastschriften angelegt worden. Erst anlegen.");
        p.host.pause(6000);
        return Next::ReturnToMenu;
      }
      bool shown = false;  // whether the second choice line stands
      after = After::Choice;
      while (after == After::Choice) {
        p.setMessageRow(24);
        p.say(cp437(shown ? "▐ (D)rucken von - bis ▌ (E)inzeln  ▌ (N)ame  ▌ (Ä)ndern ▐ Esc= Ende ▐ "
                          : "▐ (D)rucken von - bis ▌ (E)inzeln  ▌ (N)ame  ▌ (A)lle ▐ Esc= Ende ▐         "));
        const Key k = p.host.keyboard.wait();
        if (k == keys::Esc) {
          after = After::Leave;
          break;
        }
        switch (k.ch) {
          case 'E':
          case 'e':
            after = showOne(p, *file, count, s, shown);
            break;
          case 142:  // Ä
          case 132:  // ä
            if (s.current == 0) break;
            switch (changeDebit(p, *file, s.current)) {
              case Changed::Stored:
                shown = true;
                break;
              case Changed::Back:
                shown = false;
                break;
              case Changed::Left:
                after = After::Leave;
                break;
            }
            break;
          case 'N':
          case 'n':
            after = listOnePayer(p, *file, s);
            break;
          case 'A':
          case 'a':
            listDebits(p, *file, nullptr);
            after = After::Restart;
            break;
          case 'D':
          case 'd':
            printDebits(p, *file, s);
            after = After::Restart;
            break;
          default:
            break;
        }
      }
    }
    if (after == After::Leave) {
      p.host.files.closeAll();
      return Next::ReturnToMenu;
    }
  }
}

}  // namespace finovar
