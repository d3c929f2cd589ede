#include "bank/bank_program.h"

#include "bank/bank_masks.h"
#include "bank/menu_items.h"
#include "program/menu_bar.h"
#include "engine/start_values.h"
#include "platform/terminal/cp437.h"
#include "screen/title_bar.h"
#include "program/program_switch.h"

namespace finovar {

void BankProgram::computeDates() {
  const Date today = host.clock.today();
  displayDate = finovar::displayDate(today);
  dataYear = displayDate.substr(8, 2);
  currency = shownCurrency(today.year);
  eb.yearText = dataYear;
  eb.todayText = displayDate;
}

namespace {

void startUp(BankProgram& p) {
  // 80 x 25 colour text screen: the only screen there is.
  setStartValues(p.eb, p.host.keyboard.softKeys, p.host.clock.today());
  p.host.video.showCursor(false);
  p.computeDates();
  p.host.files.closeAll();
  showMask(p, BankMask::Menu);
  p.setMessageRow(0);
}

void startMenuLoop(BankProgram& p) {
  p.host.files.closeAll();
  p.menuScreen = p.host.video.saveAll();
  p.eb.cell(BlockCell::CursorShown) = 0;
  p.setMessageRow(0);
  p.computeDates();
}

void putMenuBack(BankProgram& p, Next how) {
  p.host.video.restoreAll(p.menuScreen);
  p.host.video.setColour(7, 0);
  if (how == Next::ReturnToMenuNewYear)
    p.host.video.writeAt(1, 12, p.newYearText.substr(0, 4), makeAttr(0, 7));
}

}  // namespace

void runBankProgram(Host& host, Edition edition) {
  BankProgram p(host, edition);
  startUp(p);
  const auto& items = menuItems();
  for (;;) {
    startMenuLoop(p);
    const MenuChoice choice =
        chooseMenuItem(p, std::span<const MenuItem>(items), kMenuColumn, MenuEscape::ToLastItem);
    if (choice.kind != MenuChoice::Item || !items[choice.item].action) return clearScreenForTheShell(host);
    const Next next = items[choice.item].action(p);
    if (next == Next::Ended) return;
    putMenuBack(p, next);
  }
}

}  // namespace finovar
