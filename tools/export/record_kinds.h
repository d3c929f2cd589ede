#pragma once
// The record files of the suite the export knows: each kind with its name
// for the command line, how its file is named, and its CSV writer.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace finovar {

struct RecordKind {
  const char* name;     // for --art
  const char* pattern;  // the file name, case ignored; "*" stands for the year
  std::function<int(std::string_view bytes, std::ostream& out, std::ostream& err)> write;
};

const std::vector<RecordKind>& recordKinds();
// The kind of a file by its name ("NUEBER.90" is the standard edition's transfers).
const RecordKind* kindOfFile(std::string_view fileName);
const RecordKind* kindNamed(std::string_view name);

}  // namespace finovar
