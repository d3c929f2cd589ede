#pragma once
// The desk calculator of TIPPLOR, free of any screen: numbers are signed
// 32-bit counts of hundredths (12.34 is 1234), entered numbers stay within
// 9 999 999.99, and the state below lives as long as the program stays
// resident. A key changes the state; the window (calculator_window.h)
// shows it.
#include <cstdint>
#include <string>

#include "platform/terminal/key.h"

namespace finovar::calculator {

// What the display row shows at the moment.
enum class Look {
  Number,  // the memory mark and `shown` in the display colour
  Hex,     // the memory mark and `shown` (the hexadecimal view) until the next key
  Error,   // " >> FEHLER  << " over mark and display, waiting for a key
};

inline constexpr std::int32_t kEntryLimit = 999'999'999;  // 9 999 999.99
inline constexpr int kDisplayWidth = 13;

struct Calculator {
  std::int32_t value = 0;        // the number in the display
  std::int32_t accumulator = 0;  // the running result
  std::int32_t memory = 0;       // the mark "M" is lit while it is not 0
  char pending = 0;              // operator applied at the next operator or "=": 0, + - * / or backslash
  char newOperator = 0;          // the one just typed; pending after the calculation
  // While a number is typed: 0 no point yet, -2 point typed, -1 one decimal, 1 two decimals.
  int decimals = 0;
  bool newEntry = true;                   // the next digit starts a new number
  std::string display = "         0.00";  // the display text kept between pop-ups
  std::string shown = "         0.00";    // what the display shows now
  Look look = Look::Number;
};

// The start of every pop-up: the kept display text is shown, a new entry begins.
void popUp(Calculator& c);

// Handles one key of the pop-up; false when it pops the calculator down (ESC).
bool pressKey(Calculator& c, Key key);

// Hundredths as "3.50", "0.05", "-0.05".
std::string amountText(std::int32_t hundredths);
// The whole part (cut toward zero) in hexadecimal: four digits, or eight when
// it does not fit in 16 bits (two's complement for negative values).
std::string hexText(std::int32_t hundredths);
// Right-aligned in the 13 columns of the display.
std::string displayText(const std::string& text);

}  // namespace finovar::calculator
