// The keys of an open field: the dispatch of characters and extended keys,
// and the editing routines (Home, End, number, Ins, Del, word, Backspace,
// take-over, leave keys, function keys).
#include "engine/entry_call.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar {

namespace {

const std::string kNotAllowedHere = cp437(" in diesem Eingabefeld nicht zulässig");

std::string from(const std::string& text, std::size_t index) {
  return index < text.size() ? text.substr(index) : std::string();
}

// Display copy = typed part + the display copy after it.
void takeTypedIntoDisplayCopy(EntryCall& c) { c.displayCopy = c.typed + from(c.displayCopy, c.typed.size()); }

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

Next typeCheck(EntryCall& c, char ch) {
  if (c.field.type == fieldtype::Range) return rangeCharacterCheck(c, ch);
  if (c.field.isNumber()) return numberCharacterCheck(c, ch);
  return selectionRefusal(c);
}

Next characterKey(EntryCall& c, std::uint8_t ch) {
  if (ch == '?' && (c.atStart() || c.field.options < 5)) {
    helpRoutine(c);
    return Next::Stay;
  }
  if (ch == '@') return leaveKeyRoutine(c, 1);
  if (ch == '^') return leaveKeyRoutine(c, 2);
  if (ch == 9) return takeOverRoutine(c);
  if (c.field.type == fieldtype::FreeText && ch >= 32) return takeCharacter(c, static_cast<char>(ch));
  if (ch == 8) {
    backspaceRoutine(c);
    return Next::Stay;
  }
  if (ch == 13) return enterRoutine(c);
  if (ch == 27) return leaveKeyRoutine(c, 4);
  if (ch < 32) return Next::Stay;
  return typeCheck(c, static_cast<char>(ch));
}

Next extendedKey(EntryCall& c, std::uint8_t k) {
  switch (k) {
    case scan::Up:
    case scan::PgUp:
      return characterKey(c, '^');
    case scan::Down:
    case scan::PgDn:
      return characterKey(c, '@');
    case scan::Left:
      return characterKey(c, 8);
    case scan::Right:
      return characterKey(c, 9);
    case scan::F7:
    case scan::F8:
      return functionKeyStep(c, k);
    default:
      break;
  }
  const bool editable = c.field.type != fieldtype::Selection;
  if (editable && k == scan::Ins) {
    insertRoutine(c);
    return Next::Stay;
  }
  if (editable && k == scan::Del) {
    deleteRoutine(c);
    return Next::Stay;
  }
  if (k == scan::CtrlEnd) {
    c.displayCopy = fitToField(c.memory.storedText, c.field.length);
    k = scan::Home;
  }
  if (editable && (k == scan::Home || k == scan::CtrlLeft)) {
    homeRoutine(c);
    return Next::Stay;
  }
  if (editable && k == scan::End) {
    endRoutine(c);
    return Next::Stay;
  }
  if (editable && k == scan::CtrlRight) {
    if (c.field.isNumber()) {
      numberRoutine(c);
    } else {
      wordRoutine(c);
    }
    return Next::Stay;
  }
  if (k == scan::CtrlHome) c.memory.storedText = c.typed;
  if (c.field.extraKeys != 0) return functionKeyStep(c, k);
  return Next::Stay;
}

}  // namespace

Next handleKey(EntryCall& c, Key key) {
  return key.isExtended() ? extendedKey(c, key.scan) : characterKey(c, key.ch);
}

Next takeCharacter(EntryCall& c, char ch) {
  c.typed += ch;
  if (c.field.type != fieldtype::Selection) writeFieldAt(c, c.cursor, std::string(1, ch));
  c.redrawMark = true;
  return Next::Advance;
}

void homeRoutine(EntryCall& c) {
  setNormalColours(c);
  writeField(c, c.displayCopy);
  if (c.atStart()) {
    if (!c.homeToggle) {
      c.homeToggle = true;
    } else {
      paintField(c, '.');
      c.homeToggle = false;
    }
  } else {
    c.homeToggle = false;
    takeTypedIntoDisplayCopy(c);
  }
  c.typed.clear();
  c.decimals = 0;
  c.cursor = c.field.column;
  c.redrawMark = false;
}

void endRoutine(EntryCall& c) {
  if (c.field.isNumber()) {
    numberRoutine(c);
    return;
  }
  takeTypedIntoDisplayCopy(c);
  c.typed = c.displayCopy.substr(0, static_cast<std::size_t>(c.field.length - 1));
  c.cursor = c.field.last();
  c.redrawMark = false;
}

void numberRoutine(EntryCall& c) {
  c.redrawMark = false;
  if (c.displayCopy.size() < 2 || textValue(c.displayCopy) == 0) return;
  const std::string number = trimmed(c.displayCopy);
  const auto length = static_cast<std::size_t>(c.field.length);
  c.typed = number;
  c.displayCopy = number;
  if (c.displayCopy.size() < length) c.displayCopy.resize(length, ' ');
  if (number.size() >= length) {
    c.typed = number.substr(0, length);
    c.cursor = c.field.last();
    return;
  }
  const std::size_t point = number.find('.');
  if (point != std::string::npos && c.field.decimals != 0)
    c.decimals = 1 + static_cast<int>(number.size() - point - 1);
  setNormalColours(c);
  writeField(c, c.displayCopy);
  c.cursor = c.field.column + static_cast<int>(number.size());
}

void insertRoutine(EntryCall& c) {
  c.displayCopy = c.typed + " " + from(c.displayCopy, c.typed.size());
  if (c.displayCopy.size() > static_cast<std::size_t>(c.field.length))
    c.displayCopy.resize(static_cast<std::size_t>(c.field.length));
  setNormalColours(c);
  writeField(c, c.displayCopy);
  c.redrawMark = false;
}

void deleteRoutine(EntryCall& c) {
  c.redrawMark = false;
  if (c.typed.empty()) {
    c.displayCopy = from(c.displayCopy, 1) + " ";
  } else {
    const std::size_t p = c.typed.size() + 2;  // position after the character under the cursor
    if (p >= static_cast<std::size_t>(c.field.length)) return;
    c.displayCopy = c.typed + from(c.displayCopy, p - 1) + " ";
  }
  setNormalColours(c);
  writeField(c, c.displayCopy);
}

void wordRoutine(EntryCall& c) {
  c.redrawMark = false;
  const std::size_t p = c.typed.size() + 1;
  if (p + 1 >= static_cast<std::size_t>(c.field.length)) return;
  const std::size_t blank = c.displayCopy.find(' ', p);
  if (blank == std::string::npos) return;
  takeTypedIntoDisplayCopy(c);
  c.typed = c.displayCopy.substr(0, blank);
  setNormalColours(c);
  writeField(c, c.displayCopy);
  c.cursor = c.field.column + static_cast<int>(blank);
}

void backspaceRoutine(EntryCall& c) {
  if (c.typed.empty()) {
    speakerSwitchRoutine(c);
    return;
  }
  setNormalColours(c);
  if (c.cursor > c.field.column) --c.cursor;
  if (!c.erase.empty()) writeFieldAt(c, c.cursor, c.erase);
  if (c.atStart()) {
    c.typed.clear();
    c.decimals = 0;
  } else {
    if (c.decimals > 0) --c.decimals;
    const auto keep = static_cast<std::size_t>(c.cursor - c.field.column);
    if (c.typed.size() > keep) c.typed.resize(keep);
  }
}

Next takeOverRoutine(EntryCall& c) {
  if (c.field.type == fieldtype::Selection) return selectionRefusal(c);
  const int index = c.cursor - c.field.column;
  const char ch = index >= 0 && static_cast<std::size_t>(index) < c.displayCopy.size()
                      ? c.displayCopy[static_cast<std::size_t>(index)]
                      : ' ';
  if (c.field.type == fieldtype::FreeText) return takeCharacter(c, ch);
  if (c.field.type == fieldtype::Range) return rangeCharacterCheck(c, ch);
  return numberCharacterCheck(c, ch);
}

Next leaveKeyRoutine(EntryCall& c, int leaveBit) {
  if (c.field.leaveKeys & leaveBit) {
    c.block.setExit(leaveBit == 1 ? ExitCode::Duplicate : leaveBit == 2 ? ExitCode::Back : ExitCode::Escape);
    return Next::Leave;
  }
  c.helpPage = 0;
  if (leaveBit == 4) {
    refuse(c, "(ESC)-Taste" + kNotAllowedHere);
  } else {
    const std::string& label = leaveBit == 1 ? c.block.dupKeyLabel : c.block.backKeyLabel;
    refuse(c, label + "- Tasten" + kNotAllowedHere);
  }
  return Next::Stay;
}

Next functionKeyStep(EntryCall& c, std::uint8_t k) {
  EntryBlock& b = c.block;
  b.setExit(ExitCode::Taken);
  if (c.field.leaveKeys < 2) return Next::Stay;
  switch (k) {
    case scan::F2:
      b.setExit(ExitCode::F2Key);
      break;
    case scan::F10:
      b.setExit(ExitCode::F10);
      break;
    case scan::F9:
      b.setExit(ExitCode::F9);
      break;
    case scan::F4:
      b.setExit(ExitCode::F4Key);
      break;
    case scan::F5:
      b.setExit(ExitCode::F5);
      break;
    case scan::F6:
      b.setExit(ExitCode::F6);
      break;
    case scan::F7:
      c.host.keyboard.softKeys[7] = c.typed;
      break;
    default:
      break;
  }
  if (c.field.extraKeys == 0) b.setExit(ExitCode::Taken);
  return b.exit() != ExitCode::Taken ? Next::FunctionKey : Next::Stay;
}

}  // namespace finovar
