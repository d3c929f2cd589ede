#pragma once
// A transfer or debit file of either edition, read record by record as the
// payments it holds. The file is opened for reading only: nothing is ever
// created or written here.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bank/edition.h"
#include "platform/files/record_file.h"
#include "tools/sepa/mandates.h"
#include "tools/sepa/payment.h"

namespace finovar {

struct SourceKind {
  PaymentKind kind;
  Edition edition;
};

// The kind of a file from its name, or from the export's kind name given
// with --art; nullopt when it is no transfer or debit file.
std::optional<SourceKind> sourceKindOf(const std::string& file, const std::string& kindName);

class PaymentSource {
 public:
  // nullptr with a German `problem` when the file is missing, no regular
  // file, or unreadable.
  static std::unique_ptr<PaymentSource> open(const std::filesystem::path& path, SourceKind kind, std::string& problem);

  SourceKind kind() const { return kind_; }
  long long count() { return file_->count(); }
  // Bytes after the last whole record (a damaged end), 0 when none.
  long long partialBytes();
  // "Satz 7: unvollständig (100 von 412 Bytes)" when the file ends in part
  // of a record and the records up to `lastRecord` (0: to the end) reach
  // it; empty otherwise.
  std::string partialRecordText(long long lastRecord);
  int recordLength() const { return file_->recordLength(); }
  // Record n as a payment; nullopt when it cannot be read. For a debit the
  // mandate reference is filled from `mandates`.
  std::optional<StoredPayment> read(long long n);
  const DebitRecord& lastDebit() const { return debit_; }

 private:
  PaymentSource(SourceKind kind, std::unique_ptr<RecordFile> file) : kind_(kind), file_(std::move(file)) {}
  SourceKind kind_;
  std::unique_ptr<RecordFile> file_;
  TransferRecord transfer_;
  DebitRecord debit_;
};

}  // namespace finovar
