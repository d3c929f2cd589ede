#include "screen/title_bar.h"

#include <cstdio>

#include "platform/cp437.h"

namespace finovar {

std::string displayDate(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day % 100, d.month % 100, d.year % 10000);
  return buf;
}

std::string titleBarText(std::string_view date, TitleBarVariant variant) {
  const std::string bar = cp437("▐");
  std::string text = "   " + bar + " " + std::string(date.substr(0, 10)) + bar + " " + "F I N O V A R" + " - VER 1.2";
  text.resize(75, ' ');
  text += bar;
  text += variant == TitleBarVariant::Long ? "   " : "  ";
  return text;
}

void drawTitleBar(VideoMemory& video, std::string_view date, TitleBarVariant variant) {
  video.writeAt(1, 1, titleBarText(date, variant), makeAttr(0, 7));
}

}  // namespace finovar
