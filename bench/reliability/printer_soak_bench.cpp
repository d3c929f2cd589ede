// The printer soak: ranges of transfer forms printed while the printer goes
// off line and out of paper at random; prints the forms printed under
// faults and whether every form came out once, whole and in order (status 1
// when not).
#include <cstdio>
#include <filesystem>

#include "bank/bank_program.h"
#include "bank/transfer_forms.h"
#include "bank/transfer_record.h"
#include "platform/host/host.h"
#include "printing/form_writer.h"

using namespace finovar;

int main() {
  const auto dir = std::filesystem::temp_directory_path() / ("finovar-soak-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  constexpr int kForms = 2000;
  TestHost t(dir, Date{1990, 6, 15}, FINOVAR_BIN_DIR);
  BankProgram p(t.host(), Edition::Standard);
  p.setMessageRow(24);
  auto file = t.files.open(transferFileName(Edition::Standard, "90"), transferRecordLength(Edition::Standard));
  std::string expected;
  for (int i = 1; i <= kForms; ++i) {
    TransferRecord r;
    r.partyName = "Empfaenger " + std::to_string(i);
    r.amount = static_cast<float>(i);
    r.printOwnAccount = "N";
    file->write(i, transferLayout(Edition::Standard).encode(r));
    expected += storedTransferForm(Edition::Standard, r, TransferPrint::Range);
  }
  expected += printcode::EmphasisOff;
  int failures = 0;
  long long faults = 0;
  for (unsigned seed : {1u, 7u, 1990u}) {
    t.printer.bytes.clear();
    t.printer.faults = 0;
    t.printer.failAtRandom(3, seed);
    const bool done = printTransferRange(p, *file, 1, kForms);
    faults += t.printer.faults;
    if (!done || t.printer.bytes != expected) ++failures;
  }
  std::printf("printer soak: %d forms printed under %lld faults in 3 runs, every form once, whole, in order: %s\n",
              3 * kForms, faults, failures == 0 ? "ja" : "NEIN");
  std::filesystem::remove_all(dir);
  return failures == 0 ? 0 : 1;
}
