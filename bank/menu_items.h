#pragma once
// The 17 items of the main menu: row, text (as the program writes it) and
// the one-position field that sits on the item.
#include <array>
#include <string>

namespace finovar {

struct BankProgram;
enum class Next;

struct MenuItem {
  int row;
  const char* text;        // UTF-8; 24 characters
  const char* descriptor;  // "2026" + row + "010007"
  Next (*action)(BankProgram&);
};

inline constexpr int kMenuItems = 17;
inline constexpr int kMenuColumn = 26;
const std::array<MenuItem, kMenuItems>& menuItems();

}  // namespace finovar
