// Menu items that hand over to another program of the suite.
#include <string>

#include "bank/functions.h"
#include "platform/cp437.h"
#include "platform/settings.h"

namespace finovar {
namespace {

constexpr int kSwitchMessageRow = 25;

// The program file is missing or would not start: say so on row 25, pause,
// and go back to the menu (which puts the menu screen back).
Next tellMissing(BankProgram& p, const std::string& name) {
  p.setMessageRow(kSwitchMessageRow);
  p.say(cp437("Programm " + name + " nicht gefunden - bitte Installation prüfen"));
  p.host.pause(6000);
  p.setMessageRow(0);
  return Next::ReturnToMenu;
}

void shareEdition(const BankProgram& p) {
  shareEdition(p.edition == Edition::Extended ? EditionSetting::Extended : EditionSetting::Standard);
}

Next startInPlace(BankProgram& p, const std::string& name) {
  p.host.files.closeAll();
  shareEdition(p);
  if (!p.host.programs.exists(name)) return tellMissing(p, name);
  if (p.host.startInPlace(name) != 0) return tellMissing(p, name);
  return Next::Ended;
}

}  // namespace

Next startAddressManager(BankProgram& p) { return startInPlace(p, "DORMIX"); }

Next startGuaranteeRegister(BankProgram& p) { return startInPlace(p, "Garvel"); }

Next runInformation(BankProgram& p) {
  p.host.files.closeAll();
  shareEdition(p);
  if (!p.host.programs.exists("QUIMBEL") || !p.host.runChild("QUIMBEL")) return tellMissing(p, "QUIMBEL");
  return Next::ReturnToMenu;
}

Next notYetAvailable(BankProgram&) { return Next::ReturnToMenu; }

}  // namespace finovar
