#include "tools/export/record_kinds.h"

#include <cctype>

#include "bank/accounts.h"
#include "bank/debit_record.h"
#include "bank/transfer_record.h"
#include "guarantee/guarantee_record.h"
#include "tools/export/csv_export.h"

namespace finovar {

namespace {

template <typename Record>
std::function<int(std::string_view, std::ostream&, std::ostream&)> writerOf(const RecordLayout<Record>& layout) {
  return [&layout](std::string_view bytes, std::ostream& out, std::ostream& err) {
    return writeCsv(layout, bytes, out, err);
  };
}

bool matches(std::string_view pattern, std::string_view name) {
  const std::size_t star = pattern.find('*');
  const auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  };
  if (star == std::string_view::npos) return same(pattern, name);
  const std::string_view prefix = pattern.substr(0, star);
  return name.size() == prefix.size() + 2 && same(prefix, name.substr(0, prefix.size())) &&
         std::isdigit(static_cast<unsigned char>(name[prefix.size()])) &&
         std::isdigit(static_cast<unsigned char>(name[prefix.size() + 1]));
}

}  // namespace

const std::vector<RecordKind>& recordKinds() {
  static const std::vector<RecordKind> kinds = {
      {"benutzer", "benutzer.dat", writerOf(userAccountLayout())},
      {"empfaenger", "Konto.dat", writerOf(payeeAccountLayout())},
      {"ueberweisungen", "NUEBER.*", writerOf(transferLayout(Edition::Standard))},
      {"ueberweisungen-erweitert", "UEBER.*", writerOf(transferLayout(Edition::Extended))},
      {"lastschriften", "NLAST.*", writerOf(debitLayout())},
      {"lastschriften-erweitert", "LAST.*", writerOf(debitLayout())},
      {"buergschaften", "GARVEL.DAT", writerOf(guaranteeLayout())},
  };
  return kinds;
}

const RecordKind* kindOfFile(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  for (const RecordKind& k : recordKinds())
    if (matches(k.pattern, base)) return &k;
  return nullptr;
}

const RecordKind* kindNamed(std::string_view name) {
  for (const RecordKind& k : recordKinds())
    if (name == k.name) return &k;
  return nullptr;
}

}  // namespace finovar
