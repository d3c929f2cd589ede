// make-old-data DIR [RECORDS] [SEED]: writes a data directory of old files
// (1989 to 1999) into DIR and lists what it wrote.
#include <cstdio>
#include <cstdlib>
#include <algorithm>

#include "old_data_dir.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Aufruf: make-old-data VERZEICHNIS [SÄTZE] [STARTWERT]\n");
    return 2;
  }
  finovar::olddata::OldDataShape shape;
  if (argc > 2) shape.recordsPerFile = std::max(1, std::atoi(argv[2]));
  if (argc > 3) shape.seed = static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10));
  for (const auto& f : finovar::olddata::writeOldDataDirectory(argv[1], shape))
    std::printf("%-14s %6lld Sätze%s\n", f.name.c_str(), f.records,
                f.tornBytes ? (", zuletzt " + std::to_string(f.tornBytes) + " Bytes eines Satzes").c_str() : "");
  return 0;
}
