#include "tools/sepa/payment_source.h"

#include <sys/stat.h>

#include "tools/export/record_kinds.h"

namespace finovar {

std::optional<SourceKind> sourceKindOf(const std::string& file, const std::string& kindName) {
  const RecordKind* k = kindName.empty() ? kindOfFile(file) : kindNamed(kindName);
  if (!k) return std::nullopt;
  const std::string name = k->name;
  if (name == "ueberweisungen") return SourceKind{PaymentKind::Transfer, Edition::Standard};
  if (name == "ueberweisungen-erweitert") return SourceKind{PaymentKind::Transfer, Edition::Extended};
  if (name == "lastschriften") return SourceKind{PaymentKind::Debit, Edition::Standard};
  if (name == "lastschriften-erweitert") return SourceKind{PaymentKind::Debit, Edition::Extended};
  return std::nullopt;
}

std::unique_ptr<PaymentSource> PaymentSource::open(const std::filesystem::path& path, SourceKind kind,
                                                   std::string& problem) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    problem = path.string() + " ist nicht da";
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    problem = path.string() + " ist keine gewöhnliche Datei";
    return nullptr;
  }
  FileIo& io = systemFileIo();
  const int fd = io.openForReading(path);
  if (fd < 0) {
    problem = path.string() + " ist nicht zu lesen";
    return nullptr;
  }
  const int length = kind.kind == PaymentKind::Transfer ? transferRecordLength(kind.edition) : debitLayout().length();
  return std::unique_ptr<PaymentSource>(new PaymentSource(kind, std::make_unique<RecordFile>(io, path, length, fd)));
}

long long PaymentSource::partialBytes() {
  const long long length = file_->length();
  return length < 0 ? 0 : length % file_->recordLength();
}

std::optional<StoredPayment> PaymentSource::read(long long n) {
  const std::string_view bytes = file_->view(n);
  if (bytes.empty()) return std::nullopt;
  if (kind_.kind == PaymentKind::Transfer) {
    transferLayout(kind_.edition).decodeInto(bytes, transfer_);
    return storedTransfer(transfer_, kind_.edition);
  }
  debitLayout().decodeInto(bytes, debit_);
  return storedDebit(debit_);
}

std::string PaymentSource::partialRecordText(long long lastRecord) {
  const long long whole = count(), part = partialBytes();
  if (part <= 0 || (lastRecord != 0 && lastRecord <= whole)) return "";
  return "Satz " + std::to_string(whole + 1) + ": unvollständig (" + std::to_string(part) + " von " +
         std::to_string(recordLength()) + " Bytes)";
}

}  // namespace finovar
