#include "bank/bank_program.h"

#include "bank/bank_masks.h"
#include "bank/menu_items.h"
#include "engine/start_values.h"
#include "platform/cp437.h"
#include "screen/title_bar.h"

namespace finovar {

void BankProgram::computeDates() {
  const Date today = host.clock.today();
  displayDate = finovar::displayDate(today);
  dataYear = displayDate.substr(8, 2);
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

void endProgram(BankProgram& p) {
  p.host.video.setColour(7, 0);
  p.host.video.resetScrollWindow();
  p.host.video.clear();
  p.host.video.showCursor(true);
  p.host.present();
}

}  // namespace

void runBankProgram(Host& host, Edition edition) {
  BankProgram p(host, edition);
  startUp(p);
  const auto& items = menuItems();
  for (;;) {
    startMenuLoop(p);
    int current = 0;
    Next next;
    for (;;) {
      if (host.terminal.endRequested()) return endProgram(p);
      const MenuItem& item = items[current];
      const std::string text = cp437(item.text);
      host.video.writeAt(item.row, kMenuColumn, text, makeAttr(0, 7));
      const ExitCode code = p.field(item.descriptor, "");
      host.video.writeAt(item.row, kMenuColumn, text, host.video.attribute());
      if (host.terminal.endRequested()) return endProgram(p);
      if (code == ExitCode::Duplicate) {
        current = (current + 1) % kMenuItems;
      } else if (code == ExitCode::Back) {
        current = (current + kMenuItems - 1) % kMenuItems;
      } else if (code == ExitCode::Escape) {
        current = kMenuItems - 1;
      } else if (!item.action) {
        return endProgram(p);
      } else {
        next = item.action(p);
        break;
      }
    }
    if (next == Next::Ended) return;
    putMenuBack(p, next);
  }
}

}  // namespace finovar
