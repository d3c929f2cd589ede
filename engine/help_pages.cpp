// The help pages that "?" leafs through, and the loudspeaker switch.
#include "engine/entry_call.h"
#include "engine/message_line.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar {

namespace {

const std::string kBar = cp437("▌");
const std::string kPage4 = cp437("▌V.8.0  ▌<--│Pos1/Home│Ende│-->▐ Ctrl+(-->)▐ Del/Einfg │ Ins/Entf ▌");
const std::string kPage5 = cp437("▌ Eingabefeld bis 14 Zeichen mit ▐F7▌ speichern ▐F8▌= Wiederholen ▌");
const std::string kPage6 = cp437("▌ Eingabefeld speichern = (Ctrl)-(Home)  ▐  (Ctrl)-(End) = Aufruf ▌");

std::string left(const std::string& s, std::size_t n) { return s.substr(0, n); }
std::string right(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }
std::string mid(const std::string& s, std::size_t start1, std::size_t n) {
  return start1 - 1 < s.size() ? s.substr(start1 - 1, n) : std::string();
}

// The part of the key summary that the allowed leave keys match.
std::string keysText(const EntryCall& c) {
  const std::string& line = c.block.keyHelpLine;
  switch (c.field.leaveKeys) {
    case 1:
      return kBar + left(line, 20);
    case 2:
      return kBar + mid(line, 22, 20);
    case 3:
      return kBar + left(line, 41);
    case 4:
      return kBar + right(line, 24);
    case 5:
      return kBar + left(line, 21) + right(line, 25);
    case 6:
      return kBar + right(line, 45);
    case 7:
      return kBar + line;
    default:
      return kBar + "Keine Funktionstaste erlaubt";
  }
}

// What the field takes: characters or numbers, their range, decimals, sign.
std::string kindText(const EntryCall& c) {
  const EntryBlock& b = c.block;
  const Field& f = c.field;
  std::string t;
  if (f.isNumber()) {
    t = f.length == 1 ? cp437(" Zahl ▌") : cp437(" Zahlen  ▌");
  } else {
    t = " Zeichen ";
  }
  if (f.type == fieldtype::Range) {
    t += b.lowChar <= b.highChar ? " (" + b.lowChar + ") - (" + b.highChar + ") "
                                 : "    Taste (" + b.highChar + ") oder (" + b.lowChar + ") ";
  }
  if (b.minValue != 0 || b.maxValue != 0)
    t += " (" + numberText(b.minValue) + " ) - (" + numberText(b.maxValue) + " ) ";
  if (f.decimals != 0) t += "inkl. Komma +" + numberText(b.cell(BlockCell::Decimals)) + " NKSt.";
  if (f.isSigned()) t += "+ (-) Zeichen ";
  return t;
}

std::string cursorPage(const EntryCall& c) {
  std::string page = "Feldinhalt: " + left(c.entryValue, 25) + cp437(" ▌Cursorposition:") +
                     numberText(static_cast<float>(c.typed.size() + 1));
  if (c.field.leaveKeys & 1) page = kBar + c.block.dupKeyLabel + "= " + page;
  return page;
}

}  // namespace

void helpRoutine(EntryCall& c) {
  const EntryBlock& b = c.block;
  ++c.helpPage;
  std::string page;
  for (bool built = false; !built;) {
    built = true;
    switch (c.helpPage) {
      case 1:
        page = keysText(c);
        break;
      case 2:
        if (c.field.type == fieldtype::Selection) {
          c.helpPage = 7;
          built = false;
        } else {
          page = kBar + "Von" + numberText(b.cell(BlockCell::Minimum)) + " bis" + numberText(b.cell(BlockCell::Length)) + kindText(c) +
                 "erlaubt " + kBar;
        }
        break;
      case 3:
        page = cursorPage(c);
        break;
      case 4:
        page = kPage4;
        break;
      case 5:
        page = kPage5;
        break;
      case 6:
        page = kPage6;
        break;
      case 7:
        page = kBar + c.memory.messageCopy + " " + kBar;
        break;
      case 8:
        if (c.memory.speakerStatus.empty()) {
          c.helpPage = 1;  // starts over with page 1
          built = false;
        } else {
          page = c.memory.speakerStatus;
        }
        break;
      default:  // page 9
        page = keysText(c);
        c.helpPage = 0;
        break;
    }
  }
  showMessage(c.host, c.block, c.memory, page, MessageStyle::Help);
}

void speakerSwitchRoutine(EntryCall& c) {
  EngineMemory& m = c.memory;
  std::string state, other;
  if (m.speakerSwitch == "0") {
    m.speakerSwitch = "1";
    state = "EIN";
    other = "aus";
  } else {
    m.speakerSwitch = "0";
    state = "AUS";
    other = "ein";
  }
  c.host.speaker.tone(80, 1);
  m.speakerStatus =
      kBar + "SOUND: " + state + " " + kBar + "(" + '\x1b' + ") = Lautsprecher " + other + "schalten " + kBar;
  showMessage(c.host, c.block, m, m.speakerStatus, MessageStyle::Error);
}

}  // namespace finovar
