#include "bank/debit_screen.h"

#include "bank/debit_fields.h"
#include "bank/transfer_screen.h"
#include "engine/start_values.h"
#include "platform/terminal/cp437.h"
#include "printing/amount_text.h"
#include "screen/mask.h"
#include "screen/title_bar.h"

namespace finovar {
namespace {

constexpr std::uint8_t kNormal = makeAttr(7, 0);
constexpr std::uint8_t kInverse = makeAttr(0, 7);
constexpr std::uint8_t kValue = makeAttr(15, 0);

void startScreen(BankProgram& p) {
  setStartValues(p.eb, p.host.keyboard.softKeys, p.host.clock.today());
  p.eb.cell(BlockCell::CursorShown) = 1;
  p.setMessageRow(24);
  p.computeDates();
  p.host.files.closeAll();
  drawMask(p.host, "lastkto.cp2", 2, 25, kNormal);
  nameMaskCurrency(p.host.video, p.currency, 2, 25);
}

}  // namespace

void showDebitEntryScreen(BankProgram& p) {
  startScreen(p);
  VideoMemory& v = p.host.video;
  drawTitleBar(v, p.displayDate, TitleBarVariant::Shifted);
  v.writeAt(24, 1, std::string(79, ' '), kInverse);
  v.writeAt(1, 2, "\xDC", kInverse);
  v.writeAt(1, 78, "\xDC", kInverse);
  v.writeAt(4, 7, cp437("             L A S T S C H R I F T E N  -  A N L E G E N       "), kInverse);
}

void showDebitDisplayScreen(BankProgram& p) {
  startScreen(p);
  VideoMemory& v = p.host.video;
  drawTitleBar(v, p.displayDate, TitleBarVariant::Long);
  v.writeAt(1, 80, " ", kNormal);
  v.writeAt(4, 11, cp437(" L A S T S C H R I F T E N - A N Z E I G E N - Ä N D E R N"), kInverse);
}

void showCreditorAccount(BankProgram& p, const UserAccount& a) {
  VideoMemory& v = p.host.video;
  v.writeAt(20, 10, a.accountNo, kValue);
  v.writeAt(20, 26, a.name.substr(0, 23) + a.postCode + " " + a.city.substr(0, 18), kValue);
}

void showPayerAccount(BankProgram& p, const PayeeAccount& a) {
  showPayeeArea(p.host.video, a.name.substr(0, 23) + " " + a.city, a.bankCode, a.accountNo,
                a.bankName.substr(0, 20) + a.bankPlace.substr(0, 15), "", 0);
}

void showDebit(BankProgram& p, const DebitRecord& r) {
  VideoMemory& v = p.host.video;
  showPayeeArea(v, r.partyName.substr(0, 24) + r.partyCity.substr(0, 15), r.partyBankCode, r.partyAccountNo,
                r.partyBankName + r.partyBankPlace.substr(0, 15), "", 0);
  v.writeAt(12, 40, r.debitDate, kValue);
  const std::string* lines[] = {&r.textLine1, &r.textLine2, &r.textLine3, &r.textLine4};
  for (int i = 0; i < 4; ++i)
    if (const int row = debitTextRow(p.edition, i)) v.writeAt(row, 10, *lines[i], kValue);
  // The amount's area: a wider value may take the free columns before it, up
  // to one blank after the text line of row 15; cleared first so that no
  // digit of the debit shown before stays.
  constexpr int kAmountColumn = 57, kRoom = 6;
  v.writeAt(15, kAmountColumn - kRoom, std::string(kRoom, ' '), kNormal);
  const std::string amount = amountWithin(r.amount, 6, kRoom);
  v.writeAt(15, kAmountColumn - amountShift(amount, 6), amount, kValue);
  v.writeAt(20, 10, r.ownAccountNo, kValue);
  v.writeAt(20, 26, r.ownName.substr(0, 22) + r.ownBankPlace.substr(0, 13), kValue);
}

}  // namespace finovar
