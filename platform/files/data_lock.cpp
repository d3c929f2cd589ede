#include "platform/files/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal/cp437.h"
#include "platform/host/error_text.h"

namespace finovar {

int LockCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int LockCalls::flock(int fd, int operation) { return ::flock(fd, operation); }

LockCalls& systemLockCalls() {
  static LockCalls calls;
  return calls;
}

namespace {

int gHeld = -1;         // the descriptor of the lock this process holds
bool gNoLocks = false;  // the data directory's file system has no locks: the user was told

// What a program started in place finds in FINOVAR_LOCK_FD when its
// predecessor could hold no lock and has told the user so.
constexpr const char* kNoLocksMark = "ohne";

// The file system knows no locks at all (not: the lock is taken).
bool noLocksHere(int err) { return err == ENOLCK || err == EOPNOTSUPP || err == ENOTSUP || err == ENOSYS; }

const char* const kWithoutLock = "Ohne die Sperre könnte ein zweites Programm hier zugleich speichern.";

std::string notRegularText() {
  return std::string("Die Sperrdatei ") + DataLock::kFileName +
         " ist keine gewöhnliche Datei.\n"
         "Bitte entfernen; das Programm legt sie beim nächsten Start neu an.";
}

std::string cannotOpenText(int err) {
  return std::string("Die Sperrdatei ") + DataLock::kFileName + " ist nicht zu öffnen:\n" +
         utf8FromCp437(errorText(err, ErrorContext::OpeningFile)) + ".\n" + kWithoutLock;
}

std::string cannotLockText(int err) {
  return "Das Datenverzeichnis ist nicht zu sperren:\n" + utf8FromCp437(errorText(err, ErrorContext::UsingFile)) +
         ".\n" + kWithoutLock;
}

const char* const kNoLocksNotice =
    "Hinweis: Dieses Dateisystem kennt keine Sperren.\n"
    "Ein zweites Programm der Suite würde in diesem Verzeichnis nicht aufgehalten.\n"
    "Bitte starten Sie hier immer nur eines.";

int lockNow(LockCalls& calls, int fd) {
  int r;
  do r = calls.flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  return r == 0 ? 0 : errno;
}

bool isRegular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// The descriptor the replaced program handed on, when it is this
// directory's lock file and holds its lock: a descriptor opened anew on
// the file does not (flock belongs to the open file, and the holder's is
// the only one that can take it again without waiting).
int handedOn(const std::filesystem::path& path, LockCalls& calls, bool& told) {
  const char* env = std::getenv(DataLock::kSetting);
  const std::string text = env ? env : "";
  ::unsetenv(DataLock::kSetting);
  if (text == kNoLocksMark) told = true;
  if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int d = std::atoi(text.c_str());
  struct stat a {}, b {};
  if (::fcntl(d, F_GETFD) < 0 || ::fstat(d, &a) != 0 || ::lstat(path.c_str(), &b) != 0) return -1;
  if (!S_ISREG(a.st_mode) || a.st_dev != b.st_dev || a.st_ino != b.st_ino) return -1;
  if (lockNow(calls, d) != 0) return -1;
  ::fcntl(d, F_SETFD, FD_CLOEXEC);
  return d;
}

// Opens the lock file itself, never what a link of that name points to;
// O_NONBLOCK keeps a pipe of that name from stopping the start. A file
// the user may read but not change (made by another user) is locked
// through a descriptor for reading. fd, or -errno.
int openLockFile(const std::filesystem::path& path, LockCalls& calls) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd;
  do fd = calls.open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd >= 0) return fd;
  const int err = errno;
  if (err != EACCES && err != EPERM && err != EROFS) return -err;
  do fd = calls.open(path.c_str(), O_RDONLY | kFlags, 0);
  while (fd < 0 && errno == EINTR);
  return fd >= 0 ? fd : -err;
}

}  // namespace

std::optional<DataLock> DataLock::take(const std::filesystem::path& dataDir, std::string& refusal,
                                       std::string& notice, LockCalls& calls) {
  const std::filesystem::path path = dataDir / kFileName;
  bool told = false;
  if (const int fd = handedOn(path, calls, told); fd >= 0) {
    gHeld = fd;
    return DataLock(fd);
  }
  const int fd = openLockFile(path, calls);
  if (fd == -EROFS) {
    // A read-only medium without a lock file: nobody can store here, so
    // there is nothing to keep apart; the programs tell what fails.
    return DataLock(-1);
  }
  if (fd == -ELOOP || fd == -EISDIR || fd == -ENXIO) {
    refusal = notRegularText();
    return std::nullopt;
  }
  if (fd < 0) {
    refusal = cannotOpenText(-fd);
    return std::nullopt;
  }
  if (!isRegular(fd)) {
    ::close(fd);
    refusal = notRegularText();
    return std::nullopt;
  }
  if (const int err = lockNow(calls, fd); err != 0) {
    ::close(fd);
    if (noLocksHere(err)) {
      if (!told) notice = kNoLocksNotice;
      gNoLocks = true;
      return DataLock(-1);
    }
    if (err == EWOULDBLOCK) {
      refusal =
          "Im Datenverzeichnis arbeitet schon ein anderes Programm der Suite.\n"
          "Bitte dort beenden oder ein anderes Verzeichnis wählen.";
    } else {
      refusal = cannotLockText(err);
    }
    return std::nullopt;
  }
  gHeld = fd;
  return DataLock(fd);
}

DataLock::~DataLock() {
  if (fd_ < 0) return;
  if (gHeld == fd_) gHeld = -1;
  ::close(fd_);
}

void DataLock::handOnAtExec() {
  if (gHeld >= 0) {
    ::fcntl(gHeld, F_SETFD, 0);
    ::setenv(kSetting, std::to_string(gHeld).c_str(), 1);
  } else if (gNoLocks) {
    ::setenv(kSetting, kNoLocksMark, 1);
  }
}

void DataLock::keepAfterFailedExec() {
  if (gHeld >= 0) ::fcntl(gHeld, F_SETFD, FD_CLOEXEC);
  ::unsetenv(kSetting);
}

}  // namespace finovar
