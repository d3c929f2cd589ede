#include "help/help_windows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/host/number_text.h"
#include "screen/direct_video.h"

namespace finovar {

bool monochromeAsked(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) line += a + " ";
  std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::toupper(c); });
  return line.find("/B") != std::string::npos;
}

WindowColours helpColours(int adapter, bool monochrome) {
  const bool colourAdapter = adapter == 3 || (adapter >= 5 && adapter <= 9) || adapter == 11;
  WindowColours c;
  if (colourAdapter && !monochrome)
    c.members = {adapter, 48, 49, 48, 52, 31, 64, 30, 0};
  else
    c.members = {adapter, 112, 112, 112, 112, 15, 80, 7, 0};
  c.members[8] = adapter >= 3 && adapter <= 5 ? 7 : 12;
  return c;
}

std::string helpDataYear(const Host& host) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", host.clock.today().year % 100);
  return text;
}

std::string recordCountText(Host& host, std::string_view file, int recordLength) {
  long long count = 0;
  // The length / the record length rounded to the nearest whole number (a
  // partial record of half the length or more counts); a file that cannot
  // be opened or measured counts as empty.
  if (std::shared_ptr<RecordFile> f = host.files.open(file, recordLength); f && f->length() > 0)
    count = std::llround(static_cast<double>(f->length()) / recordLength);
  host.files.closeAll();
  return numberText(static_cast<double>(count));
}

std::string paragraphs(int width, std::initializer_list<std::string_view> parts) {
  std::string out;
  std::size_t i = 0;
  for (std::string_view part : parts) {
    if (++i == parts.size()) {
      out += part;
      break;
    }
    for (std::string line : wrapText(part, width)) {
      line.resize(static_cast<std::size_t>(width) + 1, ' ');
      out += line;
    }
  }
  return out;
}

void showHelpWindows(Host& host, const WindowColours& colours, std::span<const HelpWindow> windows) {
  MessageWindow window;
  const bool cursorShown = host.video.cursorVisible();
  // The cursor stays visible where each window begins: its row, column 1.
  host.video.showCursor(true);
  for (const HelpWindow& w : windows) {
    host.video.locate(w.row, 1);
    MSGBOX(host, window, w.text, w.width, colours);
    readKey(host);
    MSGBOX(host, window, "", 0, colours);
  }
  host.video.showCursor(cursorShown);
}

void runHelpProgram(Host& host, const std::vector<std::string>& args, std::span<const HelpWindow> windows) {
  showHelpWindows(host, helpColours(adapterCode(host), monochromeAsked(args)), windows);
}

}  // namespace finovar
