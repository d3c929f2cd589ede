#include "program/program_switch.h"

#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

constexpr int kSwitchMessageRow = 25;

}  // namespace

void tellProgramMissing(EntrySession& s, const std::string& name) {
  s.setMessageRow(kSwitchMessageRow);
  s.say(cp437("Programm " + name + " nicht gefunden - bitte Installation prüfen"));
  s.host.pause(6000);
  s.setMessageRow(0);
}

bool startProgramInPlace(EntrySession& s, const std::string& name) {
  s.host.files.closeAll();
  if (s.host.programs.exists(name) && s.host.startInPlace(name) == 0) return true;
  tellProgramMissing(s, name);
  return false;
}

bool runChildProgram(EntrySession& s, const std::string& name) {
  s.host.files.closeAll();
  if (s.host.programs.exists(name) && s.host.runChild(name)) return true;
  tellProgramMissing(s, name);
  return false;
}

void clearScreenForTheShell(Host& host) {
  VideoMemory& v = host.video;
  v.setColour(7, 0);
  v.resetScrollWindow();
  v.clear();
  v.showCursor(true);
  host.present();
}

}  // namespace finovar
