#pragma once
// The state of one engine call and the routines that work on it. Internal
// to the engine.
#include <string>
#include <string_view>

#include "engine/descriptor.h"
#include "engine/entry_block.h"
#include "engine/input80c.h"
#include "platform/host/host.h"

namespace finovar {

// What a key (or a routine) leads to.
enum class Next {
  Advance,      // a character was taken: the cursor moves on
  Stay,         // go on waiting at the same position
  Complete,     // Enter, or the last position typed: exit code 0
  Leave,        // a leave key: exit code 1, 2 or 3 in the block
  FunctionKey,  // an extra key: exit code 4 to 10 in the block, field ends at once
};

struct EntryCall {
  Host& host;
  EntryBlock& block;
  EngineMemory& memory;

  Field field;
  std::string entryValue;   // `content` as the field started
  std::string displayCopy;  // the whole field as the user sees it
  std::string typed;        // what has been typed from the field start up to the cursor
  std::string erase;        // what Backspace leaves behind: "", " " or "."
  int cursor = 0;           // screen column of the cursor
  int decimals = 0;         // 0: no point yet; 1: point typed; 1 + k: point and k decimals
  int helpPage = 0;
  bool homeToggle = false;
  bool redrawMark = false;  // set after a typed character was echoed
  bool keepEntryValue = false;  // Enter confirmed the value a display-mode-2 field shows

  VideoMemory& video() { return host.video; }
  bool atStart() const { return cursor == field.column; }
};

// Colours and writes inside the field (clipped to the field and the screen).
void setNormalColours(EntryCall& c);
void setEditColours(EntryCall& c);
void writeField(EntryCall& c, std::string_view text);  // from the field start
void writeFieldAt(EntryCall& c, int column, std::string_view text);
void paintField(EntryCall& c, char fill);
std::string fitToField(std::string_view text, int length);  // cut or padded with blanks

// Editing keys (editing_keys.cpp).
Next handleKey(EntryCall& c, Key key);
Next takeCharacter(EntryCall& c, char ch);
void homeRoutine(EntryCall& c);
void endRoutine(EntryCall& c);
void numberRoutine(EntryCall& c);
void insertRoutine(EntryCall& c);
void deleteRoutine(EntryCall& c);
void wordRoutine(EntryCall& c);
void backspaceRoutine(EntryCall& c);
Next takeOverRoutine(EntryCall& c);
Next leaveKeyRoutine(EntryCall& c, int leaveBit);
Next functionKeyStep(EntryCall& c, std::uint8_t scan);

// Checks and completion (checks.cpp, completion.cpp).
Next rangeCharacterCheck(EntryCall& c, char ch);
Next numberCharacterCheck(EntryCall& c, char ch);
Next selectionRefusal(EntryCall& c);
Next enterRoutine(EntryCall& c);
void refuse(EntryCall& c, const std::string& text);                // framed and shown as an error
std::string numberForm(EntryCall& c, const std::string& content);  // resets the decimals counter
enum class Verdict { Done, Restart };
Verdict completeField(EntryCall& c);

// Help pages and the loudspeaker switch (help_pages.cpp).
void helpRoutine(EntryCall& c);
void speakerSwitchRoutine(EntryCall& c);

}  // namespace finovar
