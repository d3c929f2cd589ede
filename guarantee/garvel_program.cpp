#include "guarantee/garvel_program.h"

#include <array>
#include <span>

#include "program/menu_bar.h"
#include "program/program_switch.h"
#include "engine/start_values.h"
#include "guarantee/functions.h"
#include "guarantee/guarantee_masks.h"
#include "platform/host/settings.h"
#include "screen/menu_screen.h"

namespace finovar {
namespace {

struct GuaranteeMenuItem {
  int row;
  const char* text;  // UTF-8, 35 characters
  const char* descriptor;
  GarvelNext (*action)(GarvelProgram&);
};

constexpr int kMenuTextColumn = 22;
constexpr std::array<GuaranteeMenuItem, 4> kItems = {{
    {8, "Bürgschaften - Anlegen.............", "202608010007", newGuarantee},
    {9, "Bürgschaften - Anzeigen / Ändern...", "202609010007", showGuarantees},
    {10, "Drucke nach Terminjahren...........", "202610010007", reportByDueYear},
    {11, "Zurück zum Bankmenü................", "202611010007", backToBankProgram},
}};
void startUp(GarvelProgram& p) {
  Host& host = p.host;
  const Date today = host.clock.today();
  setStartValues(p.eb, host.keyboard.softKeys, today);
  p.eb.messageForeground = 7;
  p.eb.messageBackground = 0;
  // Fields are drawn in the colours the screen has.
  for (BlockCell c : {BlockCell::EditForeground, BlockCell::EditBackground, BlockCell::NormalForeground,
                      BlockCell::NormalBackground})
    p.eb.cell(c) = 0;
  p.setMessageRow(0);
  host.video.showCursor(false);
  p.displayDate = finovar::displayDate(today);
  drawMenuBars(host.video, p.displayDate);
  showGuaranteeMenuMask(host);
}

}  // namespace

void runGarvel(Host& host) {
  GarvelProgram p(host);
  startUp(p);
  for (;;) {
    host.files.closeAll();
    p.menuScreen = host.video.saveAll();
    p.setMessageRow(0);
    p.eb.cell(BlockCell::CursorShown) = 0;
    const MenuChoice choice =
        chooseMenuItem(p, std::span<const GuaranteeMenuItem>(kItems), kMenuTextColumn, MenuEscape::ToLastItem);
    if (choice.kind != MenuChoice::Item) return clearScreenForTheShell(host);
    const GarvelNext next = kItems[static_cast<std::size_t>(choice.item)].action(p);
    if (next == GarvelNext::Ended) return;
    // ReturnToGuaranteeMenu: the files closed above, the menu screen back.
    host.files.closeAll();
    host.video.resetScrollWindow();
    host.video.restoreAll(p.menuScreen);
    host.video.setColour(7, 0);
  }
}

GarvelNext backToBankProgram(GarvelProgram& p) {
  p.host.files.closeAll();
  drawBankMenuScreen(p.host, p.displayDate);
  if (startProgramInPlace(p, editionProgram(editionSetting()))) return GarvelNext::Ended;
  return GarvelNext::ReturnToGuaranteeMenu;
}

}  // namespace finovar
