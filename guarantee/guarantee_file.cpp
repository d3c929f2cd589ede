// GARVEL.DAT opened, counted and read, and the dialogue pieces the
// functions share.
#include <cerrno>
#include <cmath>

#include "program/record_io.h"
#include "guarantee/functions.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar {

std::shared_ptr<RecordFile> openGuarantees(GarvelProgram& p) {
  return openDataFile(p, kGuaranteeFile, kGuaranteeRecordLength);
}

long long guaranteeCount(GarvelProgram& p, RecordFile& file) {
  const long long count = file.count();
  if (tellReadError(p, file.lastStatus())) return -1;
  return count;
}

bool readGuaranteeBytes(GarvelProgram& p, RecordFile& file, long long n, std::string& bytes) {
  if (file.read(n, bytes)) return true;
  if (!tellReadError(p, file.lastStatus()))
    tellReadError(p, IoStatus{IoError::Missing, ENOENT});  // the file became shorter meanwhile
  return false;
}

bool readGuarantee(GarvelProgram& p, RecordFile& file, long long n, GuaranteeRecord& out) {
  std::string bytes;
  if (!readGuaranteeBytes(p, file, n, bytes)) return false;
  out = guaranteeLayout().decode(bytes);
  return true;
}

std::string_view dueYearOf(std::string_view bytes) {
  static const int offset = guaranteeLayout().offsetOf("ReturnDate");
  return dueYear(bytes.substr(static_cast<std::size_t>(offset), 10));
}

void tellNoGuarantees(GarvelProgram& p) {
  p.eb.message = cp437(" Es sind noch keine Bürgschaften angelegt worden. ");
  // A descriptor of one blank sets only the display mode: the engine reads
  // a field at the place of the last one until the user ends it.
  p.field(" ", "");
  p.host.files.closeAll();
}

bool confirmed(GarvelProgram& p, const char* descriptor) {
  p.eb.cell(BlockCell::CursorShown) = 0;
  ExitCode code;
  do {
    p.eb.message = cp437(" Sind Ihre Eingaben so richtig ?  █  (J) (N)  █");
    code = p.field(descriptor, p.lastAnswer);
  } while (code == ExitCode::Back);
  p.lastAnswer = p.eb.content;
  p.eb.cell(BlockCell::CursorShown) = 1;
  return p.lastAnswer != "N" && p.lastAnswer != "n";
}

std::string amountContent(double value) {
  // An amount that came through the engine is a single: its shortest form is
  // what the user typed.
  const float single = static_cast<float>(value);
  if (std::isfinite(value) && static_cast<double>(single) == value) return numberText(single);
  return numberText(value);
}

}  // namespace finovar
