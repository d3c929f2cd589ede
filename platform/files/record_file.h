#pragma once
// Fixed-length record files in the data directory: no header, record 1
// first, the count is the file length divided by the record length (a
// trailing partial record is never counted, and the next new record
// overwrites it). A record is stored with one positioned write of the whole
// record and is on the disk before write() reports success. Names differing
// only in upper and lower case are the same file.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace finovar {

enum class IoError {
  None,
  NoSpace,       // disk full
  NoPermission,  // read-only file or directory
  Missing,       // the file vanished or cannot be created
  Other,
};

struct IoStatus {
  IoError error = IoError::None;
  int sysErrno = 0;
  bool ok() const { return error == IoError::None; }
};

// The system calls a record file makes, behind one small interface so that
// tests can fail the n-th call.
class FileIo {
 public:
  virtual ~FileIo() = default;
  virtual int open(const std::filesystem::path& path, bool create) = 0;  // fd, or -errno
  // Opens an existing file for reading only (a delivered file).
  virtual int openForReading(const std::filesystem::path& path) { return open(path, false); }
  virtual long long size(int fd) = 0;  // or -errno
  virtual long long pread(int fd, void* buf, std::size_t n, long long offset) = 0;
  virtual long long pwrite(int fd, const void* buf, std::size_t n, long long offset) = 0;
  virtual int sync(int fd) = 0;  // 0 or -errno
  virtual void close(int fd) = 0;
  // An exclusive lock of the whole file against the other programs of the
  // suite (held until unlock or close); 0 or -errno.
  virtual int lock(int) { return 0; }
  // Cuts the file to `size` bytes; 0 or -errno.
  virtual int truncate(int, long long) { return -ENOSYS; }
  virtual void unlock(int) {}
};

FileIo& systemFileIo();
IoStatus statusFromErrno(int err);

class RecordFile {
 public:
  RecordFile(FileIo& io, std::filesystem::path path, int recordLength, int fd);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int recordLength() const { return recordLength_; }
  const std::filesystem::path& path() const { return path_; }
  bool isOpen() const { return fd_ >= 0; }
  // Closes the file; every later call fails (Other) instead of touching
  // whatever file the system hands the number to next.
  void close();

  // Number of whole records (read from the file each time: another program
  // may have appended meanwhile).
  long long count();
  // The file's length in bytes (-1 when it cannot be read; see lastStatus()).
  long long length();
  // Record n (1-based) into `out` (recordLength bytes). False when n is not a
  // whole record of the file or reading failed (see lastStatus()).
  bool read(long long n, std::string& out) {
    // The common case of sequential reading, kept inline: the record is in
    // the read-ahead block.
    if (inBuffer(n) && out.size() == static_cast<std::size_t>(recordLength_)) {
      last_ = {};
      std::memcpy(out.data(), buffer_.data() + (n - bufferFirst_) * recordLength_, out.size());
      return true;
    }
    return readRecord(n, out);
  }
  // Record n without a copy, for searches over many records: the bytes stay
  // valid until the next call on this file. Empty when read() would fail.
  std::string_view view(long long n) {
    if (!inBuffer(n)) {
      std::string record;
      if (!readRecord(n, record) || !inBuffer(n)) return {};
    }
    last_ = {};
    return {buffer_.data() + (n - bufferFirst_) * recordLength_, static_cast<std::size_t>(recordLength_)};
  }
  // Stores record n (1-based; count() + 1 appends), padded with blanks or cut
  // to the record length, then syncs it to the disk.
  IoStatus write(long long n, std::string_view record);
  // Stores a new record after the last whole record the file holds at this
  // moment, under an exclusive lock, so that two programs storing at once
  // never take the same number; `n` is the number it got. A trailing partial
  // record is overwritten.
  IoStatus append(std::string_view record, long long& n);
  // Stores new records after the last whole record, all of them or none:
  // under the exclusive lock, in one positioned write, synced; when any
  // step fails the file is cut back to what it held before (a trailing
  // partial record, which the first new record would overwrite, is put
  // back). `first` is the number the first record got.
  // A journal beside the file (append_journal.h) keeps it so across a
  // crash: the next program that opens the file cuts it back.
  IoStatus appendAll(const std::vector<std::string>& records, long long& first);
  // The same for records handed over in pieces: each call of `next` puts
  // the next records (whole ones, one after the other) into `bytes`; false
  // when there are none left, or with `failed` set when they cannot be had.
  using RecordPieces = std::function<bool(std::string& bytes, IoStatus& failed)>;
  IoStatus appendAll(const RecordPieces& next, long long& first);
  const IoStatus& lastStatus() const { return last_; }

 private:
  FileIo& io_;
  std::filesystem::path path_;
  int recordLength_;
  int fd_;
  IoStatus last_;
  bool inBuffer(long long n) const {
    return bufferFirst_ != 0 && n >= bufferFirst_ && n < bufferFirst_ + bufferCount_;
  }
  bool readRecord(long long n, std::string& out);
  bool fillBuffer(long long first);
  void copyOut(long long n, std::string& out) const;
  void dropBuffer() { bufferFirst_ = 0, bufferCount_ = 0; }

  // Read-ahead for sequential reading: a block of whole records.
  std::vector<char> buffer_;
  long long bufferFirst_ = 0;  // first record in the buffer (1-based), 0 = empty
  long long bufferCount_ = 0;
  long long knownSize_ = -1;  // the file size count() saw last; a change drops the buffer
};

// The data directory: opens record files by name (case-insensitively),
// creating missing ones empty, and closes them all at once.
class RecordStore {
 public:
  explicit RecordStore(std::filesystem::path dataDir, FileIo& io = systemFileIo());

  const std::filesystem::path& dataDir() const { return dir_; }
  // Opens (creating it empty when missing) a data file. nullptr on failure,
  // with the reason in status.
  std::shared_ptr<RecordFile> open(std::string_view name, int recordLength, IoStatus* status = nullptr);
  // Opens a delivered read-only file (a mask, a picture): the data directory
  // first, then `programDir`, then share/finovar beside it (an installed
  // suite); nullptr and nothing created when in none.
  std::shared_ptr<RecordFile> openDelivered(std::string_view name, int recordLength,
                                            const std::filesystem::path& programDir);
  // The path of an existing file whose name matches without regard to case,
  // else dir / name.
  static std::filesystem::path resolve(const std::filesystem::path& dir, std::string_view name);
  void closeAll();
  // What the user is to know about the files opened (German, UTF-8): an
  // append a crash interrupted that was taken back. Each is told once.
  std::vector<std::string> takeNotices() { return std::move(notices_); }

 private:
  std::vector<std::string> notices_;
  std::filesystem::path dir_;
  FileIo& io_;
  std::vector<std::shared_ptr<RecordFile>> open_;
};

}  // namespace finovar
