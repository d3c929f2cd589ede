#include "screen/choice.h"

namespace finovar {

unsigned char waitForChoice(Host& host, std::string_view choices) {
  for (;;) {
    const Key k = host.keyboard.wait();
    if (k == keys::Esc) return k.ch;
    if (!k.isExtended() && choices.find(static_cast<char>(k.ch)) != std::string_view::npos) return k.ch;
  }
}

}  // namespace finovar
