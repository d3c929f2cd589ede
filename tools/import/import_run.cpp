#include "tools/import/import_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/terminal/cp437.h"
#include "platform/files/data_lock.h"
#include "platform/host/error_text.h"
#include "tools/import/import_rows.h"

namespace finovar {

namespace {

// At most this many faulty rows are told one by one.
constexpr long long kToldFaults = 50;

std::string plural(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The records of the account file, for the check against what is stored.
bool readStored(RecordFile& file, AccountRows& rows, long long rowsToCome, std::ostream& err, const char* name) {
  const long long count = file.count();
  rows.expect(count + rowsToCome);
  IoStatus status = file.lastStatus();
  for (long long n = 1; status.ok() && n <= count; ++n) {
    const std::string_view record = file.view(n);
    if (record.empty()) status = file.lastStatus().ok() ? IoStatus{IoError::Other, EIO} : file.lastStatus();
    else rows.addStored(record, n);
  }
  if (!status.ok()) {
    err << "finovar-import: " << name << " ist nicht zu lesen: "
        << utf8FromCp437(errorText(status.sysErrno, ErrorContext::OpeningFile)) << "\n";
    return false;
  }
  return true;
}

// The good rows' records, kept on the disk until the user's yes, so that
// memory does not grow with the file.
class Spool {
 public:
  Spool() : file_(std::tmpfile()) {}
  ~Spool() {
    if (file_) std::fclose(file_);
  }
  bool ok() const { return file_ && !failed_; }
  void add(const std::string& record) {
    if (ok() && std::fwrite(record.data(), 1, record.size(), file_) != record.size()) failed_ = true;
  }
  bool rewind() { return ok() && std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_SET) == 0; }
  // The next records, a block of them at a time.
  bool next(std::string& bytes, IoStatus& failed, std::size_t recordLength) {
    bytes.resize(recordLength * 512);
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), file_);
    bytes.resize(n);
    if (std::ferror(file_)) failed = statusFromErrno(EIO);
    return n > 0 && failed.ok();
  }

 private:
  std::FILE* file_;
  bool failed_ = false;
};

}  // namespace

int runImport(const ImportOptions& options, const std::filesystem::path& dataDir, const BankData& banks, FileIo& io,
              const Confirm& confirm, std::ostream& err) {
  const AccountKind& kind = *options.kind;
  const std::string& csvName = options.csvFile;
  std::string why;
  const std::unique_ptr<CsvReader> reader = CsvReader::openFile(csvName, why);
  if (!reader) {
    err << "finovar-import: " << csvName << ": " << why << "\n";
    return 1;
  }
  if (const std::string refusal = reader->encodingRefusal(); !refusal.empty()) {
    err << "finovar-import: " << csvName << " " << refusal << ". Nichts gespeichert.\n";
    return 1;
  }
  err << csvName << " gelesen als " << encodingName(*reader->encoding().encoding) << ".\n";

  // Storing: no other program of the suite may work in the directory
  // from the reading of the stored records to the end.
  std::string refusal, notice;
  const std::optional<DataLock> lock = options.probe ? std::nullopt : DataLock::take(dataDir, refusal, notice);
  if (!options.probe && !lock) {
    err << "finovar-import: " << refusal << "\n";
    return 1;
  }
  if (!notice.empty()) err << "finovar-import: " << notice << "\n";
  RecordStore store(dataDir, io);
  std::shared_ptr<RecordFile> file;
  AccountRows rows(kind, banks);
  rows.expect(reader->lines());
  {
    std::error_code ec;
    if (std::filesystem::exists(RecordStore::resolve(store.dataDir(), kind.fileName), ec)) {
      IoStatus status;
      file = store.open(kind.fileName, kind.recordLength, &status);
      for (const std::string& n : store.takeNotices()) err << "finovar-import: " << n << "\n";
      if (!file) {
        err << "finovar-import: " << kind.fileName << " ist nicht zu lesen: "
            << utf8FromCp437(errorText(status.sysErrno, ErrorContext::OpeningFile)) << "\n";
        return 1;
      }
      if (!readStored(*file, rows, reader->lines(), err, kind.fileName)) return 1;
    }
  }

  CsvRow row;
  std::string headerFault;
  if (!reader->next(row)) {
    headerFault = reader->readFault().empty() ? "die Datei ist leer" : reader->readFault();
  } else {
    rows.takeHeader(row, headerFault);
  }
  if (!headerFault.empty()) {
    err << "finovar-import: " << csvName << ": " << headerFault << ". Nichts gespeichert.\n";
    return 1;
  }
  Spool spool;
  long long read = 0, fresh = 0, faults = 0, duplicates = 0;
  while (reader->next(row)) {
    ++read;
    const CheckedRow& r = rows.check(row);
    const std::string who = r.name.empty() ? "" : " (" + r.name + ")";
    if (!r.fault.empty()) {
      if (++faults <= kToldFaults) err << "Zeile " << r.line << who << ": " << r.fault << "\n";
    } else if (!r.duplicate.empty()) {
      ++duplicates;
      err << "Zeile " << r.line << who << ": " << r.duplicate << ", übergangen\n";
    } else {
      if (!r.notice.empty()) err << "Zeile " << r.line << who << ": " << r.notice << "\n";
      ++fresh;
      if (faults == 0) spool.add(r.record);
    }
  }
  if (faults > kToldFaults) err << "… und " << faults - kToldFaults << " weitere fehlerhafte Zeilen\n";
  if (!reader->readFault().empty()) {
    err << "finovar-import: " << csvName << ": " << reader->readFault() << ". Nichts gespeichert.\n";
    return 1;
  }
  err << plural(read, "Zeile", "Zeilen") << " gelesen: " << fresh << " neu, " << duplicates << " schon gespeichert, "
      << faults << " fehlerhaft.\n";
  if (faults > 0) {
    err << "Nichts gespeichert: bitte erst die gemeldeten Zeilen berichtigen.\n";
    return 1;
  }
  if (fresh == 0) {
    err << "Nichts Neues für " << kind.fileName << ".\n";
    return 0;
  }
  if (options.probe) {
    err << "Nur geprüft (--probe): nichts gespeichert.\n";
    return 0;
  }
  if (!spool.rewind()) {
    err << "Nichts gespeichert: die Zwischendatei der neuen Sätze ist nicht zu schreiben: "
        << utf8FromCp437(errorText(errno, ErrorContext::UsingFile)) << "\n";
    return 1;
  }
  if (!options.yes) {
    const std::optional<bool> answer =
        confirm(plural(fresh, "Satz", "Sätze") + " an " + kind.fileName + " anhängen? (J/N) ");
    if (!answer) {
      err << "Keine Rückfrage möglich (kein Terminal): mit --ja ohne Rückfrage speichern, mit --probe nur "
             "prüfen. Nichts gespeichert.\n";
      return 1;
    }
    if (!*answer) {
      err << "Nichts gespeichert.\n";
      return 1;
    }
  }
  const bool existed = file != nullptr;
  IoStatus status;
  if (!file) file = store.open(kind.fileName, kind.recordLength, &status);
  long long first = 0;
  const auto length = static_cast<std::size_t>(kind.recordLength);
  if (file)
    status = file->appendAll(
        [&](std::string& bytes, IoStatus& failed) { return spool.next(bytes, failed, length); }, first);
  if (!file || !status.ok()) {
    // A file the import created for the records goes again when none got in.
    if (file && !existed) {
      file->close();
      std::error_code ec;
      if (std::filesystem::file_size(file->path(), ec) == 0 && !ec) std::filesystem::remove(file->path(), ec);
    }
    err << "Nichts gespeichert: " << kind.fileName << ": "
        << utf8FromCp437(errorText(status.sysErrno, file ? ErrorContext::UsingFile : ErrorContext::OpeningFile))
        << "\n";
    return 1;
  }
  const long long last = first + fresh - 1;
  err << plural(fresh, "Satz", "Sätze") << " in " << kind.fileName << " gespeichert ("
      << (first == last ? "Satz " + std::to_string(first) : "Satz " + std::to_string(first) + " bis " + std::to_string(last))
      << ").\n";
  return 0;
}

}  // namespace finovar
