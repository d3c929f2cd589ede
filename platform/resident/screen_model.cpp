#include "platform/resident/screen_model.h"

#include <vterm.h>

#include <algorithm>

#include "platform/terminal/cp437.h"
#include "platform/resident/scrolled_text.h"
#include "platform/resident/sequence_guard.h"

namespace finovar {

struct ScreenModel::Impl {
  explicit Impl(int rows) : text(rows) {}
  // Feeds the emulation what waits, before anything is read from it.
  void settle() {
    std::string rest;
    text.flush(rest);
    write(rest);
  }
  // Everything reaches the emulation through the guard.
  void write(std::string_view bytes) {
    guarded.clear();
    guard.pass(bytes, guarded);
    toEmulation(guarded);
  }
  // The emulation holds a run of text on its stack, four bytes for each of
  // its bytes: it gets a slice at a time, each ending before the first byte
  // of a character (it cannot take one split between two calls).
  static constexpr std::size_t kSlice = 64 << 10;
  void toEmulation(std::string_view bytes) {
    while (bytes.size() > kSlice) {
      std::size_t n = kSlice;
      while (n > kSlice - 4 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
      vterm_input_write(vt, bytes.data(), n);
      bytes.remove_prefix(n);
    }
    if (!bytes.empty()) vterm_input_write(vt, bytes.data(), bytes.size());
  }
  ScrolledText text;
  SequenceGuard guard;
  TerminalModes modes;
  bool everyByte = false;
  std::string feed, guarded;
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  VTermState* state = nullptr;
  VTermScreenCallbacks callbacks{};  // libvterm keeps a pointer to it
  bool cursorVisible = true;

  ~Impl() {
    if (vt != nullptr) vterm_free(vt);
  }
};

namespace {

// The program's queries are answered by the real terminal, which sees the
// same bytes; the model's own answers are dropped.
void dropOutput(const char*, std::size_t, void*) {}

int onProperty(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE)
    static_cast<ScreenModel::Impl*>(user)->cursorVisible = value->boolean != 0;
  return 1;
}

// The SGR state of a cell or of the pen.
struct Style {
  bool bold = false, italic = false, blink = false, reverse = false, strike = false;
  int underline = 0;
  VTermColor fg{}, bg{};
};

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

void appendColour(std::string& out, const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return;
  out += ';';
  if (VTERM_COLOR_IS_INDEXED(&c)) {
    const int i = c.indexed.idx;
    if (i < 8)
      appendNumber(out, (foreground ? 30 : 40) + i);
    else if (i < 16)
      appendNumber(out, (foreground ? 90 : 100) + i - 8);
    else
      out += (foreground ? "38;5;" : "48;5;") + std::to_string(i);
    return;
  }
  out += foreground ? "38;2;" : "48;2;";
  out += std::to_string(c.rgb.red) + ';' + std::to_string(c.rgb.green) + ';' + std::to_string(c.rgb.blue);
}

std::string sgr(const Style& s) {
  std::string out = "\x1b[0";
  if (s.bold) out += ";1";
  if (s.italic) out += ";3";
  if (s.underline != 0) out += ";4";
  if (s.blink) out += ";5";
  if (s.reverse) out += ";7";
  if (s.strike) out += ";9";
  appendColour(out, s.fg, true);
  appendColour(out, s.bg, false);
  return out + 'm';
}

Style styleOf(const VTermScreenCell& cell) {
  Style s;
  s.bold = cell.attrs.bold;
  s.italic = cell.attrs.italic;
  s.blink = cell.attrs.blink;
  s.reverse = cell.attrs.reverse;
  s.strike = cell.attrs.strike;
  s.underline = cell.attrs.underline;
  s.fg = cell.fg;
  s.bg = cell.bg;
  return s;
}

Style penOf(const VTermState* state) {
  Style s;
  VTermValue v;
  const auto flag = [&](VTermAttr a) { return vterm_state_get_penattr(state, a, &v) && v.boolean != 0; };
  s.bold = flag(VTERM_ATTR_BOLD);
  s.italic = flag(VTERM_ATTR_ITALIC);
  s.blink = flag(VTERM_ATTR_BLINK);
  s.reverse = flag(VTERM_ATTR_REVERSE);
  s.strike = flag(VTERM_ATTR_STRIKE);
  if (vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &v)) s.underline = v.number;
  if (vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v)) s.fg = v.color;
  if (vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v)) s.bg = v.color;
  return s;
}

constexpr std::uint32_t kWideRest = 0xFFFFFFFF;  // the second column of a wide character

void appendCup(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
}

}  // namespace

ScreenModel::ScreenModel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ScreenModel::~ScreenModel() = default;

int ScreenModel::rowsWithin(int rows) { return std::clamp(rows, 1, kMaxSide); }
int ScreenModel::colsWithin(int cols) { return std::clamp(cols, kMinCols, kMaxSide); }

std::unique_ptr<ScreenModel> ScreenModel::create(int rows, int cols, bool everyByte) {
  rows = rowsWithin(rows);
  cols = colsWithin(cols);
  auto impl = std::make_unique<Impl>(rows);
  impl->everyByte = everyByte;
  impl->vt = vterm_new(rows, cols);
  if (impl->vt == nullptr) return nullptr;
  vterm_set_utf8(impl->vt, 1);
  vterm_output_set_callback(impl->vt, dropOutput, nullptr);
  impl->screen = vterm_obtain_screen(impl->vt);
  impl->state = vterm_obtain_state(impl->vt);
  if (impl->screen == nullptr || impl->state == nullptr) return nullptr;
  vterm_screen_enable_altscreen(impl->screen, 1);
  impl->callbacks.settermprop = onProperty;
  vterm_screen_set_callbacks(impl->screen, &impl->callbacks, impl.get());
  vterm_screen_reset(impl->screen, 1);
  impl->guard.follow(&impl->modes);
  impl->guard.setColumns(cols);
  impl->guard.drainTo([at = impl.get()](std::string& out) {
    at->toEmulation(out);
    out.clear();
  });
  return std::unique_ptr<ScreenModel>(new ScreenModel(std::move(impl)));
}

void ScreenModel::feed(std::string_view bytes) {
  if (impl_->everyByte) return impl_->write(bytes);
  impl_->feed.clear();
  impl_->text.take(bytes, impl_->feed);
  impl_->write(impl_->feed);
}

void ScreenModel::resize(int rows, int cols) {
  rows = rowsWithin(rows);
  cols = colsWithin(cols);
  impl_->settle();
  impl_->text.setRows(rows);
  // A terminal that changes its size forgets the scrolling region (the
  // program sets it again when it redraws). The emulation would keep it,
  // and a region that begins below the new last row makes it move lines
  // outside its rows. Reset it as the terminal does, the cursor kept.
  VTermPos cursor;
  vterm_state_get_cursorpos(impl_->state, &cursor);
  static constexpr std::string_view kWholeScreen = "\x1b[r";
  vterm_input_write(impl_->vt, kWholeScreen.data(), kWholeScreen.size());
  vterm_set_size(impl_->vt, rows, cols);
  impl_->guard.setColumns(cols);
  std::string back;
  appendCup(back, std::min(cursor.row + 1, rows), std::min(cursor.col + 1, cols));
  vterm_input_write(impl_->vt, back.data(), back.size());
}

int ScreenModel::rows() const {
  int r = 0, c = 0;
  vterm_get_size(impl_->vt, &r, &c);
  return r;
}

int ScreenModel::cols() const {
  int r = 0, c = 0;
  vterm_get_size(impl_->vt, &r, &c);
  return c;
}

bool ScreenModel::cursorVisible() const {
  impl_->settle();
  return impl_->cursorVisible;
}

std::string ScreenModel::repaint(Rect area) const {
  impl_->settle();
  const int rowCount = rows(), colCount = cols();
  const int top = std::max(area.top, 1), bottom = std::min(area.bottom, rowCount);
  const int right = std::min(area.right, colCount);
  std::string out;
  std::string pen;
  VTermScreenCell cell;
  const auto get = [&](int row, int col) {
    vterm_screen_get_cell(impl_->screen, VTermPos{row - 1, col - 1}, &cell);
    return cell;
  };
  for (int row = top; row <= bottom; ++row) {
    int col = std::max(area.left, 1);
    // A wide character whose second half is covered is painted whole.
    if (col > 1 && col <= right && get(row, col).chars[0] == kWideRest) --col;
    appendCup(out, row, col);
    while (col <= right) {
      get(row, col);
      if (cell.chars[0] == kWideRest) {  // after a wide character that the terminal shows whole
        ++col;
        continue;
      }
      const std::string style = sgr(styleOf(cell));
      if (style != pen) out += style, pen = style;
      if (cell.chars[0] == 0) {
        out += ' ';
      } else {
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i)
          appendUtf8(out, cell.chars[i]);
      }
      col += std::max<int>(cell.width, 1);
    }
  }
  VTermPos cursor;
  vterm_state_get_cursorpos(impl_->state, &cursor);
  appendCup(out, cursor.row + 1, cursor.col + 1);
  out += sgr(penOf(impl_->state));
  out += impl_->cursorVisible ? "\x1b[?25h" : "\x1b[?25l";
  return out;
}

std::string ScreenModel::modesToPutBack() const {
  impl_->settle();
  return impl_->modes.putBack();
}

std::uint32_t ScreenModel::switchedModes() const { return impl_->modes.switched(); }

std::string ScreenModel::style(int row, int col) const {
  impl_->settle();
  VTermScreenCell cell;
  vterm_screen_get_cell(impl_->screen, VTermPos{row - 1, col - 1}, &cell);
  // The second half of a wide character shows in the colours of the first.
  if (cell.chars[0] == kWideRest && col > 1) return style(row, col - 1);
  return sgr(styleOf(cell));
}

std::string ScreenModel::text(int row, int col, int len) const {
  impl_->settle();
  std::string out;
  VTermScreenCell cell;
  for (int c = col; c < col + len && c <= cols(); ++c) {
    vterm_screen_get_cell(impl_->screen, VTermPos{row - 1, c - 1}, &cell);
    if (cell.chars[0] == kWideRest) continue;
    if (cell.chars[0] == 0)
      out += ' ';
    else
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) appendUtf8(out, cell.chars[i]);
  }
  return out;
}

}  // namespace finovar
