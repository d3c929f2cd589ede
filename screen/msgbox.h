#pragma once
// The message window of the help programs: a text word-wrapped to a width,
// framed with double lines, centred on the screen from the cursor row down,
// with a dark shadow to the right and below. Opening saves the rows from the
// window's top row to row 25; closing puts them back.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace finovar {

// The colours a help program hands to the window, as nine members counted
// from 1: the adapter code, seven attributes, the cursor end line. The
// window draws its frame in member 3 and its text in member 4.
struct WindowColours {
  std::array<int, 9> members{};
  int member(int n) const { return members[static_cast<std::size_t>(n - 1)]; }
  int frame() const { return member(3); }
  int text() const { return member(4); }
};

// What the window keeps while it is open.
struct MessageWindow {
  std::optional<std::vector<Cell>> saved;  // rows top to 25, all 80 columns
  int top = 0;
  bool isOpen() const { return saved.has_value(); }
};

inline constexpr int kMaxWindowLines = 23;
inline constexpr std::uint8_t kShadowAttribute = 8;

// The lines of a text at most `width` characters wide: blanks at the start of
// a line are dropped, a line ends before the last blank that fits, and a word
// longer than the width is broken at the width.
std::vector<std::string> wrapText(std::string_view text, int width);

// text not empty: opens a window with the text at the cursor row (closing
// one that is still open first). text empty: closes the open window; nothing
// happens when none is open.
void MSGBOX(Host& host, MessageWindow& window, std::string_view text, int width, const WindowColours& colours);

}  // namespace finovar
