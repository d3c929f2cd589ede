// The address manager with its files of any content: addresses looked up,
// browsed and listed, appointments shown by day and listed for a period.
#include <fstream>

#include "addresses/dormix_program.h"
#include "fuzz/fuzz_input.h"
#include "platform/host.h"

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
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("finovar-fuzz-dormix-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  fuzz::Input in(data, size);
  const Walk& walk = kWalks[in.byte() % (sizeof kWalks / sizeof kWalks[0])];
  for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
  std::ofstream(dir / walk.file, std::ios::binary) << in.rest();
  TestHost t(dir, Date{1990, 6, 15}, FINOVAR_BIN_DIR);
  t.programs.present = {"tambro1", "kestil1"};
  t.terminal.type(walk.keys);
  try {
    runDormix(t.host());
  } catch (const KeyScriptEnded&) {
  }
  return 0;
}
