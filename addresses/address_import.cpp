// The menu item "Textdatei Einlesen": a text file's addresses appended to
// the address file.
#include "addresses/address_import.h"

#include <algorithm>
#include <optional>
#include <string>

#include "addresses/dormix_functions.h"
#include "addresses/import_text.h"
#include "engine/message_line.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "platform/files/text_file.h"

namespace finovar {
namespace {

constexpr std::size_t kTextFileLimit = 16 * 1024 * 1024;
constexpr std::size_t kRemarkLine = 50;

// A field without the blanks around it, control bytes as blanks.
std::string cleaned(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// A remark in the three remark lines, each broken at the last blank that
// fits (a word longer than a line is cut); what does not fit is dropped.
void wrapRemark(std::string_view rest, Address& a) {
  for (std::string* line : {&a.remark1, &a.remark2, &a.remark3}) {
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    std::size_t cut = rest.size();
    if (cut > kRemarkLine) {
      cut = rest.rfind(' ', kRemarkLine);
      if (cut == std::string_view::npos || cut == 0) cut = kRemarkLine;
    }
    *line = cleaned(rest.substr(0, cut));
    rest.remove_prefix(cut);
  }
}

std::vector<std::string> split(std::string_view line) {
  std::vector<std::string> fields;
  for (;;) {
    const std::size_t semicolon = line.find(';');
    fields.push_back(cleaned(line.substr(0, semicolon)));
    if (semicolon == std::string_view::npos) return fields;
    line.remove_prefix(semicolon + 1);
  }
}

}  // namespace

ImportedAddresses addressesFromText(std::string_view raw) {
  ImportedAddresses result;
  const std::optional<std::string> decoded = cp437FromImportedText(raw);
  if (!decoded) {
    result.text = false;
    return result;
  }
  const std::string& text = *decoded;
  std::string_view rest = text;
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (cleaned(line).empty()) continue;
    std::vector<std::string> f = split(line);
    if (f.size() > kImportFields) {
      result.skipped.push_back(number);
      continue;
    }
    f.resize(kImportFields);
    Address a;
    a.salutation = f[0], a.name = f[1], a.firstName = f[2], a.company = f[3], a.street = f[4], a.postCode = f[5];
    a.city = f[6], a.phone = f[7], a.birthday = f[8], a.fax = f[9], a.searchKey = f[10];
    wrapRemark(f[11], a);
    if (a.name.empty() || (!a.birthday.empty() && !parseDisplayDate(a.birthday))) {
      result.skipped.push_back(number);
      continue;
    }
    result.addresses.push_back(std::move(a));
  }
  return result;
}

DormixNext importAddresses(DormixProgram& p) {
  showDormixScreen(p, "einlesen.msk", cp437("        Textdatei Einlesen          "));
  for (;;) {
    p.eb.message = cp437("Name der Textdatei, z.B. adressen.txt ▐ Esc = Ende");
    if (p.field("212608500107", "") == ExitCode::Escape) return DormixNext::ToMenu;
    const std::string name = utf8FromCp437(cleaned(p.eb.content));
    std::string bytes;
    const IoStatus read = readTextFile(p.host.files.dataDir(), name, bytes, kTextFileLimit);
    if (!read.ok()) {
      tell(p, read.error == IoError::Missing
                  ? cp437("* Diese Textdatei gibt es nicht.")
                  : cp437("* Nicht lesbar: ") + ioErrorText(read, ErrorContext::OpeningFile));
      continue;
    }
    const ImportedAddresses found = addressesFromText(bytes);
    if (!found.text) {
      tell(p, cp437("* Das ist keine Textdatei - nichts einzulesen."));
      continue;
    }
    const std::string choices = cp437(" ▌ (A)nhängen ▌ Esc= Ende ▌");
    std::string summary = numberText(static_cast<double>(found.addresses.size())) +
                          (found.addresses.size() == 1 ? " Adresse" : " Adressen");
    if (!found.skipped.empty()) {
      const std::string skipped = numberText(static_cast<double>(found.skipped.size()));
      const std::string words = cp437(", Zeilen übergangen:");
      // Counts of six digits and more: the short words, so the choices stay whole.
      const bool fits = summary.size() + words.size() + skipped.size() + choices.size() <= kLongestMessage;
      summary += (fits ? words : cp437(", übergangen:")) + skipped;
    }
    if (found.addresses.empty()) {
      tell(p, cp437("*") + summary.substr(1) + cp437(": nichts einzulesen."));
      continue;
    }
    if (readChoice(p, summary + choices, "A") == kChoiceEscape)
      return DormixNext::ToMenu;
    auto file = openDataFile(p, kAddressFile, kAddressRecordLength);
    if (!file) return DormixNext::ToMenu;
    long long first = 0, last = 0;
    for (const Address& a : found.addresses) {
      const long long n = appendRecord(p, *file, addressLayout().encode(a));
      if (n == 0) break;  // told; what was appended stays
      if (first == 0) first = n;
      last = n;
    }
    if (first != 0)
      tell(p, cp437(" Angehängt: Nr.") + numberText(static_cast<double>(first)) + " bis" +
                  numberText(static_cast<double>(last)) + ".");
    return DormixNext::ToMenu;
  }
}

}  // namespace finovar
