// The address manager with its files of any content: addresses looked up,
// browsed and listed, appointments shown by day and listed for a period.
#include "addresses/dormix_program.h"
#include "fuzz/fuzz_input.h"
#include "platform/host/host.h"

using namespace finovar;

namespace {

struct Walk {
  const char* file;
  const char* keys;
};

const Walk kWalks[] = {
    {"dormix.dat", "{Down}{Enter}M{Enter}vvzz{Esc}"},                         // look up and browse
    {"dormix.dat", "{Down}{Down}{Enter}xxxxxxxx{Esc}{Enter}"},                // list
    {"TERMIN.90", "{Down}{Down}{Down}{Down}{Down}{Down}{Enter}20.06.1990vz{Esc}"},  // by day
    {"TERMIN.90", "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}01.01.199031.12.1990xxxxxxx{Esc}"},  // period
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const Walk& walk = kWalks[in.byte() % (sizeof kWalks / sizeof kWalks[0])];
  const std::filesystem::path dir = fuzz::dataDirWith(walk.file, in.rest());
  TestHost t(dir, Date{1990, 6, 15}, FINOVAR_BIN_DIR);
  t.programs.present = {"tambro1", "kestil1"};
  t.terminal.type(walk.keys);
  try {
    runDormix(t.host());
  } catch (const KeyScriptEnded&) {
  }
  return 0;
}
