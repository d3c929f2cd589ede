#pragma once
// Killing a program of the suite at random moments while it stores records:
// the program runs headless in a child process on a key script of stores,
// its record writes logged as they are tried and once they are on the disk;
// the child is killed with SIGKILL after a random delay, and the file is
// checked against the log: every record that reached the disk is there
// whole, every record in the file is one the program wrote, the file ends
// on a whole record, and the next start stores again.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/host.h"

namespace finovar::crash {

// The system's file calls, with every record write told to the log: 'T'
// (tried, before the write) and 'D' (on the disk, after its sync).
// An entry is a kind byte, the offset and the length (8 bytes each, host
// order), then the record's bytes.
class LoggingIo : public FileIo {
 public:
  explicit LoggingIo(int logFd) : log_(logFd) {}
  int open(const std::filesystem::path& p, bool create) override { return real_.open(p, create); }
  int openForReading(const std::filesystem::path& p) override { return real_.openForReading(p); }
  long long size(int fd) override { return real_.size(fd); }
  long long pread(int fd, void* b, std::size_t n, long long o) override { return real_.pread(fd, b, n, o); }
  long long pwrite(int fd, const void* b, std::size_t n, long long o) override {
    pending_[fd] = {o, std::string(static_cast<const char*>(b), n)};
    tell('T', pending_[fd]);
    return real_.pwrite(fd, b, n, o);
  }
  int sync(int fd) override {
    const int r = real_.sync(fd);
    if (r == 0 && pending_.count(fd)) tell('D', pending_[fd]);
    pending_.erase(fd);
    return r;
  }
  void close(int fd) override { real_.close(fd); }
  int lock(int fd) override { return real_.lock(fd); }
  void unlock(int fd) override { real_.unlock(fd); }
  int truncate(int fd, long long size) override { return real_.truncate(fd, size); }

 private:
  struct Write {
    long long offset;
    std::string bytes;
  };
  void tell(char kind, const Write& w) {
    std::string entry(1, kind);
    const std::uint64_t offset = static_cast<std::uint64_t>(w.offset), length = w.bytes.size();
    entry.append(reinterpret_cast<const char*>(&offset), sizeof offset);
    entry.append(reinterpret_cast<const char*>(&length), sizeof length);
    entry += w.bytes;
    // One write of the whole entry. A kill can still cut it short where it
    // crosses a page of the log (a pending SIGKILL ends a write to a regular
    // file between pages), so the last entry of a killed run may be torn:
    // readLog() drops it and the harness cuts it off before the next start.
    if (::write(log_, entry.data(), entry.size()) < 0) _exit(3);
  }
  FileIo& real_ = systemFileIo();
  int log_;
  std::map<int, Write> pending_;
};

struct Program {
  const char* name;
  const char* file;  // the record file its script stores into
  int recordLength;
  std::string keys;  // the stores, from the program's start
  std::function<void(Host&)> run;
  std::vector<std::pair<std::string, std::string>> files = {};  // what the data directory holds first
};

struct Outcome {
  int kills = 0;
  long long recordsChecked = 0;
  std::vector<std::string> faults;
};

inline std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the program in a child on its keys; returns the child's pid.
inline pid_t startChild(const Program& program, const std::filesystem::path& dir, const std::filesystem::path& log) {
  for (const auto& [name, bytes] : program.files)
    if (!std::filesystem::exists(dir / name)) std::ofstream(dir / name, std::ios::binary) << bytes;
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) _exit(2);
  LoggingIo io(fd);
  TestHost t(dir, Date{1990, 6, 15}, FINOVAR_BIN_DIR, io);
  t.programs.present = {"tambro1", "kestil1"};
  t.terminal.type(program.keys);
  try {
    program.run(t.host());
  } catch (const KeyScriptEnded&) {
  }
  _exit(0);
}

struct LogEntry {
  char kind;
  long long offset;
  std::string bytes;
};

// The whole entries of a log; `whole` is the number of bytes they take. What
// follows them is a torn last entry of a killed run: it was never told, as if
// the kill had come just before it ('T' goes before its write, so that write
// never happened; 'D' goes after the sync, so the log only claims less).
inline std::vector<LogEntry> readLog(const std::string& entries, std::size_t& whole) {
  constexpr std::size_t kHead = 17;
  std::vector<LogEntry> out;
  std::size_t at = 0;
  while (entries.size() - at >= kHead) {
    std::uint64_t offset = 0, length = 0;
    std::memcpy(&offset, entries.data() + at + 1, 8);
    std::memcpy(&length, entries.data() + at + 9, 8);
    if (length > entries.size() - at - kHead) break;
    out.push_back({entries[at], static_cast<long long>(offset), entries.substr(at + kHead, length)});
    at += kHead + length;
  }
  whole = at;
  return out;
}

// Cuts a torn last entry off the log, so that what the next start tells
// follows the whole entries instead of being read as the torn one's rest.
inline void cutTornEntry(const std::filesystem::path& log) {
  const std::string entries = readAll(log);  // none when the kill came before the log was opened
  std::size_t whole = 0;
  readLog(entries, whole);
  if (whole != entries.size()) std::filesystem::resize_file(log, whole);
}

// Checks the file against the log; appends what is wrong to `faults`. Only
// the log of a run that was killed (`killed`) may end in a torn entry.
inline long long checkAgainstLog(const Program& program, const std::filesystem::path& dir,
                                 const std::filesystem::path& log, std::vector<std::string>& faults,
                                 bool killed) {
  const std::string file = readAll(dir / program.file), entries = readAll(log);
  std::map<long long, std::set<std::string>> tried;
  std::map<long long, std::string> onDisk;
  std::size_t whole = 0;
  for (const LogEntry& e : readLog(entries, whole)) {
    if (e.bytes.size() != static_cast<std::size_t>(program.recordLength)) continue;  // not a record of this file
    if (e.kind == 'T') tried[e.offset].insert(e.bytes);
    if (e.kind == 'D') onDisk[e.offset] = e.bytes;
  }
  if (whole != entries.size() && !killed)
    faults.push_back(std::string(program.name) + ": the log of a run that was not killed ends in a torn entry");
  const auto len = static_cast<std::size_t>(program.recordLength);
  if (file.size() % len != 0) faults.push_back(std::string(program.name) + ": the file ends in a partial record");
  for (const auto& [offset, bytes] : onDisk) {
    if (file.size() < static_cast<std::size_t>(offset) + len || file.compare(offset, len, bytes) != 0)
      faults.push_back(std::string(program.name) + ": a stored record at byte " + std::to_string(offset) +
                       " is missing or damaged");
  }
  long long checked = 0;
  for (std::size_t at = 0; at + len <= file.size(); at += len, ++checked) {
    const auto it = tried.find(static_cast<long long>(at));
    if (it == tried.end() || !it->second.count(file.substr(at, len)))
      faults.push_back(std::string(program.name) + ": record at byte " + std::to_string(at) +
                       " is none the program wrote");
  }
  return checked;
}

// The records a run that is not killed stores.
inline long long storedByAWholeRun(const Program& program) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("finovar-crash-whole-" + std::to_string(::getpid()) + "-" + program.name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  int status = 0;
  ::waitpid(startChild(program, dir, dir / "log"), &status, 0);
  const long long n = static_cast<long long>(readAll(dir / program.file).size()) / program.recordLength;
  std::filesystem::remove_all(dir);
  return n;
}

// `kills` runs, each killed after a random delay up to the length of a whole
// run; after each, the file is checked and the program started once more on
// it, its stores running to the end this time.
inline Outcome killRepeatedly(const Program& program, int kills, unsigned seed) {
  Outcome out;
  const auto base = std::filesystem::temp_directory_path() /
                    ("finovar-crash-" + std::to_string(::getpid()) + "-" + program.name);
  std::mt19937 random(seed);
  // The length of one whole run sets the range of the kill moments.
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  ::waitpid(startChild(program, base, base / "log"), &status, 0);
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  for (int k = 0; k < kills; ++k) {
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    const auto log = base / "log";
    const pid_t pid = startChild(program, base, log);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (whole.count() + 1)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ++out.kills;
    out.recordsChecked += checkAgainstLog(program, base, log, out.faults, true);
    // The next start, logged to the same log: its stores land after what
    // the killed run left, which stays as it was.
    cutTornEntry(log);
    const std::size_t before = readAll(base / program.file).size();
    ::waitpid(startChild(program, base, log), &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      out.faults.push_back(std::string(program.name) + ": the next start failed");
    else if (readAll(base / program.file).size() <= before)
      out.faults.push_back(std::string(program.name) + ": the next start stored nothing");
    out.recordsChecked += checkAgainstLog(program, base, log, out.faults, false);
    if (out.faults.size() > 5) break;
  }
  std::filesystem::remove_all(base);
  return out;
}

}  // namespace finovar::crash
