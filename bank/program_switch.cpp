// Menu items that hand over to another program of the suite, telling it the
// edition it belongs to.
#include <string>

#include "bank/functions.h"
#include "program/program_switch.h"
#include "platform/host/settings.h"

namespace finovar {
namespace {

void shareEdition(const BankProgram& p) {
  shareEdition(p.edition == Edition::Extended ? EditionSetting::Extended : EditionSetting::Standard);
}

Next startInPlace(BankProgram& p, const std::string& name) {
  shareEdition(p);
  return startProgramInPlace(p, name) ? Next::Ended : Next::ReturnToMenu;
}

}  // namespace

Next startAddressManager(BankProgram& p) { return startInPlace(p, "DORMIX"); }

Next startGuaranteeRegister(BankProgram& p) { return startInPlace(p, "Garvel"); }

Next runInformation(BankProgram& p) {
  shareEdition(p);
  runChildProgram(p, "QUIMBEL");
  return Next::ReturnToMenu;
}

Next notYetAvailable(BankProgram&) { return Next::ReturnToMenu; }

}  // namespace finovar
