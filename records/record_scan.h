#pragma once
// A search from record 1 over a record file without copying the records:
// `match(bytes)` sees each record in turn until it says yes.
#include <string_view>

#include "platform/files/record_file.h"

namespace finovar {

struct ScanEnd {
  long long match = 0;  // the first record that matched, 0 when none did
  long long last = 0;   // the last record read, 0 when none could be
};

template <typename Match>
ScanEnd scanRecords(RecordFile& file, Match&& match) {
  ScanEnd end;
  const long long count = file.count();
  for (long long n = 1; n <= count; ++n) {
    const std::string_view bytes = file.view(n);
    if (bytes.empty()) break;
    end.last = n;
    if (match(bytes)) {
      end.match = n;
      break;
    }
  }
  return end;
}

}  // namespace finovar
