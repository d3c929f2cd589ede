// The payees: create one, look one up by name, show it, change it, list all.
#include <array>
#include <string>

#include "bank/account_fields.h"
#include "bank/accounts.h"
#include "bank/bank_masks.h"
#include "program/entry_sequence.h"
#include "bank/functions.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "screen/list_loop.h"

namespace finovar {
namespace {

constexpr std::size_t kName = kPayeeName, kAccountNo = kPayeeAccountNo, kBankCode = kPayeeBankCode;
constexpr std::size_t kSearchKeyLength = 11;

constexpr const auto& kSteps = kPayeeAccountSteps;

struct Position {
  int row, col;
};
const std::array<Position, 11> kPositions = {{{7, 32},
                                              {8, 32},
                                              {9, 32},
                                              {10, 32},
                                              {10, 65},
                                              {14, 32},
                                              {15, 32},
                                              {16, 32},
                                              {17, 32},
                                              {18, 32},
                                              {19, 32}}};

PayeeAccount fromValues(const std::array<std::string, 11>& v) {
  return PayeeAccount{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
}

std::array<std::string, 11> toValues(const PayeeAccount& a) {
  return {a.name,        a.street,    a.postCode, a.city,     a.extraDigit, a.bankName,
          a.bankPlace,   a.extraNumber, a.accountNo, a.bankCode, a.agreement};
}

// Asks the eleven fields for record n (a new one when `isNew`), then S stores, N asks them again,
// ESC leaves without writing.
Next enterPayee(BankProgram& p, RecordFile& file, long long n, bool isNew) {
  auto& values = p.payeeValues;
  SequenceHooks hooks;
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    if (i == kAccountNo) return askAccountNoAgain(p, code);
    return i == kBankCode && askBankCodeAgain(p, code);
  };
  hooks.answered = [&](std::size_t i) {
    if (i == kName) p.host.video.writeAt(24, 1, std::string(80, ' '), makeAttr(7, 0));
  };
  for (;;) {
    p.setMessageRow(23);
    if (askSequence(p, kSteps, values, hooks) == SequenceEnd::Abandoned) return Next::ReturnToMenu;
    p.say(cp437(" ▌ (S)peichern ▌ (N)eu  ▌ Esc= Ende  ▌"));
    for (;;) {
      const Key k = p.host.keyboard.wait();
      if (k == keys::Esc) {
        p.host.files.closeAll();
        return Next::ReturnToMenu;
      }
      if (k.ch == 'S' || k.ch == 's') {
        if (storeAccountRecord(p, file, n, isNew,
                               accountBytes(file, n, isNew, payeeAccountLayout(), fromValues(values)))) {
          p.host.files.closeAll();
          p.host.pause(3000);
        }
        return Next::ReturnToMenu;
      }
      if (k.ch == 'N' || k.ch == 'n') break;
    }
  }
}

void listPayees(BankProgram& p, RecordFile& file) {
  VideoMemory& v = p.host.video;
  listAllRecords(p, file, cp437(" Satznummer▐ Empfängername             ▐ Strasse            ▐ Wohnort          "),
                 cp437("*Sie haben keine weiteren Empfänger abgespeichert.▐ Taste Drücken▐  "),
                 [&v](long long n, std::string_view bytes) {
                   const PayeeAccount a = payeeAccountLayout().decode(bytes);
                   v.writeAt(kListLineRow, 2, cp437(numberText(static_cast<double>(n))), v.attribute());
                   v.writeAt(kListLineRow, 14, a.name + "  " + a.street.substr(0, 18) + "   " + a.city, v.attribute());
                 });
  v.writeAt(1, 1, std::string(78, static_cast<char>(219)), v.attribute());
  p.host.files.closeAll();
}

}  // namespace

Next createPayeeAccount(BankProgram& p) {
  showFunctionScreen(p, BankMask::PayeeAccount);
  auto file = openDataFile(p, kPayeeAccountFile, payeeAccountLayout().length());
  if (!file) return Next::ReturnToMenu;
  const long long n = newRecordNumber(p, *file);
  if (n == 0) return Next::ReturnToMenu;
  showAccountRecordNumber(p, n, p.host.video.attribute());
  return enterPayee(p, *file, n, true);
}

Next showPayeeAccount(BankProgram& p) {
  VideoMemory& v = p.host.video;
  for (;;) {  // step 1 again after a listing
    showFunctionScreen(p, BankMask::PayeeAccount);
    v.writeAt(5, 18, cp437("      Empfänger Konten Anzeigen / Ändern   "), makeAttr(0, 7));
    v.writeAt(12, 32, " Bankverbindungen ", makeAttr(0, 7));
    auto file = openDataFile(p, kPayeeAccountFile, payeeAccountLayout().length());
    if (!file) return Next::ReturnToMenu;
    bool restart = false;
    long long shown = 0;
    std::array<std::string, 11> shownValues;
    while (!restart) {  // step 2
      if (file->count() == 0) {
        p.setMessageRow(23);
        p.say(cp437("*Es sind noch keine Empfängerkonten angelegt worden. Erst anlegen."));
        p.host.pause(6000);
        return Next::ReturnToMenu;
      }
      bool lookup = false;
      while (!lookup && !restart) {  // step 3: the choice
        p.setMessageRow(23);
        p.say(cp437(shown ? "      ▐  (L)isten   ▌ (E)inzeln ▌ Esc= Ende  ▌ (Ä)ndern ▌    "
                          : "            ▐  (L)isten   ▌ (E)inzeln ▌ Esc= Ende  ▌       "));
        const Key k = p.host.keyboard.wait();
        if (k == keys::Esc) {
          p.host.files.closeAll();
          return Next::ReturnToMenu;
        }
        if (k.ch == 'E' || k.ch == 'e') lookup = true;
        if (k.ch == 'L' || k.ch == 'l') {
          listPayees(p, *file);
          restart = true;
        }
        if ((k.ch == 142 || k.ch == 132) && shown) {
          p.payeeValues = shownValues;
          return enterPayee(p, *file, shown, false);
        }
      }
      while (lookup) {  // step 4
        p.eb.message = cp437(" Welches Konto möchten Sie einsehen ?  ▌ Esc = Ende ▌ ");
        const ExitCode code = p.field("113207260006", p.eb.content);
        if (code == ExitCode::Escape) return Next::ReturnToMenu;
        if (code == ExitCode::Back) break;
        const Found<PayeeAccount> search = findPayee(*file, p.eb.content, kSearchKeyLength);
        if (tellReadError(p, search.status)) continue;
        if (search.readAny) p.eb.content = search.record.name;  // the field offers the name last read
        const long long found = search.number;
        const PayeeAccount& a = search.record;
        if (!found) {
          p.say(cp437("* Tut mir Leid, diesen Empfänger kenne ich leider nicht. "));
          p.host.pause(6000);
          continue;
        }
        shown = found;
        shownValues = toValues(a);
        const std::uint8_t bright = makeAttr(15, 0);
        showAccountRecordNumber(p, found, bright);
        for (std::size_t i = 0; i < shownValues.size(); ++i)
          v.writeAt(kPositions[i].row, kPositions[i].col, shownValues[i], bright);
        lookup = false;
      }
    }
  }
}

}  // namespace finovar
