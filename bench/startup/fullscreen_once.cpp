// Writes one full 80 x 25 screen (every cell, several colours) to the
// terminal, then waits for a key: the yardstick for the bank program's start.
#include "platform/host.h"

int main() {
  finovar::RealHost real;
  finovar::Host& host = real.host();
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      host.video.setCell(row, col, {static_cast<std::uint8_t>('A' + (row + col) % 26),
                                    static_cast<std::uint8_t>(row % 2 ? 0x07 : 0x70)});
  host.video.writeAt(25, 77, "ENDE", 0x1F);
  host.keyboard.wait();
  return 0;
}
