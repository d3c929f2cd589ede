#pragma once
// The field entry engine: one call reads one field of the screen, or only
// shows a message, as the EntryBlock describes it.
#include <string>

#include "engine/entry_block.h"
#include "platform/host/host.h"

namespace finovar {

// What the engine keeps from call to call for the whole program run.
struct EngineMemory {
  std::string storedText;     // Ctrl+Home stores the typed part, Ctrl+End calls it back
  std::string speakerSwitch;  // "0" = loudspeaker off, anything else (also empty) = on
  std::string speakerStatus;  // the last status line of the loudspeaker switch
  std::string messageCopy;    // the caller's last message, for help page 7
};

class Engine {
 public:
  explicit Engine(Host& host) : host_(host) {}

  // Reads the field of `block.descriptor` (or, with an empty descriptor,
  // only shows `block.message`) and leaves the result in the block.
  void INPUT80C(EntryBlock& block);

  const EngineMemory& memory() const { return memory_; }
  // The recall text of F7 / F8 is the function-key text of F8.
  const std::string& recallText() const { return host_.keyboard.softKeys[7]; }
  bool speakerOn() const { return memory_.speakerSwitch != "0"; }

 private:
  Host& host_;
  EngineMemory memory_;
};

}  // namespace finovar
