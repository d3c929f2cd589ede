// What happens when a field is complete or left: decimal completion,
// alignment, the number form, the value, the range check, the reset of the
// bounds and the last check of the decimal point.
#include <algorithm>

#include "engine/entry_call.h"
#include "engine/message_line.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar {

namespace {

// Fills the blanks after the typed number with the point and decimals.
// False when there is no room left for them.
bool completeDecimals(EntryCall& c, std::string& content) {
  const int wanted = c.field.decimals + 1;
  while (c.decimals != wanted) {
    const std::size_t blank = content.find(' ');
    if (blank == std::string::npos) return false;
    if (blank == 0) {
      content[0] = '0';
      c.decimals = 0;
      continue;
    }
    ++c.decimals;
    content[blank] = c.decimals == 1 ? '.' : '0';
  }
  return true;
}

// "12.50     " -> "     12.50": what follows the first blank goes to the front.
void alignRight(std::string& content) {
  const std::size_t blank = content.find(' ');
  if (blank != std::string::npos) content = content.substr(blank) + content.substr(0, blank);
}

void resetBounds(EntryCall& c) {
  EntryBlock& b = c.block;
  b.lowChar = "A";
  b.highChar = "Z";
  b.minValue = 0;
  b.maxValue = 0;
  c.memory.messageCopy.clear();
}

}  // namespace

std::string numberForm(EntryCall& c, const std::string& content) {
  std::string number;
  std::copy_if(content.begin(), content.end(), std::back_inserter(number), [](char ch) { return ch != ' '; });
  c.decimals = 0;
  const auto length = static_cast<std::size_t>(c.field.length);
  if (number.size() == length) return content;
  if (c.field.decimals != 0) {
    const std::size_t point = number.rfind('.');
    std::size_t after = point == std::string::npos ? 0 : number.size() - point - 1;
    if (point == std::string::npos) number += '.';
    for (; after < static_cast<std::size_t>(c.field.decimals); ++after) number += '0';
    if (number.size() >= length) return content;
  }
  if (number.size() < length) {
    const std::string blanks(length - number.size(), ' ');
    number = c.field.isRightAligned() ? blanks + number : number + blanks;
  }
  return number;
}

Verdict completeField(EntryCall& c) {
  EntryBlock& b = c.block;
  const Field& f = c.field;
  std::string& content = b.content;

  if (b.exit() == ExitCode::Taken && !c.keepEntryValue) {
    if (f.isNumber()) {
      if (f.decimals != 0 && !completeDecimals(c, content)) {
        refuse(c, "Maximal" + numberText(static_cast<float>(f.length - f.decimals - 1)) +
                      " Vorkommastellen erlaubt");
        return Verdict::Restart;
      }
      if (f.isRightAligned()) alignRight(content);
    }
  } else {
    content = c.entryValue;
    if (f.isNumber()) content = numberForm(c, content);
  }

  b.valueDouble = textValue(content);
  if (content.size() < 39) b.valueSingle = textValueSingle(content);

  if ((b.minValue != 0 || b.maxValue != 0) && b.exit() != ExitCode::Back &&
      (b.valueDouble < b.minValue || b.valueDouble > b.maxValue)) {
    const std::string text = b.messagePrefix + "minimal" + numberText(b.minValue) + " bis maximal" +
                             numberText(b.maxValue) + " erlaubt";
    if (b.exit() == ExitCode::Escape) {
      b.message = text;
    } else {
      refuse(c, text);
      return Verdict::Restart;
    }
  }

  if (!f.keepsBounds()) resetBounds(c);
  showMessage(c.host, b, c.memory, b.message, MessageStyle::EndOfField);

  if (f.mode != displaymode::Hidden) {
    if (f.type != fieldtype::FreeText) {
      const std::size_t gap = content.find(" .");
      if (gap != std::string::npos) content[gap] = '0';
    }
    if (f.isNumber() && std::count(content.begin(), content.end(), '.') >= 2) {
      showMessage(c.host, b, c.memory, cp437("▌Numerische Eingabe fehlerhaft"), MessageStyle::Error);
      return Verdict::Restart;
    }
  }
  return Verdict::Done;
}

}  // namespace finovar
