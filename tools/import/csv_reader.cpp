#include "tools/import/csv_reader.h"

#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

char separatorOf(std::string_view bytes) {
  std::size_t commas = 0, semicolons = 0;
  bool quoted = false;
  for (char c : bytes) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    commas += c == ',';
    semicolons += c == ';';
  }
  return semicolons > commas ? ';' : ',';
}

// A cell of a UTF-8 file in CP437; a character the code page lacks is a
// fault of the row.
std::string cellInCp437(std::string_view utf8, std::string& fault) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Step step = decodeUtf8(utf8);
    if (step.ch && *step.ch < 32) {
      // A control character stays what it is; the field's rules refuse it.
      out += static_cast<char>(*step.ch);
    } else if (const std::optional<std::uint8_t> code = step.ch ? unicodeToCp437(*step.ch) : std::nullopt) {
      out += static_cast<char>(*code);
    } else {
      if (fault.empty()) {
        std::string shown;
        if (step.ch) appendUtf8(shown, *step.ch);
        fault = "das Zeichen \"" + shown + "\" gibt es in den Dateien der Programme nicht";
      }
      out += '?';
    }
    utf8.remove_prefix(step.used ? step.used : 1);
  }
  return out;
}

}  // namespace

CsvTable readCsv(std::string_view bytes) {
  CsvTable table;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  table.utf8 = isValidUtf8(bytes);
  table.separator = separatorOf(bytes);
  long long line = 1;
  std::size_t i = 0;
  const auto atCellEnd = [&] {
    return i >= bytes.size() || bytes[i] == table.separator || bytes[i] == '\n' || bytes[i] == '\r';
  };
  while (i < bytes.size()) {
    CsvRow row;
    row.line = line;
    std::vector<std::string> raw;
    std::string cell;
    bool rowEnded = false;
    while (!rowEnded) {
      cell.clear();
      if (i < bytes.size() && bytes[i] == '"') {
        ++i;
        bool closed = false;
        while (i < bytes.size()) {
          const char c = bytes[i++];
          if (c == '"') {
            if (i < bytes.size() && bytes[i] == '"') {
              cell += '"';
              ++i;
              continue;
            }
            closed = true;
            break;
          }
          if (c == '\n') ++line;
          cell += c;
        }
        if (!closed && row.fault.empty()) row.fault = "ein Anführungszeichen wird nicht geschlossen";
        // Only the separator or the end of the line may follow the closing quote.
        if (closed && !atCellEnd()) {
          if (row.fault.empty()) row.fault = "nach dem schließenden Anführungszeichen steht noch Text";
          while (!atCellEnd()) ++i;
        }
      } else {
        while (!atCellEnd()) cell += bytes[i++];
      }
      if (raw.size() < kMaxCsvCells) {
        raw.push_back(cell);
      } else if (row.fault.empty()) {
        row.fault = "mehr als " + std::to_string(kMaxCsvCells) + " Felder";
      }
      if (i < bytes.size() && bytes[i] == table.separator) {
        ++i;
        continue;
      }
      rowEnded = true;
      if (i < bytes.size() && bytes[i] == '\r') ++i;
      if (i < bytes.size() && bytes[i] == '\n') ++i;
      ++line;
    }
    if (raw.size() == 1 && raw[0].empty() && row.fault.empty()) continue;  // an empty line
    for (const std::string& r : raw) {
      // Byte 255 shows as a blank and is written out as one: it would not
      // come back as it went in.
      if (!table.utf8 && r.find('\xFF') != std::string::npos && row.fault.empty())
        row.fault = "das Zeichen 255 (ein unsichtbares Leerzeichen) im Text";
      row.cells.push_back(table.utf8 ? cellInCp437(r, row.fault) : r);
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace finovar
