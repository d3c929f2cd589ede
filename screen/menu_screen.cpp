#include "screen/menu_screen.h"

#include <string>

#include "screen/mask.h"
#include "screen/title_bar.h"

namespace finovar {

void drawMenuBars(VideoMemory& v, std::string_view date) {
  constexpr std::uint8_t kInverse = makeAttr(0, 7);
  drawTitleBar(v, date, TitleBarVariant::Long);
  v.writeAt(24, 1, std::string(79, ' '), kInverse);
  v.writeAt(1, 2, "\xDC", kInverse);
  v.writeAt(1, 78, "\xDC", kInverse);
  v.setAttribute(kInverse);
}

void drawBankMenuScreen(Host& host, std::string_view date) {
  drawMask(host, "Bankmenu.msk", 1, 25, makeAttr(7, 0));
  drawMenuBars(host.video, date);
}

}  // namespace finovar
