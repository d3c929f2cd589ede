// The guarantee register with GARVEL.DAT of any content: shown, listed (all
// and by year) and reported by due year on the screen without a fault.
#include "fuzz/fuzz_input.h"
#include "guarantee/garvel_program.h"
#include "platform/host/host.h"

using namespace finovar;

namespace {

const char* const kWalks[] = {
    "{Down}{Enter}Axxxxxxxx{Esc}{Enter}",       // list all
    "{Down}{Enter}J90{Enter}xxxxxxx{Esc}",      // list by due year
    "{Down}{Enter}N1{Enter}N2{Enter}N0{Enter}",  // look up by number
    "{Down}{Down}{Enter}90Bxxxxxxxxx",           // the report by due year on the screen
    "{Down}{Down}{Enter}91Dxxxxxxxxx",           // the same printed
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const char* keys = kWalks[in.byte() % (sizeof kWalks / sizeof kWalks[0])];
  const std::filesystem::path dir = fuzz::dataDirWith("GARVEL.DAT", in.rest());
  TestHost t(dir, Date{1990, 6, 15}, FINOVAR_BIN_DIR);
  t.terminal.type(keys);
  try {
    runGarvel(t.host());
  } catch (const KeyScriptEnded&) {
  }
  return 0;
}
