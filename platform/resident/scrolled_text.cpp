#include "platform/resident/scrolled_text.h"

#include <string.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace finovar {
namespace {

// The text kept back without a single screenful scrolled away; beyond it
// the model takes it as it is.
constexpr std::size_t kWaitLimit = 256 << 10;
// The parameters of a sequence read for what it sets; a longer scrolling
// region counts as one that narrows.
constexpr std::size_t kParamsKept = 32;
constexpr unsigned char kEsc = 0x1B;

constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> t{};
  for (int b = 0x20; b < 256; ++b) t[b] = b != 0x7F;
  for (unsigned char b : {'\r', '\n', '\t', '\b', '\a'}) t[b] = true;
  return t;
}();

bool colourParameter(unsigned char b) { return (b >= '0' && b <= '9') || b == ';' || b == ':'; }

// Whether a colour change (ESC [ ... m) starts from the defaults: its first
// parameter is 0 or left out, so that nothing before it counts.
bool startsAfresh(std::string_view sequence) {
  std::size_t i = 2;
  while (i < sequence.size() && sequence[i] == '0') ++i;
  return i < sequence.size() && (sequence[i] == ';' || sequence[i] == 'm');
}

}  // namespace

void ScrolledText::take(std::string_view bytes, std::string& feed) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (waits_) {
      const std::size_t n = keep(bytes.substr(i));
      waiting_.append(bytes.data() + i, n);
      i += n;
      shorten(feed);
      if (i < bytes.size()) {
        // Not text: what waits goes on, with a sequence begun in it, and
        // the rest as it comes.
        flush(feed);
        waits_ = false;
      } else if (waiting_.size() > kWaitLimit) {
        flush(feed);
        waits_ = state_ == State::Ground;
      }
    } else {
      const std::size_t from = i;
      while (i < bytes.size()) {
        scan(static_cast<unsigned char>(bytes[i++]));
        if (state_ == State::Ground && !margins_) {
          waits_ = true;
          break;
        }
      }
      feed.append(bytes.data() + from, i - from);
    }
  }
}

// How much of `bytes` is text that may wait: plain characters and whole
// colour changes, and one begun at the end.
std::size_t ScrolledText::keep(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    switch (state_) {
      case State::Ground:
        if (kPlain[b]) break;
        if (b != kEsc) return i;
        state_ = State::Escape;
        break;
      case State::Escape:
        if (b != '[') return i;
        state_ = State::Csi;
        params_.clear();
        longParams_ = false;
        break;
      case State::Csi:
        if (b == 'm') {
          state_ = State::Ground;
        } else if (colourParameter(b)) {
          if (params_.size() < kParamsKept)
            params_ += static_cast<char>(b);
          else
            longParams_ = true;
        } else {
          return i;
        }
        break;
      default:
        return i;
    }
  }
  return bytes.size();
}

// Follows the escape sequences far enough to know when the program's bytes
// stand outside of one, and whether it sets a scrolling region.
void ScrolledText::scan(unsigned char b) {
  if (b == 0x18 || b == 0x1A) {  // CAN, SUB: the sequence is abandoned
    state_ = State::Ground;
    return;
  }
  switch (state_) {
    case State::Ground:
      if (b == kEsc) state_ = State::Escape;
      break;
    case State::Escape:
      if (b == '[') {
        state_ = State::Csi;
        params_.clear();
        longParams_ = false;
      } else if (b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_') {
        state_ = State::String;
      } else if (b >= 0x20 && b <= 0x2F) {
        state_ = State::Intermediate;
      } else if (b >= 0x30 && b <= 0x7E) {
        if (b == 'c') margins_ = false;  // RIS: the terminal starts afresh
        state_ = State::Ground;
      }
      break;
    case State::Intermediate:
      if (b >= 0x30 && b <= 0x7E) state_ = State::Ground;
      break;
    case State::Csi:
      if (b == kEsc) {
        state_ = State::Escape;
      } else if (b >= 0x40 && b <= 0x7E) {
        sequence(static_cast<char>(b));
        state_ = State::Ground;
      } else if (b >= 0x20) {
        if (params_.size() < kParamsKept)
          params_ += static_cast<char>(b);
        else
          longParams_ = true;
      }
      break;
    case State::String:
      if (b == 0x07) state_ = State::Ground;
      if (b == kEsc) state_ = State::StringEscape;
      break;
    case State::StringEscape:
      // ESC \ ends the string; any other ESC starts another sequence.
      state_ = b == '\\' ? State::Ground : State::Escape;
      if (b != '\\') scan(b);
      break;
  }
}

void ScrolledText::sequence(char final) {
  if (final == 'r' && (params_.empty() || (params_[0] >= '0' && params_[0] <= '9') || params_[0] == ';')) {
    // DECSTBM: the whole screen, or a part of it (a region too long to read may be a part).
    int top = 0, bottom = 0;
    const std::size_t semi = params_.find(';');
    top = std::atoi(params_.substr(0, semi).c_str());
    if (semi != std::string::npos) bottom = std::atoi(params_.substr(semi + 1).c_str());
    margins_ = longParams_ || top > 1 || (bottom != 0 && bottom < rows_);
  } else if (final == 'h' && !params_.empty() && params_[0] == '?') {
    // Left and right margins (mode 69, alone or among others).
    for (std::size_t at = 1; at <= params_.size();) {
      const std::size_t end = std::min(params_.find(';', at), params_.size());
      if (std::atoi(params_.substr(at, end - at).c_str()) == 69) margins_ = true;
      at = end + 1;
    }
  } else if (final == 'p' && params_ == "!") {
    margins_ = false;  // DECSTR
  }
}

// Where the waiting text has a screenful of line feeds after a screenful of
// line feeds, the first part goes: CR LF starts the part that stays, and the
// part that goes brings the cursor to the bottom row, which as many line
// feeds do as well. Its colour changes go on to the model now: the rows
// that stay come in under the colours it leaves.
void ScrolledText::shorten(std::string& feed) {
  const std::size_t screenful = static_cast<std::size_t>(rows_);
  std::size_t after = 0;
  std::size_t cut = std::string::npos;
  for (std::size_t pos = waiting_.size(); pos > 0;) {
    const void* lf = memrchr(waiting_.data(), '\n', pos);
    if (lf == nullptr) return;
    pos = static_cast<std::size_t>(static_cast<const char*>(lf) - waiting_.data());
    if (++after > screenful && pos > 0 && waiting_[pos - 1] == '\r') {
      cut = pos - 1;
      break;
    }
  }
  if (cut == std::string::npos) return;
  std::size_t before = 0;
  for (const char* p = waiting_.data(); before < screenful;) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(waiting_.data() + cut - p)));
    if (p == nullptr) return;
    ++before;
    ++p;
  }
  // Every escape in what waits begins a whole colour change (one begun at
  // the end lies after the cut).
  const std::string_view gone = std::string_view(waiting_).substr(0, cut);
  std::size_t from = 0;
  for (std::size_t pos = gone.size(); pos > 0;) {
    const void* esc = memrchr(gone.data(), kEsc, pos);
    if (esc == nullptr) break;
    pos = static_cast<std::size_t>(static_cast<const char*>(esc) - gone.data());
    if (startsAfresh(gone.substr(pos))) {
      from = pos;
      break;
    }
  }
  while (const void* esc = std::memchr(gone.data() + from, kEsc, gone.size() - from)) {
    const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(esc) - gone.data());
    const std::size_t end = gone.find('m', at);
    if (end == std::string_view::npos) break;
    feed.append(gone.substr(at, end + 1 - at));
    from = end + 1;
  }
  waiting_.replace(0, cut, screenful, '\n');
}

}  // namespace finovar
