#include "platform/host/programs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#include "platform/files/data_lock.h"

namespace finovar {

namespace {

// A program name is a plain name: anything that could reach outside the
// program directory names no program.
bool isPlainProgram(const std::string& file) {
  return !file.empty() && file.find('/') == std::string::npos && file.find('\0') == std::string::npos;
}

std::vector<char*> argvFor(const std::string& file, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(file.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

bool isExecutableFile(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

std::string programFileName(std::string_view suiteName) {
  std::string name(suiteName.substr(0, suiteName.find('.')));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

SystemPrograms::SystemPrograms(std::filesystem::path programDir) : dir_(std::move(programDir)) {}

bool SystemPrograms::exists(std::string_view name) const {
  std::string file = programFileName(name);
  return isPlainProgram(file) && isExecutableFile(dir_ / file);
}

int SystemPrograms::startInPlace(std::string_view name, const std::vector<std::string>& args) {
  std::string file = programFileName(name);
  if (!isPlainProgram(file)) return ENOENT;
  std::filesystem::path path = dir_ / file;
  std::vector<char*> argv = argvFor(file, args);
  DataLock::handOnAtExec();
  ::execv(path.c_str(), argv.data());
  const int err = errno;
  DataLock::keepAfterFailedExec();
  return err;
}

std::optional<int> SystemPrograms::runChild(std::string_view name, const std::vector<std::string>& args) {
  if (!exists(name)) return std::nullopt;
  std::string file = programFileName(name);
  std::filesystem::path path = dir_ / file;
  std::vector<char*> argv = argvFor(file, args);

  // The child reports a failed exec through this pipe; a successful exec
  // closes it unwritten.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return std::nullopt;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execv(path.c_str(), argv.data());
    int err = errno;
    ssize_t ignored = ::write(report[1], &err, sizeof err);
    (void)ignored;
    ::_exit(127);
  }
  ::close(report[1]);
  if (pid < 0) {
    ::close(report[0]);
    return std::nullopt;
  }
  int execErr = 0;
  ssize_t got;
  do got = ::read(report[0], &execErr, sizeof execErr);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (got > 0) return std::nullopt;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return std::nullopt;
}

std::filesystem::path runningProgramDir() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.parent_path();
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : cwd;
}

bool RecordingPrograms::exists(std::string_view name) const {
  return std::find(present.begin(), present.end(), programFileName(name)) != present.end();
}

int RecordingPrograms::startInPlace(std::string_view name, const std::vector<std::string>&) {
  if (!exists(name)) return ENOENT;
  started.push_back(programFileName(name));
  return 0;
}

std::optional<int> RecordingPrograms::runChild(std::string_view name, const std::vector<std::string>&) {
  if (!exists(name)) return std::nullopt;
  children.push_back(programFileName(name));
  return 0;
}

}  // namespace finovar
