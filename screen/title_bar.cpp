#include "screen/title_bar.h"

#include "platform/terminal/cp437.h"

namespace finovar {

std::string titleBarText(std::string_view date, TitleBarVariant variant) {
  const std::string bar = cp437("▐");
  const std::string gap = variant == TitleBarVariant::Shifted ? "  " : " ";
  std::string text = "   " + bar + " " + std::string(date.substr(0, 10)) + bar + gap + "F I N O V A R" + " - VER 1.2";
  if (variant == TitleBarVariant::Shifted) {
    text.resize(79, ' ');
    return text;
  }
  text.resize(75, ' ');
  text += bar;
  text += variant == TitleBarVariant::Long ? "   " : "  ";
  return text;
}

void drawTitleBar(VideoMemory& video, std::string_view date, TitleBarVariant variant) {
  video.writeAt(1, 1, titleBarText(date, variant), makeAttr(0, 7));
}

}  // namespace finovar
