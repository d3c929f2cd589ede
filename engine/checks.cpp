// The character checks of the field types, Enter, and the refusal texts.
#include <cmath>

#include "engine/entry_call.h"
#include "engine/message_line.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar {

namespace {

const std::string kBar = cp437("▌");
const std::string kNameCharacters = "Zeichen !#$%&()*-:?\\.  0 bis 9  und A bis Z erlaubt";
const std::string kSelectionKeys = cp437(" (PageUp/Dn/ESC/<─┘)-Tasten erlaubt");

int code(const std::string& oneChar) { return oneChar.empty() ? 0 : static_cast<std::uint8_t>(oneChar[0]); }

// "0" put before a decimal point typed at the field start (or after a lone
// minus), shown, and the cursor moved on.
void putLeadingZero(EntryCall& c) {
  c.typed += '0';
  writeFieldAt(c, c.cursor, "0");
  ++c.cursor;
}

// In display mode 2 the field shows what the caller wrote there. When
// nothing has been typed over it and it still shows the entry value (a
// number at the field's decimals or as the same single, a text as it reads),
// Enter confirms that value. A field that shows nothing, or something else,
// is not confirmed.
bool showsEntryValue(EntryCall& c) {
  const Field& f = c.field;
  if (f.mode != displaymode::Keep || f.type == fieldtype::Selection || !c.typed.empty()) return false;
  if (c.entryValue.find_first_not_of(' ') == std::string::npos) return false;
  const std::string shown = c.video().text(f.row, f.column, f.length);
  if (f.isNumber()) {
    const double scale = std::pow(10.0, f.decimals);
    if (shown.find_first_not_of(' ') == std::string::npos) return false;
    return std::round(textValue(shown) * scale) == std::round(textValue(c.entryValue) * scale) ||
           textValueSingle(shown) == textValueSingle(c.entryValue);
  }
  const auto withoutTrailingBlanks = [](const std::string& text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);  // npos + 1: nothing left
  };
  return withoutTrailingBlanks(shown) == withoutTrailingBlanks(fitToField(c.entryValue, f.length));
}

}  // namespace

void refuse(EntryCall& c, const std::string& text) {
  showMessage(c.host, c.block, c.memory, kBar + text + " " + kBar, MessageStyle::Error);
}

Next rangeCharacterCheck(EntryCall& c, char ch) {
  const EntryBlock& b = c.block;
  const std::string& low = b.lowChar;
  const std::string& high = b.highChar;
  int k = static_cast<std::uint8_t>(ch);
  if (k > 96 && code(high) < 97) k -= 32;

  std::string t = b.messagePrefix;
  const bool capitals = high >= low && high <= "Z" && low >= "A";
  const bool digits = !capitals && high <= "9" && low >= "0";
  if (capitals || digits) {
    t += capitals ? "Grossbuchstaben" : " numerisch";
    if (k > code(high) || k < code(low)) {
      refuse(c, t + " von (" + low + ") bis (" + high + ") erlaubt");
      return Next::Stay;
    }
    return takeCharacter(c, static_cast<char>(k));
  }
  if (high == "\\" && low == "!") {
    if (k < 32 || k == '+' || k == ',' || (k >= ';' && k <= '>') || (k > '\\' && k != '_')) {
      refuse(c, kNameCharacters);
      return Next::Stay;
    }
    return takeCharacter(c, static_cast<char>(k));
  }
  if (low <= high) {
    if (k >= code(low) && k <= code(high)) return takeCharacter(c, static_cast<char>(k));
    refuse(c, b.messagePrefix + "von " + low + " bis " + high + cp437(" nur möglich"));
    return Next::Stay;
  }
  if (k == code(high) || k == code(low)) return takeCharacter(c, static_cast<char>(k));
  if (high == "J" && low == "N") {
    refuse(c, t + " (J) = Ja   (N) = Nein   erlaubt");
  } else {
    refuse(c, t + "Zeichen (" + high + ") oder (" + low + ") erlaubt");
  }
  return Next::Stay;
}

Next numberCharacterCheck(EntryCall& c, char ch) {
  const Field& f = c.field;
  if (ch == ' ') ch = '0';
  if (ch >= '0' && ch <= '9') {
    if (c.decimals == 0) return takeCharacter(c, ch);
    if (c.decimals > f.decimals) {
      refuse(c, "Maximal" + numberText(c.block.cell(BlockCell::Decimals)) + " Nachkommastellen erlaubt");
      return Next::Stay;
    }
    ++c.decimals;
    return takeCharacter(c, ch);
  }
  if (ch == '-') {
    if (!f.isSigned()) {
      refuse(c, "(-) Vorzeichen nicht erlaubt");
    } else if (!c.atStart()) {
      refuse(c, "(-) Vorzeichen nur im erstem Eingabefeld erlaubt");
    } else {
      return takeCharacter(c, ch);
    }
    return Next::Stay;
  }
  if (ch != ',' && ch != '.') {
    refuse(c, "Numerische " + c.block.messagePrefix + "erwartet");
    return Next::Stay;
  }
  if (f.decimals == 0) {
    refuse(c, "Kommaeingabe nicht erlaubt");
    return Next::Stay;
  }
  if (c.atStart()) {
    putLeadingZero(c);
  } else if (c.typed == "-" && c.cursor == f.column + 1) {
    putLeadingZero(c);
  }
  if (c.decimals != 0) {
    refuse(c, "Kommaeingabe doppelt");
    return Next::Stay;
  }
  c.decimals = 1;
  return takeCharacter(c, '.');
}

Next selectionRefusal(EntryCall& c) {
  refuse(c, c.block.dupKeyLabel + c.block.backKeyLabel + kSelectionKeys);
  return Next::Stay;
}

Next enterRoutine(EntryCall& c) {
  const Field& f = c.field;
  if (f.type == fieldtype::Selection) {
    c.typed = c.entryValue;
    return Next::Complete;
  }
  if (showsEntryValue(c)) {
    c.keepEntryValue = true;
    return Next::Complete;
  }
  if (c.cursor - f.column < f.minimum) {
    refuse(c, c.block.messagePrefix + "mindestens" + numberText(c.block.cell(BlockCell::Minimum)) + " Zeichen erwartet");
    return Next::Stay;
  }
  if (c.typed.empty()) {
    if ((f.type == fieldtype::Range || f.type == fieldtype::FreeText) && f.minimum == 0) {
      c.typed = c.entryValue;
    } else if (f.isNumber()) {
      c.typed = "0";
    }
  }
  if (c.typed.size() < static_cast<std::size_t>(f.length))
    c.typed.resize(static_cast<std::size_t>(f.length), ' ');
  return Next::Complete;
}

}  // namespace finovar
