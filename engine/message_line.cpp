#include "engine/message_line.h"

#include "engine/descriptor.h"
#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

const std::string kLabel = "NACHRICHT:";
const std::string kHint = cp437(" ▌F3/? = Hilfe");
const std::string kHintTail = cp437("texte zur aktuellen Eingabe▐");
constexpr std::size_t kPaddedLength = 52;
constexpr int kTextColumn = 11;

bool speakerOn(const EngineMemory& memory) { return memory.speakerSwitch != "0"; }

bool holdsStar(const std::string& text) { return text.find('*') != std::string::npos; }

}  // namespace

int messageRow(const EntryBlock& block) {
  const int row = cellValue(block, BlockCell::MessageRow);
  return row >= 1 && row <= VideoMemory::kRows ? row : 0;
}

void showLabel(Host& host, const EntryBlock& block) {
  if (const int row = messageRow(block)) host.video.writeAt(row, 1, kLabel, makeAttr(0, 7));
}

std::string withHelpHint(std::string text) {
  const std::size_t length = text.size();
  if (length >= 18 && length <= kPaddedLength) text.resize(kPaddedLength, ' ');
  if (length != 1 && !text.empty() && text[0] == ' ') return text;
  if (length < 53) text += kHint;
  if (length < 18) text += kHintTail;
  return text;
}

void rumble(Host& host) {
  for (int hz = 50; hz <= 80; ++hz) host.speaker.tone(hz, 0.2);
}

void showMessage(Host& host, EntryBlock& block, const EngineMemory& memory, std::string text,
                 MessageStyle style) {
  VideoMemory& video = host.video;
  switch (style) {
    case MessageStyle::Plain:
      video.setColour(0, 7);
      break;
    case MessageStyle::Information:
      video.setColour(15, 1);
      text = withHelpHint(std::move(text));
      break;
    case MessageStyle::Error:
      if (speakerOn(memory)) host.speaker.tone(3500, 0.9);
      video.setColour(15, 4);
      text = withHelpHint(std::move(text));
      break;
    case MessageStyle::Help:
      video.setColour(0, 3);
      text = withHelpHint(std::move(text));
      break;
    case MessageStyle::EndOfField:
      break;
  }

  if (holdsStar(text) && speakerOn(memory)) rumble(host);
  if (text.size() > kLongestMessage) {
    text.resize(kLongestMessage);
    if (holdsStar(text) && speakerOn(memory)) rumble(host);
  }
  if (block.messageForeground != 7 && block.messageBackground != 0)
    video.setColour(block.messageForeground, block.messageBackground);
  if (const int row = messageRow(block)) {
    std::string line = " " + text;
    line.resize(1 + kLongestMessage + 1, ' ');  // columns 11 to 79
    video.writeAt(row, kTextColumn, line, video.attribute());
  }
  block.message.clear();
  video.setColour(7, 0);
}

}  // namespace finovar
