// The model of a program's screen under whatever a program may write:
// random bytes, control sequences with many parameters, long strings, and
// window sizes of every kind in between, read back as a pop-up would.
#include <string>
#include <utility>

#include "fuzz/fuzz_input.h"
#include "platform/resident/screen_model.h"

using namespace finovar;

namespace {

// A side of the window: mostly the usual ones, sometimes anything at all.
int side(fuzz::Input& in) {
  static constexpr int kSides[] = {1, 2, 24, 25, 80, 81, 132, 0, -1, 1000, 1001, 30000};
  const std::uint8_t b = in.byte();
  if (b < 0xC0) return 1 + b % 100;
  return kSides[b % (sizeof kSides / sizeof kSides[0])];
}

// Rows and columns of a window. Beside a side at the bound (a thousand) the
// other stays small: the emulation clears every cell of a new size, and a
// million cells would take the whole run's time while adding nothing that a
// thousand by a few does not show.
constexpr int kMostCells = 80 * 50;
std::pair<int, int> window(fuzz::Input& in) {
  int rows = side(in), cols = side(in);
  if (ScreenModel::rowsWithin(rows) * ScreenModel::colsWithin(cols) > kMostCells) {
    if (ScreenModel::rowsWithin(rows) >= ScreenModel::colsWithin(cols)) cols = 2 + cols % 3;
    else rows = 1 + rows % 4;
  }
  return {rows, cols};
}

// ESC [ with a leader, up to 40 parameters (numbers, empty ones, sub-parameters), intermediates and a final byte.
std::string controlSequence(fuzz::Input& in) {
  std::string s = "\x1b[";
  const std::uint8_t leader = in.byte();
  if (leader < 0x40) s += static_cast<char>(0x3C + leader % 4);
  const int count = in.number(0, 40);
  for (int i = 0; i < count; ++i) {
    if (i > 0) s += in.byte() < 0xE0 ? ';' : ':';
    if (in.byte() >= 0x20) s += in.digits(in.byte() < 0xF0 ? 3 : 24);
  }
  const std::uint8_t inter = in.byte();
  if (inter < 0x30) s += static_cast<char>(0x20 + inter % 0x10);
  static constexpr char kFinals[] = "mHfABCDEFGJKLMPSTX@`abcdeghlnqrstuxz{|}~pi";
  const std::uint8_t fin = in.byte();
  s += fin < 0xF0 ? kFinals[fin % (sizeof kFinals - 1)] : static_cast<char>(0x40 + fin % 0x3F);
  return s;
}

// OSC, DCS, APC, PM or SOS with a long body, ended by BEL, ST, another
// escape sequence, CAN, or not at all.
std::string longString(fuzz::Input& in) {
  static constexpr char kIntro[] = "]P_^X";
  std::string s = "\x1b";
  s += kIntro[in.byte() % 5];
  s += in.text(8);
  const std::size_t length = static_cast<std::size_t>(in.byte()) * 97;
  s.append(length, static_cast<char>(0x20 + in.byte() % 0x5F));
  static const char* const kEnds[] = {"\a", "\x1b\\", "\x1b[m", "\x18", ""};
  s += kEnds[in.byte() % 5];
  return s;
}

// ESC with up to three intermediates and any final byte, then what a
// control sequence or a string would hold.
std::string escapeSequence(fuzz::Input& in) {
  std::string s = "\x1b";
  for (int i = in.number(0, 3); i > 0; --i) s += static_cast<char>(0x20 + in.byte() % 0x10);
  s += static_cast<char>(0x30 + in.byte() % 0x4F);
  for (int i = in.number(0, 60); i > 0; --i) s += in.byte() < 0x80 ? ';' : static_cast<char>('0' + in.byte() % 10);
  s += static_cast<char>(0x40 + in.byte() % 0x3F);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const bool everyByte = in.byte() & 1;
  const auto [rows, cols] = window(in);
  std::unique_ptr<ScreenModel> model = ScreenModel::create(rows, cols, everyByte);
  if (!model) return 0;
  while (!in.empty()) {
    switch (in.byte() % 9) {
      case 0:
      case 1:
        model->feed(in.text(64));
        break;
      case 8:
        model->feed(escapeSequence(in));
        break;
      case 2:
      case 3:
        model->feed(controlSequence(in));
        break;
      case 4:
        model->feed(longString(in));
        break;
      case 5: {
        const auto [r, c] = window(in);
        model->resize(r, c);
        break;
      }
      case 6: {
        const int top = in.number(-2, 30), left = in.number(-2, 90);
        (void)model->repaint(Rect{top, left, top + in.number(-2, 30), left + in.number(-2, 90)});
        break;
      }
      default:
        (void)model->text(in.number(1, model->rows()), in.number(1, model->cols()), in.number(0, 100));
        (void)model->style(in.number(1, model->rows()), in.number(1, model->cols()));
        break;
    }
  }
  return 0;
}
