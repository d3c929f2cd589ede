#pragma once
// The resident-program facility of the terminal: the user's shell (or a
// given command) runs in a pseudo terminal of our own, every key and every
// byte passes through unchanged, and a model of the shell's screen is kept.
// The hot key Alt-C opens a pop-up over the real terminal and hands it the
// keys until it pops down; then the covered cells are painted again from
// the model, and what the program underneath wrote meanwhile follows.
// Window size changes pass to the program; when it ends, the facility ends
// with its exit status, after putting back the terminal modes the program
// switched (alternate screen, cursor, mouse, paste, keys, colours). A program that closes its terminal and runs on is
// ended as a hang-up ends it (SIGHUP, SIGKILL after a short grace).
#include <memory>
#include <string>
#include <vector>

#include "platform/resident/pop_up.h"

namespace finovar {

struct ResidentOptions {
  std::vector<std::string> command;  // empty: the setting SHELL, else /bin/sh
  std::string notice;                // the one line shown at installation (UTF-8)
};

enum class Installation {
  Installed,
  AlreadyResident,  // this terminal is already one of ours
  NoTerminal,       // standard input is not a terminal
  NoMemory,         // no pseudo terminal or no screen model to be had
};

class Resident {
 public:
  // The setting that tells a program that it runs under the facility: the
  // facility's process id and the name of its pseudo terminal.
  static constexpr const char* kSetting = "FINOVAR_RESIDENT";

  // Gets the pseudo terminal and the screen model. `result` tells why when
  // nullptr comes back.
  static std::unique_ptr<Resident> install(ResidentOptions options, Installation& result);
  ~Resident();

  // Whether the terminal shows colours (else the pop-up takes its monochrome set).
  bool colours() const;

  // Shows the notice, starts the program and stays until it ends; returns
  // its exit status (128 + the signal when one ended the facility).
  int run(PopUp& popUp);

  struct Parts;

 private:
  explicit Resident(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace finovar
