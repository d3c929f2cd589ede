// The long crash run: every storing program killed at 1,000 random moments
// or more; prints the kills survived and the records checked, and fails
// (status 1) on the first record lost or damaged.
#include <cstdio>
#include <cstdlib>

#include "tests/reliability/crash_programs.h"

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
  int faults = 0;
  for (const finovar::crash::Program& program : finovar::crash::storingPrograms(12)) {
    const finovar::crash::Outcome out = finovar::crash::killRepeatedly(program, kills, 2026);
    std::printf("crash %-12s kills survived %5d of %5d, records checked %7lld\n", program.name,
                out.kills - (out.faults.empty() ? 0 : 1), kills, out.recordsChecked);
    for (const std::string& f : out.faults) std::printf("  FAULT %s\n", f.c_str());
    faults += static_cast<int>(out.faults.size());
  }
  return faults == 0 ? 0 : 1;
}
