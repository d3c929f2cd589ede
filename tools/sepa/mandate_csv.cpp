#include "tools/sepa/mandate_csv.h"

#include <unistd.h>

#include <cerrno>

#include "platform/files/regular_file.h"
#include "platform/files/text_file.h"
#include "platform/host/error_text.h"
#include "platform/terminal/cp437.h"
#include "tools/import/csv_reader.h"

namespace finovar {

std::optional<std::vector<MandateCsvRow>> readMandateCsv(const std::string& path, std::string& problem) {
  std::string why;
  const int fd = openRegularFile(path, why);
  if (fd < 0) {
    problem = path + ": " + utf8FromCp437(why);
    return std::nullopt;
  }
  std::string bytes;
  const IoStatus read = readOpenFile(fd, bytes, kMaxCsvBytes);
  ::close(fd);
  if (read.sysErrno == EFBIG) {
    problem = path + " ist größer als " + std::to_string(kMaxCsvBytes >> 20) + " MB, für eine Mandatsliste zu groß";
    return std::nullopt;
  }
  if (!read.ok()) {
    problem = path + ": " + utf8FromCp437(errorText(read.sysErrno, ErrorContext::UsingFile));
    return std::nullopt;
  }
  std::vector<MandateCsvRow> rows;
  for (CsvRow& r : readCsv(bytes).rows) rows.push_back({r.line, std::move(r.cells), std::move(r.fault)});
  return rows;
}

}  // namespace finovar
