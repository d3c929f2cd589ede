#include "addresses/dormix_program.h"

#include <span>

#include "addresses/address_records.h"
#include "addresses/dormix_functions.h"
#include "program/menu_bar.h"
#include "program/program_switch.h"
#include "engine/start_values.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "platform/host/settings.h"
#include "screen/choice.h"
#include "screen/mask.h"
#include "screen/title_bar.h"

namespace finovar {
namespace {

constexpr int kMenuColumn = 26;
constexpr std::uint8_t kNormal = makeAttr(7, 0);
constexpr std::uint8_t kInverse = makeAttr(0, 7);

struct DormixMenuItem {
  int row;
  const char* text;                      // UTF-8; 24 characters
  const char* descriptor;                // the one-position field on the item
  DormixNext (*action)(DormixProgram&);  // nullptr: back to the bank program
};

constexpr DormixMenuItem kMenu[] = {
    {4, "Adressen Anlegen........", "202604010007", createAddress},
    {5, "Adressen Anzeigen/Ändern", "202605010007", showAddresses},
    {6, "Adressen Auflisten......", "202606010007", listAddresses},
    {7, "Etiketten Drucken.......", "202607010007", printLabels},
    {8, "Textdatei Einlesen......", "202608010007", importAddresses},
    {9, "Termine Anlegen.........", "202609010007", createAppointment},
    {10, "Termine Anzeigen/Ändern.", "202610010007", showAppointments},
    {11, "Termine Auflisten.......", "202611010007", listAppointments},
    {12, "Termine Drucken.........", "202612010007", printAppointments},
    {13, "Zurück zum Bankprogramm.", "202613010007", nullptr},
};

// The counts in the box under the menu: the addresses, and the appointments
// of the working year (the file the address help program counts too).
void showCounts(DormixProgram& p) {
  VideoMemory& v = p.host.video;
  long long addresses = 0, appointments = 0;
  if (auto f = p.host.files.open(kAddressFile, kAddressRecordLength)) addresses = f->count();
  if (auto f = p.host.files.open(appointmentFileName(p.host.clock.today().year), kAppointmentRecordLength))
    appointments = f->count();
  p.host.files.closeAll();
  const auto count = [](long long n) {
    const std::string digits = numberText(static_cast<double>(n));
    return std::string(digits.size() < 7 ? 7 - digits.size() : 0, ' ') + digits;
  };
  v.writeAt(18, 46, count(addresses), makeAttr(15, 0));
  v.writeAt(19, 40, p.displayDate.substr(6, 4), kNormal);
  v.writeAt(19, 46, count(appointments), makeAttr(15, 0));
}

void showMenu(DormixProgram& p) {
  Host& host = p.host;
  drawMask(host, "dormix.msk", 1, 25, kNormal);
  drawTitleBar(host.video, p.displayDate, TitleBarVariant::Long);
  host.video.writeAt(1, 2, "\xDC", kInverse);
  host.video.writeAt(1, 78, "\xDC", kInverse);
}

// Back to the edition of the bank program that started DORMIX. When it
// cannot be started, the user has been told, and DORMIX ends.
void returnToBank(DormixProgram& p) {
  if (startProgramInPlace(p, editionProgram(editionSetting()))) return;
  clearScreenForTheShell(p.host);
}

}  // namespace

void DormixProgram::computeDates() {
  const Date today = host.clock.today();
  displayDate = finovar::displayDate(today);
  dataYear = finovar::dataYear(today);
  eb.yearText = dataYear;
  eb.todayText = displayDate;
}

void showDormixScreen(DormixProgram& p, const char* mask, const std::string& heading) {
  p.eb.cell(BlockCell::CursorShown) = 1;
  drawMask(p.host, mask, 2, 25, kNormal);
  VideoMemory& v = p.host.video;
  const int width = static_cast<int>(heading.size());
  v.writeAt(5, 41 - width / 2, heading, kInverse);
  v.setAttribute(kNormal);
  p.setMessageRow(kDormixMessageRow);
}

int readChoice(DormixProgram& p, const std::string& line, std::string_view letters) {
  std::string choices;
  for (char c : letters) {
    choices += c;
    if (c >= 'A' && c <= 'Z') choices += static_cast<char>(c - 'A' + 'a');
    if (c == '\x8E') choices += '\x84';  // "ä"
  }
  p.say(line);
  const unsigned char k = waitForChoice(p.host, choices);
  if (k == kChoiceEscape) return kChoiceEscape;
  if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
  return k == 0x84 ? 0x8E : k;
}

std::string printerFaultMessage() { return cp437("*▌ Bitte den Drucker einschalten. / Oder Papier einlegen. ▌"); }

void tell(DormixProgram& p, const std::string& text) {
  p.say(text);
  p.host.pause(3000);
}

void runDormix(Host& host) {
  DormixProgram p(host);
  setStartValues(p.eb, host.keyboard.softKeys, host.clock.today());
  host.video.showCursor(false);
  host.files.closeAll();
  for (;;) {
    p.computeDates();
    showMenu(p);
    showCounts(p);
    p.eb.cell(BlockCell::CursorShown) = 0;
    p.setMessageRow(0);
    p.menuScreen = host.video.saveAll();
    const MenuChoice choice =
        chooseMenuItem(p, std::span<const DormixMenuItem>(kMenu), kMenuColumn, MenuEscape::Leaves);
    if (choice.kind == MenuChoice::EndRequested) return clearScreenForTheShell(host);
    if (choice.kind == MenuChoice::Escape || !kMenu[choice.item].action) return returnToBank(p);
    const DormixNext next = kMenu[choice.item].action(p);
    host.files.closeAll();
    host.video.resetScrollWindow();
    host.video.setColour(7, 0);
    if (next == DormixNext::Ended || host.terminal.endRequested()) return clearScreenForTheShell(host);
  }
}

}  // namespace finovar
