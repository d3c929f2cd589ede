// One call of the engine: the message at the start, the set-up of the
// field, the editing, the completion and the exit.
#include "engine/input80c.h"

#include "engine/entry_call.h"
#include "engine/message_line.h"
#include "platform/host/number_text.h"

namespace finovar {

namespace {

// Start of the field, also after an error that starts it again: the entry
// value is the current content.
void startField(EntryCall& c) {
  EntryBlock& b = c.block;
  b.setExit(ExitCode::Taken);
  c.entryValue = b.content;
  b.cell(BlockCell::Options) = 0;
  b.cell(BlockCell::ExtraKeys) = 0;
  b.cell(BlockCell::FieldScratch) = 0;
  c.helpPage = 0;
  c.homeToggle = false;
  c.keepEntryValue = false;
  parseDescriptor(b);
  c.field = describedField(b);
  const Field& f = c.field;
  const auto length = static_cast<std::size_t>(f.length);

  setNormalColours(c);
  c.video().locate(f.row, f.column);
  if (f.options == 1 || f.options == 6) {
    b.lowChar = "N";
    b.highChar = "J";
  }
  if (b.content.size() < length) {
    if (b.content.empty()) c.entryValue = std::string(length, ' ');
    b.content.resize(length, ' ');
  }
  if (f.isNumber() && b.content.size() >= 2 && textValue(b.content) != 0) {
    const std::size_t first = b.content.find_first_not_of(' ');
    const std::size_t last = b.content.find_last_not_of(' ');
    b.content = fitToField(b.content.substr(first, last - first + 1), f.length);
  }
  switch (f.mode) {
    case displaymode::Blanks:
      paintField(c, ' ');
      c.erase = " ";
      break;
    case displaymode::Dots:
    case displaymode::CompletedNumber:
      paintField(c, '.');
      c.erase = ".";
      break;
    default:
      c.erase.clear();
      break;
  }
  if (c.entryValue.size() > length && f.type != fieldtype::FreeText) {
    b.content = b.content.substr(b.content.size() > length ? b.content.size() - length : 0);
    c.entryValue = b.content;
  }
  if (f.mode == displaymode::Print) writeField(c, b.content);
  if (f.mode == displaymode::CompletedNumber && f.isNumber()) b.content = numberForm(c, b.content);

  c.displayCopy = b.content;
  c.typed.clear();
  c.decimals = 0;
  b.valueSingle = 0;
  b.valueDouble = 0;
}

// The key loop: until the field is complete, left, or ended by an extra key.
Next editField(EntryCall& c) {
  const Field& f = c.field;
  EntryBlock& b = c.block;
  c.cursor = f.column - 1;
  Next next = Next::Advance;
  for (;;) {
    if (next == Next::Advance) {
      ++c.cursor;
      if (c.cursor > f.last()) return Next::Complete;
    }
    if (next == Next::Advance && f.mode == displaymode::Hidden) {
      paintField(c, ' ');
      c.video().locate(f.row, f.column);
    } else {
      setEditColours(c);
      if (!c.redrawMark) {
        c.video().locate(f.row, f.column);
        writeField(c, c.typed);
      }
      if (c.typed.size() >= static_cast<std::size_t>(f.length)) {
        c.typed.resize(static_cast<std::size_t>(f.length - 1));
        c.cursor = f.last();
      }
    }
    setEditColours(c);
    b.cell(BlockCell::KeyWait) = 0;
    c.redrawMark = false;
    c.video().locate(f.row, f.mode == displaymode::Hidden ? f.column : c.cursor);
    if (cellValue(b, BlockCell::CursorShown) == 1) {
      c.video().setCursorShape(6, 7);
      c.video().showCursor(true);
    }
    const Key key = c.host.keyboard.wait();
    c.video().showCursor(false);

    next = handleKey(c, key);
    if (next == Next::Complete || next == Next::Leave || next == Next::FunctionKey) return next;
  }
}

// A field without positions takes no key: it is given back as it came.
void passEmptyField(EntryCall& c) {
  EntryBlock& b = c.block;
  b.content = c.entryValue;
  b.valueDouble = textValue(b.content);
  b.valueSingle = b.content.size() < 39 ? textValueSingle(b.content) : 0;
  if (!c.field.keepsBounds()) {
    b.lowChar = "A";
    b.highChar = "Z";
    b.minValue = b.maxValue = 0;
    c.memory.messageCopy.clear();
  }
  showMessage(c.host, b, c.memory, b.message, MessageStyle::EndOfField);
}

}  // namespace

void Engine::INPUT80C(EntryBlock& block) {
  showLabel(host_, block);
  if (!block.message.empty()) {
    memory_.messageCopy = block.message;
    const MessageStyle style = block.message[0] == ' ' ? MessageStyle::Plain : MessageStyle::Information;
    showMessage(host_, block, memory_, block.message, style);
  }
  host_.video.setColour(7, 0);
  if (block.descriptor.empty()) return;

  EntryCall c{host_, block, memory_, {}, {}, {}, {}, {}};
  for (;;) {
    startField(c);
    if (c.field.length <= 0) {
      passEmptyField(c);
      host_.video.setColour(7, 0);
      return;
    }
    const Next how = editField(c);
    if (how == Next::FunctionKey) {
      block.content = c.typed;
      break;
    }
    if (how == Next::Complete) block.content = c.typed;
    if (completeField(c) == Verdict::Done) break;
  }

  const auto length = static_cast<std::size_t>(c.field.length);
  if (block.content.size() > length) block.content.resize(length);
  if (c.field.mode != displaymode::Hidden) {
    setNormalColours(c);
    writeField(c, block.content);
  }
  host_.video.setColour(7, 0);
}

}  // namespace finovar
