#pragma once
// A data directory as a DOS user's looks after years of use: yearly files
// of transfers, debits, deductions and cheques in both editions, the
// guarantee register and the two account files, written strictly by the
// record layouts, with CP437 texts, amounts on rounding edges, leftovers in
// the bytes no field owns and files that end in a torn record.
#include <filesystem>
#include <string>
#include <vector>

namespace finovar::olddata {

struct OldDataShape {
  int firstYear = 1989, lastYear = 1999;  // four digits
  int recordsPerFile = 40;                // the largest yearly file; others are smaller
  unsigned seed = 1989;
  int tornOneIn = 3;  // about one file in so many ends in a torn record (1: every file)
};

// What was written: each file's name and whether it ends in a torn record.
struct WrittenFile {
  std::string name;
  long long records = 0;
  int tornBytes = 0;  // 0: the file ends with a whole record
};

// The amounts every file starts with, before the random ones: the rounding
// edges of a single (below and above 131072 and 167772.16, halves of a cent).
const std::vector<float>& edgeSingles();
// The same for GARVEL's doubles.
const std::vector<double>& edgeDoubles();

std::vector<WrittenFile> writeOldDataDirectory(const std::filesystem::path& dir, const OldDataShape& shape);

}  // namespace finovar::olddata
