#pragma once
// A program run in a pseudo terminal of its own: the master side stays
// here, the program gets the slave side as its controlling terminal.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace finovar {

class PtyChild {
 public:
  // A new pseudo terminal of rows x cols; nullopt when none can be had.
  static std::optional<PtyChild> open(int rows, int cols);
  PtyChild(PtyChild&& other) noexcept;
  PtyChild& operator=(PtyChild&&) = delete;
  ~PtyChild();

  // The slave's name ("/dev/pts/N").
  const std::string& name() const { return name_; }
  int master() const { return master_; }

  // Starts argv[0] (looked up in PATH) on the slave side with the settings
  // `set` added to the environment and `unset` taken out. False when no
  // process could be made; a program that cannot be started ends with 127
  // after a message on the pseudo terminal.
  bool start(const std::vector<std::string>& argv,
             const std::vector<std::pair<std::string, std::string>>& set,
             const std::vector<std::string>& unset);
  pid_t pid() const { return pid_; }

  void resize(int rows, int cols) const;
  // The exit status once the program has ended (128 + signal when a signal
  // ended it); waits for it when `block`.
  std::optional<int> reap(bool block);
  // Closes the master side (the program's terminal hangs up).
  void hangUp();
  // Hangs up and tells the program so (SIGHUP); a program that has not
  // ended after `grace` is killed (SIGKILL) with its process group and the
  // group that had its terminal, so that nothing is left running on a
  // terminal that is gone.
  void end(std::chrono::milliseconds grace);

 private:
  PtyChild(int master, int slave, std::string name)
      : master_(master), slave_(slave), name_(std::move(name)) {}
  int master_ = -1, slave_ = -1;
  std::string name_;
  pid_t pid_ = -1;
  std::optional<int> status_;
};

}  // namespace finovar
