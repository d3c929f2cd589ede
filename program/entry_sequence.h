#pragma once
// A screen's fields asked one after another through the engine: each field
// offered with its current entry value, the answer becoming the new one;
// Enter and F1/Down go on, F2/Up goes back (the first field asks itself
// again), ESC abandons.
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "program/entry_session.h"

namespace finovar {

struct EntryStep {
  const char* descriptor;
  double minValue = 0;
  double maxValue = 0;
  const char* message = nullptr;  // UTF-8, set before the call
  // The characters a field of type 0 takes (lowChar, highChar); none: the default "A" to "Z".
  const char* lowChar = nullptr;
  const char* highChar = nullptr;
};

enum class SequenceEnd { Completed, Abandoned, BackFromFirst };

// `values[i]` is the current entry value of step i. `askAgain(i, code)`,
// when given, is asked right after the engine returns from step i with exit
// code `code`: true asks the same field again at once. `offer(i)` may
// replace the value offered (e.g. always empty). With `backLeavesFirst`, F2
// in the first field ends the sequence with BackFromFirst instead of asking
// the first field again. `jump(i, code)`, when given and it answers, sends
// the sequence on to that step at once; the field is not taken (F10 that
// skips the rest of a block of fields).
struct SequenceHooks {
  std::function<bool(std::size_t, ExitCode)> askAgain;
  std::function<std::string(std::size_t, const std::string&)> offer;
  std::function<void(std::size_t)> answered;  // after a field was taken
  std::function<std::optional<std::size_t>(std::size_t, ExitCode)> jump;
  // `duplicate(i, content)`, when given, is the value F1/Down takes over in
  // step i instead of the field's entry value `content` (the previous
  // record's, in a field that starts empty); it is shown in the field and
  // goes through `askAgain` like a typed value.
  std::function<std::string(std::size_t, const std::string&)> duplicate;
  bool backLeavesFirst = false;
  // False: a field left with F2/Up keeps its value as it was (what was typed
  // into it is dropped, `answered` is not called).
  bool backTakesValue = true;
};

// For a J/N answer that is stored in a record: true (ask again) unless the
// field holds "J" or "N" (either case); an empty answer, also one taken over
// with F1/Down, is refused with the beep and the J/N message.
bool refuseUnlessYesOrNo(EntrySession& p);

SequenceEnd askSequence(EntrySession& p, std::span<const EntryStep> steps, std::span<std::string> values,
                        const SequenceHooks& hooks = {}, std::size_t first = 0);

}  // namespace finovar
