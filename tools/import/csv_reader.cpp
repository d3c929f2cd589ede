#include "tools/import/csv_reader.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/files/regular_file.h"
#include "platform/host/error_text.h"
#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;

std::string unknownCharacter(char32_t ch) {
  std::string shown;
  appendUtf8(shown, ch);
  return "das Zeichen \"" + shown + "\" gibt es in den Dateien der Programme nicht";
}

bool plainAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// A cell of a UTF-8 file in CP437; a character the code page lacks is a
// fault of the row.
void utf8CellInCp437(std::string& cell, std::string& out, std::string& fault) {
  out.clear();
  std::string_view utf8 = cell;
  while (!utf8.empty()) {
    const Utf8Step step = decodeUtf8(utf8);
    if (step.ch && *step.ch < 32) {
      // A control character stays what it is; the field's rules refuse it.
      out += static_cast<char>(*step.ch);
    } else if (const std::optional<std::uint8_t> code = step.ch ? unicodeToCp437(*step.ch) : std::nullopt) {
      out += static_cast<char>(*code);
    } else {
      if (fault.empty()) fault = step.ch ? unknownCharacter(*step.ch) : "ein Byte, das kein UTF-8 ist";
      out += '?';
    }
    utf8.remove_prefix(step.used ? step.used : 1);
  }
  cell.swap(out);
}

// The CP437 code of each Windows-1252 byte, -1 where CP437 lacks the
// character, -2 for a byte Windows-1252 leaves unused.
const std::array<int, 256>& cp437From1252() {
  static const std::array<int, 256> table = [] {
    std::array<int, 256> t{};
    for (int b = 0; b < 0x80; ++b) t[static_cast<std::size_t>(b)] = b;
    for (int b = 0x80; b < 256; ++b) {
      const std::optional<char32_t> ch = windows1252ToUnicode(static_cast<std::uint8_t>(b));
      const std::optional<std::uint8_t> code = ch ? unicodeToCp437(*ch) : std::nullopt;
      t[static_cast<std::size_t>(b)] = !ch ? -2 : code ? *code : -1;
    }
    return t;
  }();
  return table;
}

class FileReader : public CsvReader {
 public:
  explicit FileReader(int fd) : fd_(fd) {}
  ~FileReader() override { ::close(fd_); }
  void start() { survey(); }

 protected:
  bool refill(std::string& block) override {
    if (!readFault_.empty()) return false;
    block.resize(kBlockBytes);
    const long n = readSome(fd_, block.data(), block.size());
    if (n < 0) readFault_ = utf8FromCp437(errorText(errno, ErrorContext::UsingFile));
    block.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return n > 0;
  }
  bool rewind() override { return ::lseek(fd_, 0, SEEK_SET) == 0; }

 private:
  int fd_;
};

class BytesReader : public CsvReader {
 public:
  explicit BytesReader(std::string bytes) : bytes_(std::move(bytes)) {}
  void start() { survey(); }

 protected:
  bool refill(std::string& block) override {
    if (given_ || bytes_.empty()) return false;
    given_ = true;
    block = bytes_;
    return true;
  }
  bool rewind() override {
    given_ = false;
    return true;
  }

 private:
  std::string bytes_;
  bool given_ = false;
};

}  // namespace

std::string csvColumnKey(std::string_view cp437Text) {
  std::string out;
  for (const char c : cp437Text)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::size_t csvColumn(const CsvRow& header, std::initializer_list<std::string_view> names) {
  for (std::size_t c = 0; c < header.cells.size(); ++c) {
    const std::string key = csvColumnKey(header.cells[c]);
    for (const std::string_view name : names)
      if (key == csvColumnKey(cp437(name))) return c;
  }
  return std::string_view::npos;
}

std::unique_ptr<CsvReader> CsvReader::openFile(const std::string& path, std::string& why) {
  std::string cp437Why;
  const int fd = openRegularFile(path, cp437Why);
  if (fd < 0) {
    why = utf8FromCp437(cp437Why);
    return nullptr;
  }
  auto reader = std::make_unique<FileReader>(fd);
  reader->start();
  if (!reader->readFault().empty()) {
    why = reader->readFault();
    return nullptr;
  }
  return reader;
}

std::unique_ptr<CsvReader> CsvReader::fromBytes(std::string bytes) {
  auto reader = std::make_unique<BytesReader>(std::move(bytes));
  reader->start();
  return reader;
}

CsvReader::~CsvReader() = default;

void CsvReader::survey() {
  EncodingDetector detector;
  std::size_t commas = 0, semicolons = 0;
  bool quoted = false, firstLine = true;
  std::string block;
  bool lineOpen = false;
  while (refill(block)) {
    detector.feed(block);
    for (const char c : block) lines_ += c == '\n';
    lineOpen = block.back() != '\n';
    for (std::size_t i = 0; firstLine && i < block.size(); ++i) {
      const char c = block[i];
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (c == '\n' || c == '\r') firstLine = false;
      commas += c == ',';
      semicolons += c == ';';
    }
  }
  lines_ += lineOpen;
  verdict_ = detector.verdict();
  separator_ = semicolons > commas ? ';' : ',';
  if (readFault_.empty() && !rewind()) readFault_ = utf8FromCp437(errorText(errno, ErrorContext::UsingFile));
  block_.clear();
  at_ = 0;
  ended_ = !readFault_.empty();
  // The byte-order mark is no part of the first cell.
  if (peek() == 0xEF && block_.compare(at_, 3, "\xEF\xBB\xBF") == 0) at_ += 3;
}

int CsvReader::peek() {
  while (at_ >= block_.size()) {
    if (ended_) return -1;
    at_ = 0;
    if (!refill(block_)) {
      ended_ = true;
      block_.clear();
      return -1;
    }
  }
  return static_cast<unsigned char>(block_[at_]);
}

int CsvReader::get() {
  const int c = peek();
  if (c >= 0) ++at_;
  return c;
}

void CsvReader::readCell(std::string& cell, CsvRow& row, long long& line) {
  bool tooLong = false;
  const auto add = [&](const char* from, std::size_t n) {
    const std::size_t room = kMaxCsvFieldBytes - cell.size();
    if (n > room) tooLong = true;
    cell.append(from, n < room ? n : room);
  };
  const auto atCellEnd = [&] {
    const int c = peek();
    return c < 0 || c == separator_ || c == '\n' || c == '\r';
  };
  if (peek() == '"') {
    get();
    bool closed = false;
    for (int c = get(); c >= 0; c = get()) {
      if (c == '"') {
        if (peek() != '"') {
          closed = true;
          break;
        }
        get();
      }
      if (c == '\n') ++line;
      const char byte = static_cast<char>(c);
      add(&byte, 1);
    }
    if (!closed && row.fault.empty()) row.fault = "ein Anführungszeichen wird nicht geschlossen";
    // Only the separator or the end of the line may follow the closing quote.
    if (closed && !atCellEnd()) {
      if (row.fault.empty()) row.fault = "nach dem schließenden Anführungszeichen steht noch Text";
      while (!atCellEnd()) get();
    }
  } else {
    // The bytes up to the cell's end, a block at a time.
    while (peek() >= 0) {
      const char* from = block_.data() + at_;
      const std::size_t left = block_.size() - at_;
      std::size_t n = 0;
      while (n < left && from[n] != separator_ && from[n] != '\n' && from[n] != '\r') ++n;
      add(from, n);
      at_ += n;
      if (n < left) break;
    }
  }
  if (tooLong && row.fault.empty())
    row.fault = "ein Feld ist länger als " + std::to_string(kMaxCsvFieldBytes) + " Zeichen";
}

void CsvReader::convert(std::string& cell, std::string& fault) const {
  if (plainAscii(cell)) return;
  // Bytes that are no text are read as the PC's (the caller refuses them).
  switch (verdict_.encoding.value_or(TextEncoding::Cp437)) {
    case TextEncoding::Utf8: {
      std::string out;
      utf8CellInCp437(cell, out, fault);
      break;
    }
    case TextEncoding::Windows1252:
      for (char& c : cell) {
        const auto b = static_cast<unsigned char>(c);
        const int code = cp437From1252()[b];
        if (code < 0 && fault.empty())
          fault = code == -1 ? unknownCharacter(*windows1252ToUnicode(b))
                             : "das Byte " + std::to_string(b) + " ist in Windows-1252 kein Zeichen";
        c = static_cast<char>(code < 0 ? '?' : code);
      }
      break;
    case TextEncoding::Cp437:
      break;
  }
  // Character 255 (the protected blank) shows as a blank and is written out
  // as one: it would not come back as it went in.
  if (cell.find('\xFF') != std::string::npos && fault.empty())
    fault = "das Zeichen 255 (ein unsichtbares Leerzeichen) im Text";
}

bool CsvReader::next(CsvRow& row) {
  for (;;) {
    row.fault.clear();
    row.line = line_;
    if (peek() < 0) {
      row.cells.clear();
      return false;
    }
    std::size_t n = 0, cells = 0;
    for (;;) {
      std::string& cell = n < kMaxCsvCells ? (n < row.cells.size() ? row.cells[n] : row.cells.emplace_back()) : raw_;
      cell.clear();
      readCell(cell, row, line_);
      ++cells;
      if (n < kMaxCsvCells) ++n;
      else if (row.fault.empty()) row.fault = "mehr als " + std::to_string(kMaxCsvCells) + " Felder";
      if (peek() == separator_) {
        get();
        continue;
      }
      if (peek() == '\r') get();
      if (peek() == '\n') get();
      ++line_;
      break;
    }
    row.cells.resize(n);
    if (cells == 1 && row.cells[0].empty() && row.fault.empty()) continue;  // an empty line
    for (std::string& cell : row.cells) convert(cell, row.fault);
    return true;
  }
}

std::string CsvReader::encodingRefusal() const {
  if (!verdict_.encoding)
    return "ist keine Textdatei (Zeile " + std::to_string(verdict_.misfitLine) + ": ein Nullbyte oder Steuerzeichen)";
  if (verdict_.mixed())
    return "mischt zwei Zeichenkodierungen: Zeile " + std::to_string(verdict_.misfitLine) + " passt nicht zu " +
           encodingName(verdict_.restOfFile) + ", in dem der Rest der Datei steht";
  return "";
}

}  // namespace finovar
