// The user's own accounts: create one, look one up by its account number,
// show it and change it.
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
#include "screen/choice.h"

namespace finovar {
namespace {

constexpr std::size_t kAccountNo = kUserAccountNo, kBankCode = kUserBankCode, kPrintOwnAccount = kUserPrintOwnAccount;
constexpr const auto& kSteps = kUserAccountSteps;

struct Position {
  int row, col;
};
const std::array<Position, 10> kPositions = {
    {{7, 32}, {8, 32}, {9, 32}, {10, 32}, {14, 32}, {15, 32}, {16, 32}, {17, 32}, {18, 32}, {19, 53}}};

UserAccount fromValues(const std::array<std::string, 10>& v) {
  return UserAccount{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

std::array<std::string, 10> toValues(const UserAccount& a) {
  return {a.name, a.street, a.postCode, a.city, a.bankName, a.bankPlace, a.extraNumber, a.accountNo, a.bankCode,
          a.printOwnAccount};
}

std::string capitals(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// Asks the ten fields for record n (a new one when `isNew`) and stores it; ESC abandons without writing.
Next enterAccount(BankProgram& p, RecordFile& file, long long n, bool isNew) {
  auto& values = p.userValues;
  SequenceHooks hooks;
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    if (i == kAccountNo) return askAccountNoAgain(p, code);
    if (i == kBankCode) return askBankCodeAgain(p, code);
    if (i == kPrintOwnAccount && code != ExitCode::Escape && code != ExitCode::Back) return refuseUnlessYesOrNo(p);
    return false;
  };
  hooks.offer = [](std::size_t i, const std::string& value) {
    return i == kPrintOwnAccount ? std::string() : value;
  };
  hooks.answered = [&](std::size_t i) {
    if (i != kPrintOwnAccount) return;
    values[i] = capitals(values[i]);
    p.host.video.writeAt(kPositions[i].row, kPositions[i].col, values[i], p.host.video.attribute());
  };
  if (askSequence(p, kSteps, values, hooks) == SequenceEnd::Abandoned) return Next::ReturnToMenu;
  if (storeAccountRecord(p, file, n, isNew, accountBytes(file, n, isNew, userAccountLayout(), fromValues(values)))) {
    p.host.files.closeAll();
    p.host.pause(3000);
  }
  return Next::ReturnToMenu;
}

}  // namespace

Next createUserAccount(BankProgram& p) {
  showFunctionScreen(p, BankMask::UserAccount);
  auto file = openDataFile(p, kUserAccountFile, userAccountLayout().length());
  if (!file) return Next::ReturnToMenu;
  p.setMessageRow(23);
  const long long n = newRecordNumber(p, *file);
  if (n == 0) return Next::ReturnToMenu;
  showAccountRecordNumber(p, n, p.host.video.attribute());
  return enterAccount(p, *file, n, true);
}

Next showUserAccount(BankProgram& p) {
  VideoMemory& v = p.host.video;
  showFunctionScreen(p, BankMask::UserAccount);
  v.writeAt(5, 20, cp437("    Benutzer - Konto Anzeigen / Ändern  "), makeAttr(0, 7));
  v.writeAt(12, 32, " Bankverbindungen ", makeAttr(0, 7));
  auto file = openDataFile(p, kUserAccountFile, userAccountLayout().length());
  if (!file) return Next::ReturnToMenu;
  p.setMessageRow(23);
  if (file->count() == 0) {
    p.say("*Es sind noch keine Benutzerkonten angelegt worden. Erst anlegen.");
    p.host.pause(3000);
    return Next::ReturnToMenu;
  }
  for (;;) {
    p.eb.message = cp437(" Welches Konto möchten Sie einsehen ?  ▌ Esc = Ende ▌ ");
    const ExitCode code = p.field("143217100007", " 0");
    if (code == ExitCode::Escape) return Next::ReturnToMenu;
    if (code == ExitCode::Back) continue;
    const Found<UserAccount> search = findUserAccount(*file, textValue(p.eb.content));
    if (tellReadError(p, search.status)) continue;
    const long long found = search.number;
    const UserAccount& account = search.record;
    if (!found) {
      p.say("* Tut mir Leid, diese Kontonummer ist mir leider nicht bekannt.");
      p.host.pause(3000);
      continue;
    }
    const auto values = toValues(account);
    const std::uint8_t bright = makeAttr(15, 0);
    showAccountRecordNumber(p, found, bright);
    for (std::size_t i = 0; i < values.size(); ++i) v.writeAt(kPositions[i].row, kPositions[i].col, values[i], bright);
    p.say(cp437("               ▌ (N)eu  ▌ Esc= Ende  ▌ (Ä)ndern ▌         "));
    const unsigned char choice = waitForChoice(p.host, "Nn\x8E\x84");
    if (choice == 27) {
      p.host.files.closeAll();
      return Next::ReturnToMenu;
    }
    if (choice == 142 || choice == 132) {
      for (std::size_t i = 0; i < kPrintOwnAccount; ++i) p.userValues[i] = values[i];
      return enterAccount(p, *file, found, false);
    }
  }
}

}  // namespace finovar
