#pragma once
// A detached tmux session of its own (private server socket) in which a
// test runs a program of the suite in a real terminal: keys go in with
// send-keys, the screen comes back with capture-pane, and everything the
// programs write to the terminal is logged with pipe-pane.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/vt_model.h"

namespace finovar::test {

struct Command {
  int status = -1;
  std::string out;
};
// Runs argv (looked up in PATH) and collects its standard output.
Command runCommand(const std::vector<std::string>& argv);
bool tmuxInstalled();
// Screen rows numbered, one a line, for failure messages.
std::string show(const std::vector<std::string>& rows);

class TmuxSession {
 public:
  // A session of cols x rows whose shell command waits until start() is called.
  TmuxSession(const std::string& shellCommand, int cols = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // A scratch directory that is the command's current directory.
  const std::filesystem::path& dir() const { return dir_; }
  // Starts logging the pane's output, then lets the command go on.
  void start();

  Command tmux(std::vector<std::string> args) const;
  void keys(const std::vector<std::string>& names) const;
  std::vector<std::string> rows() const;  // the screen as UTF-8 text, one string a row
  VtModel colours() const;                // characters and colours as tmux keeps them
  struct Cursor {
    int x = -1, y = -1;
    bool visible = false;
  };
  Cursor cursor() const;
  void resize(int cols, int rows) const;
  std::string log() const;  // what the programs wrote to the terminal so far
  std::string file(const std::string& name) const;

  // Polls until `done` holds (true) or the time is up (false).
  static bool waitFor(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(15));
  bool waitForRow(int row, const std::string& part) const;

  // A program whose key waits drop what was typed ahead gets a key only when
  // it waits: sends `key` once the program named `name` (running in the
  // pane) sleeps in its wait for input, and returns once it has read it.
  // False when it does not come to wait or read within the limit.
  bool keyWhenWaiting(const std::string& name, const std::string& key) const;

 private:
  std::string socket_;
  std::filesystem::path dir_;
};

}  // namespace finovar::test
