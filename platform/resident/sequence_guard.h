#pragma once
// Keeps what a program writes within what the terminal emulation under the
// screen model handles. The library keeps at most 16 parameters of a control
// sequence (ESC [) and writes past the end of its array when there are more.
// Here every control sequence reaches it with at most 16 parameters, each at
// most 65535 (terminals take no larger value), and every string it gets (an
// OSC) with at most kStringLimit bytes of its body, so that nothing the
// library counts grows with what a program writes.
//
// Nothing the terminal shows is lost on the way: colours and attributes
// (SGR) with more parameters are split into several sequences, a colour
// with its sub-parameters kept together; mode settings (SM, RM), of which
// the library takes only the first mode, go one mode a sequence; any other
// sequence keeps its first 16 parameters, as terminals ignore the rest.
// A repetition of the character before (REP) never reaches the library,
// which loops for ever when it has no character to repeat and repeats a
// wide one past the end of its row: the character itself is written as
// often as asked, at most as often as a row has columns (terminals repeat
// no further than the row's end), handed on in pieces when a drain is
// given, and nothing while no character has been written. DEL and bytes
// beyond ASCII inside an escape are passed over, as the library passes over
// them. Dropped is also a sequence no terminal can mean (more than two
// private or intermediate bytes, or a private byte among the parameters),
// and an escape with intermediates that ends in '[' or in a string's
// introducer, which the library would take as the start of one.
// The C1 controls written in UTF-8 (U+0080 to U+009F) are dropped from the
// text, as terminals drop them: the library takes each for a character of
// the width -1, which moves its cursor back and, in insert mode, makes it
// move cells by a negative count over its memory. So is the first byte of
// their form (0xC2) without its second byte: the library would join it to
// one that comes after a control character.
// A device control string (DCS) is dropped whole: the library only answers
// a status request (DECRQSS) with it, an answer the model drops (the real
// terminal answers), and builds the answer to one it does not know from a
// length taken as the address of a text. So are the application program
// command (APC), privacy message (PM) and start of string (SOS), which the
// library does not know as strings: it would write their bodies as text,
// which a terminal never shows.
// Everything else passes unchanged, also when a sequence is split anywhere
// between two calls. The mode settings it reads are told to the terminal
// modes being followed, when there are any (terminal_modes.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resident/terminal_modes.h"

namespace finovar {

class SequenceGuard {
 public:
  static constexpr std::size_t kMaxParameters = 16;
  static constexpr std::uint32_t kMaxValue = 65535;
  static constexpr std::size_t kStringLimit = 1024;
  // Parameters read of one sequence; more are dropped before splitting.
  static constexpr std::size_t kReadParameters = 64;

  // Appends to `out` what the library may have of `bytes`.
  void pass(std::string_view bytes, std::string& out);
  // The columns of the screen: the most a repetition writes.
  void setColumns(int columns) { columns_ = columns > 0 ? static_cast<std::uint32_t>(columns) : 1; }
  // The modes that the sequences passed set from now on (nullptr: none).
  void follow(TerminalModes* modes) { modes_ = modes; }
  // Takes what `out` holds (and empties it) whenever repetitions have made
  // it longer than kDrainAt, in the middle of pass().
  static constexpr std::size_t kDrainAt = 64 << 10;
  void drainTo(std::function<void(std::string& out)> drain) { drain_ = std::move(drain); }

 private:
  enum class State { Ground, Escape, EscapeIntermediate, Csi, String, StringEscape };
  struct Parameter {
    std::uint32_t value = 0;
    bool present = false;  // digits were given
    bool sub = false;      // a ':' follows: the next one belongs to this one
  };
  void appendText(std::string_view text, bool last, std::string& out);
  void noteLastCharacter(std::string_view text);
  void csiByte(unsigned char b, std::string& out);
  void finish(char final, std::string& out) const;
  void emit(std::size_t from, std::size_t to, char final, std::string& out) const;

  State state_ = State::Ground;
  std::size_t count_ = 0;  // intermediates of an escape, or the body of a string so far
  // The control sequence being read.
  std::string leader_, intermediates_;
  std::string escape_;  // an escape with its intermediates, until its final byte
  std::vector<Parameter> params_;
  bool invalid_ = false;
  bool dropString_ = false;  // the string being read is not an OSC: it is dropped
  bool heldLead_ = false;    // the bytes before ended in 0xC2, whose second byte decides
  std::string last_;  // the bytes of the last character written, which REP repeats
  TerminalModes* modes_ = nullptr;
  std::uint32_t columns_ = 80;
  std::function<void(std::string& out)> drain_;
};

}  // namespace finovar
