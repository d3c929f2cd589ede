// The bank program showing and listing record files of any content
// (damaged, foreign, cut short): every screen that reads a record file is
// walked with the file made of the fuzzer's bytes.
#include "bank/bank_program.h"
#include "fuzz/fuzz_input.h"
#include "platform/host/host.h"

using namespace finovar;

namespace {

struct Walk {
  const char* file;
  Edition edition;
  const char* keys;  // from the menu, through the screens that read the file
};


const Walk kWalks[] = {
    {"benutzer.dat", Edition::Standard, "{Down}{Down}{Down}{Enter}1{Enter}n42{Enter}n0{Enter}{Esc}"},
    {"Konto.dat", Edition::Standard, "{Down}{Down}{Down}{Down}{Down}{Enter}l    {Esc} {Enter}eA{Enter}{Esc}"},
    {"NUEBER.90", Edition::Standard, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}a     {Esc} e1{Enter}e2{Enter}"},
    {"UEBER.90", Edition::Extended, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}a     {Esc} e1{Enter}e2{Enter}"},
    {"NUEBER.90", Edition::Standard, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}d1{Enter}3{Enter}"},
    {"NLAST.90", Edition::Standard, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}a      {Esc} e1{Enter}e2{Enter}"},
    {"LAST.90", Edition::Extended, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}nA{Enter}   {Esc} d1{Enter}2{Enter}"},
    {"KUERZ.90", Edition::Standard,
     "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}l        {Esc} e815{Enter}d"},
    {"SCHECK.90", Edition::Extended,
     "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}l       {Esc} "
     "e123{Enter}"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const Walk& walk = kWalks[in.byte() % (sizeof kWalks / sizeof kWalks[0])];
  const std::filesystem::path dir = fuzz::dataDirWith(walk.file, in.rest());
  TestHost t(dir, Date{1990, 6, 15}, FINOVAR_BIN_DIR);
  t.terminal.type(walk.keys);
  try {
    runBankProgram(t.host(), walk.edition);
  } catch (const KeyScriptEnded&) {
  }
  return 0;
}
