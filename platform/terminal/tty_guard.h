#pragma once
// The terminal's modes and the signals around a program's use of it: raw
// input while the program runs, the original modes back afterwards, and the
// signals that ask the program to end (SIGINT, SIGTERM, SIGHUP) or tell of
// a new window size. A signal only sets a flag and wakes the key wait, so a
// record being written is finished first. A second end signal, SIGQUIT and
// a crash put the terminal back at once, from the signal handler; a stop
// (SIGTSTP) puts it back before stopping and takes it again on SIGCONT.
#include <termios.h>

#include <optional>
#include <string>
#include <string_view>

namespace finovar {

class TtyGuard {
 public:
  // `original`: the modes to put back at the end (from before the first
  // program of the suite); nullopt: the terminal's modes now.
  TtyGuard(int fd, std::optional<termios> original);
  ~TtyGuard();
  TtyGuard(const TtyGuard&) = delete;
  TtyGuard& operator=(const TtyGuard&) = delete;

  // Keys one by one, no echo; Ctrl+C still asks the program to end.
  void enterRaw();
  // Every byte passes both ways unchanged: Ctrl+C, Ctrl+Z and Ctrl+\ are
  // plain bytes and output is not processed (for a program that stands
  // between the terminal and another one).
  void enterPassThrough();
  void restoreModes();
  const std::optional<termios>& original() const { return original_; }

  // What a crash or a second end signal writes to the terminal before the
  // modes are put back (reset colours, show the cursor).
  void setEmergencyReset(const std::string& bytes);
  // What a crash or a second end signal writes before that, and a stop does
  // not: modes a program under this one switched (the stop hands the
  // terminal over for a while, a death for good). At most 256 bytes are
  // kept; may be called as often as the modes change.
  void setDyingReset(std::string_view bytes);

  // Readable when a signal has come; drain() empties it.
  int wakeFd() const;
  void drain();

  bool endRequested() const;
  // The signal that asked the program to end (SIGHUP when the terminal has
  // gone), 0 while none has.
  int endSignal() const;
  // Ends as if SIGHUP had come (the terminal has gone).
  void requestEnd();
  // Whether the window size changed (or the program was continued after a
  // stop) since the last call.
  bool takeResize();
  bool takeContinued();

 private:
  int fd_;
  std::optional<termios> original_;
};

}  // namespace finovar
