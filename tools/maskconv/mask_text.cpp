#include "tools/maskconv/mask_text.h"

#include <array>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/terminal/cp437.h"

namespace finovar::masktext {
namespace {

constexpr int kCols = 80;
constexpr int kRows = 25;

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

Result fail(std::string what) {
  Result r;
  r.ok = false;
  r.error = std::move(what);
  return r;
}

// One text row to exactly 80 CP437 bytes; error when too long or unmappable.
bool rowBytes(const std::string& utf8, int lineNo, std::string& out, std::string& error) {
  std::string bytes;
  std::string_view rest(utf8);
  while (!rest.empty()) {
    Utf8Step step = decodeUtf8(rest);
    if (step.used == 0 || !step.ch) {
      error = "line " + std::to_string(lineNo) + ": invalid UTF-8";
      return false;
    }
    rest.remove_prefix(step.used);
    if (*step.ch < 0x80 && *step.ch >= 0x20) {
      bytes += static_cast<char>(*step.ch);
      continue;
    }
    auto code = unicodeToCp437(*step.ch);
    if (!code) {
      error = "line " + std::to_string(lineNo) + ": character not in code page 437";
      return false;
    }
    bytes += static_cast<char>(*code);
  }
  if (bytes.size() > static_cast<std::size_t>(kCols)) {
    error = "line " + std::to_string(lineNo) + ": longer than 80 characters";
    return false;
  }
  bytes.resize(kCols, ' ');
  out += bytes;
  return true;
}

std::string rowText(std::string_view bytes) {
  std::string line = utf8FromCp437(bytes);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

Result maskFromText(std::string_view utf8) {
  Result r;
  auto lines = splitLines(utf8);
  if (lines.size() > static_cast<std::size_t>(kRows)) return fail("more than 25 rows");
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!rowBytes(lines[i], static_cast<int>(i + 1), r.bytes, r.error)) return fail(r.error);
  return r;
}

Result textFromMask(std::string_view bytes) {
  Result r;
  for (std::size_t pos = 0; pos < bytes.size(); pos += kCols) {
    r.bytes += rowText(bytes.substr(pos, kCols));
    r.bytes += '\n';
  }
  return r;
}

Result pictureFromText(std::string_view utf8) {
  auto lines = splitLines(utf8);
  std::vector<std::string> text, attrs;
  std::map<char, std::uint8_t> legend{{'.', 0x07}};
  std::vector<std::string>* section = nullptr;
  bool inLegend = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int lineNo = static_cast<int>(i + 1);
    if (line == "[text]") {
      section = &text, inLegend = false;
    } else if (line == "[attributes]") {
      section = &attrs, inLegend = false;
    } else if (line == "[legend]") {
      section = nullptr, inLegend = true;
    } else if (inLegend) {
      if (line.empty()) continue;
      unsigned value = 0;
      char hex[3] = {};
      if (line.size() != 4 || line[1] != ' ' || std::sscanf(line.c_str() + 2, "%2[0-9A-Fa-f]", hex) != 1 ||
          std::sscanf(hex, "%x", &value) != 1)
        return fail("line " + std::to_string(lineNo) + ": legend lines are \"<letter> <hex>\"");
      legend[line[0]] = static_cast<std::uint8_t>(value);
    } else if (section) {
      section->push_back(line);
    } else if (!line.empty()) {
      return fail("line " + std::to_string(lineNo) + ": text outside a section");
    }
  }
  if (text.size() > static_cast<std::size_t>(kRows) || attrs.size() > static_cast<std::size_t>(kRows))
    return fail("more than 25 rows in a section");
  std::string chars;
  std::string error;
  for (std::size_t i = 0; i < static_cast<std::size_t>(kRows); ++i)
    if (!rowBytes(i < text.size() ? text[i] : std::string(), static_cast<int>(i + 1), chars, error))
      return fail("[text] " + error);
  Result r;
  const int length = kRows * kCols * 2;
  r.bytes += static_cast<char>(0xFD);
  const std::array<int, 3> words = {0xB800, 0, length};
  for (int w : words) {
    r.bytes += static_cast<char>(w & 0xFF);
    r.bytes += static_cast<char>((w >> 8) & 0xFF);
  }
  for (int row = 0; row < kRows; ++row) {
    const std::string attrLine = row < static_cast<int>(attrs.size()) ? attrs[row] : std::string();
    if (attrLine.size() > static_cast<std::size_t>(kCols))
      return fail("[attributes] row " + std::to_string(row + 1) + ": longer than 80");
    for (int col = 0; col < kCols; ++col) {
      char letter = col < static_cast<int>(attrLine.size()) ? attrLine[col] : '.';
      auto it = legend.find(letter);
      if (it == legend.end())
        return fail("[attributes] row " + std::to_string(row + 1) + ": letter '" + letter + "' not in legend");
      r.bytes += chars[row * kCols + col];
      r.bytes += static_cast<char>(it->second);
    }
  }
  return r;
}

Result textFromPicture(std::string_view bytes) {
  if (bytes.size() < 7 || static_cast<unsigned char>(bytes[0]) != 0xFD) return fail("not a picture file");
  std::string_view cells = bytes.substr(7);
  std::string chars, attrRows;
  std::map<std::uint8_t, char> letters{{0x07, '.'}};
  const std::string_view pool = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::size_t next = 0;
  Result r;
  r.bytes = "[text]\n";
  std::string attrText = "[attributes]\n";
  for (int row = 0; row < kRows; ++row) {
    std::string rowChars, rowAttrs;
    for (int col = 0; col < kCols; ++col) {
      std::size_t at = static_cast<std::size_t>(row * kCols + col) * 2;
      std::uint8_t ch = at < cells.size() ? static_cast<std::uint8_t>(cells[at]) : ' ';
      std::uint8_t attr = at + 1 < cells.size() ? static_cast<std::uint8_t>(cells[at + 1]) : 0x07;
      rowChars += static_cast<char>(ch);
      auto it = letters.find(attr);
      if (it == letters.end()) {
        if (next >= pool.size()) return fail("more than 62 different attributes");
        it = letters.emplace(attr, pool[next++]).first;
      }
      rowAttrs += it->second;
    }
    r.bytes += rowText(rowChars) + "\n";
    while (!rowAttrs.empty() && rowAttrs.back() == '.') rowAttrs.pop_back();
    attrText += rowAttrs + "\n";
  }
  r.bytes += attrText + "[legend]\n";
  for (const auto& [attr, letter] : letters) {
    char line[8];
    std::snprintf(line, sizeof line, "%c %02X\n", letter, attr);
    r.bytes += line;
  }
  return r;
}

}  // namespace finovar::masktext
