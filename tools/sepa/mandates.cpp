#include "tools/sepa/mandates.h"

#include <sys/stat.h>

#include "banking/sepa_text.h"
#include "platform/files/record_file.h"
#include "tools/sepa/payment.h"

namespace finovar {

namespace {

std::string keyOf(std::string_view name, std::string_view account, std::string_view code) {
  return trimmed(name) + '\n' + trimmed(account) + '\n' + trimmed(code);
}

}  // namespace

MandateBook MandateBook::read(const std::filesystem::path& dir) {
  MandateBook book;
  const std::filesystem::path path = RecordStore::resolve(dir, kPayeeAccountFile);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return book;
  FileIo& io = systemFileIo();
  const int fd = io.openForReading(path);
  if (fd < 0) return book;
  RecordFile file(io, path, payeeAccountLayout().length(), fd);
  const long long count = file.count();
  for (long long n = 1; n <= count; ++n) {
    const std::string_view bytes = file.view(n);
    if (bytes.empty()) break;
    book.add(n, payeeAccountLayout().decode(bytes));
  }
  return book;
}

void MandateBook::add(long long number, const PayeeAccount& p) {
  payees_.try_emplace(keyOf(p.name, p.accountNo, p.bankCode), Entry{number, p.agreement});
}

std::string MandateBook::mandateFor(const DebitRecord& r, std::size_t length) const {
  const auto it = payees_.find(keyOf(r.partyName, r.partyAccountNo, r.partyBankCode));
  if (it == payees_.end()) return "";
  const std::string fromAgreement = sepaReference(it->second.agreement, length);
  if (!fromAgreement.empty()) return fromAgreement;
  return "KONTO-" + std::to_string(it->second.number);
}

}  // namespace finovar
