#include "tools/import/import_run.h"

#include <unistd.h>

#include <optional>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/files/data_lock.h"
#include "platform/host/error_text.h"
#include "platform/files/regular_file.h"
#include "platform/files/text_file.h"
#include "tools/import/import_rows.h"

namespace finovar {

namespace {

// The CSV file's bytes, at most kMaxCsvBytes; nullopt after telling why not.
std::optional<std::string> readCsvFile(const std::string& path, std::ostream& err) {
  std::string why;
  const int fd = openRegularFile(path, why);
  if (fd < 0) {
    err << "finovar-import: " << path << ": " << utf8FromCp437(why) << "\n";
    return std::nullopt;
  }
  std::string bytes;
  const IoStatus read = readOpenFile(fd, bytes, kMaxCsvBytes);
  ::close(fd);
  if (read.sysErrno == EFBIG) {
    err << "finovar-import: " << path << " ist größer als " << (kMaxCsvBytes >> 20)
        << " MB; so viele Konten liest das Einlesen nicht auf einmal.\n";
    return std::nullopt;
  }
  if (!read.ok()) {
    err << "finovar-import: " << path << ": " << utf8FromCp437(errorText(read.sysErrno, ErrorContext::UsingFile))
        << "\n";
    return std::nullopt;
  }
  return bytes;
}

// The account file, opened when it is there (else left null), and the
// records it holds now.
bool readStored(RecordStore& store, const AccountKind& kind, std::shared_ptr<RecordFile>& file,
                std::vector<std::string>& records, std::ostream& err) {
  const std::filesystem::path path = RecordStore::resolve(store.dataDir(), kind.fileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  IoStatus status;
  file = store.open(kind.fileName, kind.recordLength, &status);
  const long long count = file ? file->count() : 0;
  if (file && !file->lastStatus().ok()) status = file->lastStatus();
  std::string record;
  for (long long n = 1; file && status.ok() && n <= count; ++n) {
    if (file->read(n, record)) records.push_back(record);
    else status = file->lastStatus();
  }
  if (!file || !status.ok()) {
    err << "finovar-import: " << kind.fileName << " ist nicht zu lesen: "
        << utf8FromCp437(errorText(status.sysErrno, ErrorContext::OpeningFile)) << "\n";
    return false;
  }
  return true;
}

}  // namespace

int runImport(const ImportOptions& options, const std::filesystem::path& dataDir, const BankData& banks, FileIo& io,
              const Confirm& confirm, std::ostream& err) {
  const AccountKind& kind = *options.kind;
  const std::optional<std::string> bytes = readCsvFile(options.csvFile, err);
  if (!bytes) return 1;
  const CsvTable table = readCsv(*bytes);

  // Storing: no other program of the suite may work in the directory
  // from the reading of the stored records to the end.
  std::string refusal, notice;
  const std::optional<DataLock> lock =
      options.probe ? std::nullopt : DataLock::take(dataDir, refusal, notice);
  if (!options.probe && !lock) {
    err << "finovar-import: " << refusal << "\n";
    return 1;
  }
  if (!notice.empty()) err << "finovar-import: " << notice << "\n";
  RecordStore store(dataDir, io);
  std::shared_ptr<RecordFile> file;
  std::vector<std::string> stored;
  if (!readStored(store, kind, file, stored, err)) return 1;

  const CheckedFile checked = checkRows(kind, table, stored, banks);
  if (!checked.fault.empty()) {
    err << "finovar-import: " << options.csvFile << ": " << checked.fault << ". Nichts gespeichert.\n";
    return 1;
  }
  std::vector<std::string> records;
  int faults = 0, duplicates = 0;
  for (const CheckedRow& r : checked.rows) {
    const std::string who = r.name.empty() ? "" : " (" + r.name + ")";
    if (!r.fault.empty()) {
      ++faults;
      err << "Zeile " << r.line << who << ": " << r.fault << "\n";
    } else if (!r.duplicate.empty()) {
      ++duplicates;
      err << "Zeile " << r.line << who << ": " << r.duplicate << ", übergangen\n";
    } else {
      if (!r.notice.empty()) err << "Zeile " << r.line << who << ": " << r.notice << "\n";
      records.push_back(r.record);
    }
  }
  err << checked.rows.size() << (checked.rows.size() == 1 ? " Zeile" : " Zeilen") << " gelesen: " << records.size()
      << " neu, " << duplicates << " schon gespeichert, " << faults << " fehlerhaft.\n";
  if (faults > 0) {
    err << "Nichts gespeichert: bitte erst die gemeldeten Zeilen berichtigen.\n";
    return 1;
  }
  if (records.empty()) {
    err << "Nichts Neues für " << kind.fileName << ".\n";
    return 0;
  }
  if (options.probe) {
    err << "Nur geprüft (--probe): nichts gespeichert.\n";
    return 0;
  }
  if (!options.yes) {
    const std::optional<bool> answer =
        confirm(std::to_string(records.size()) + (records.size() == 1 ? " Satz" : " Sätze") + " an " +
                kind.fileName + " anhängen? (J/N) ");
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
  if (file) status = file->appendAll(records, first);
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
  const long long last = first + static_cast<long long>(records.size()) - 1;
  err << records.size() << (records.size() == 1 ? " Satz" : " Sätze") << " in " << kind.fileName << " gespeichert ("
      << (first == last ? "Satz " + std::to_string(first) : "Satz " + std::to_string(first) + " bis " + std::to_string(last))
      << ").\n";
  return 0;
}

}  // namespace finovar
