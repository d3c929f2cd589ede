#include "platform/resident/scrolled_text.h"

#include <string.h>

#include <cstring>

namespace finovar {
namespace {

// The text kept back without a single screenful scrolled away; beyond it
// the model takes it as it is.
constexpr std::size_t kWaitLimit = 256 << 10;

bool plain(unsigned char b) {
  return b >= 0x20 ? b != 0x7F : (b == '\r' || b == '\n' || b == '\t' || b == '\b' || b == '\a');
}

}  // namespace

void ScrolledText::take(std::string_view bytes, std::string& feed) {
  bool allPlain = state_ == State::Ground && !margins_;
  for (std::size_t i = 0; allPlain && i < bytes.size(); ++i)
    allPlain = plain(static_cast<unsigned char>(bytes[i]));
  if (allPlain) {
    waiting_.append(bytes);
    shorten();
    if (waiting_.size() > kWaitLimit) flush(feed);
    return;
  }
  flush(feed);
  feed.append(bytes);
  scan(bytes);
}

// Follows the escape sequences far enough to know when the program's bytes
// stand outside of one, and whether it sets a scrolling region.
void ScrolledText::scan(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x18 || b == 0x1A) {  // CAN, SUB: the sequence is abandoned
      state_ = State::Ground;
      continue;
    }
    switch (state_) {
      case State::Ground:
        if (b == 0x1B) state_ = State::Escape;
        break;
      case State::Escape:
        if (b == '[') {
          state_ = State::Csi;
          params_.clear();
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
        if (b == 0x1B) {
          state_ = State::Escape;
        } else if (b >= 0x40 && b <= 0x7E) {
          sequence(static_cast<char>(b));
          state_ = State::Ground;
        } else if (b >= 0x20) {
          params_ += static_cast<char>(b);
        }
        break;
      case State::String:
        if (b == 0x07) state_ = State::Ground;
        if (b == 0x1B) state_ = State::StringEscape;
        break;
      case State::StringEscape:
        state_ = State::Ground;
        if (b != '\\') {  // ESC starts another sequence
          state_ = State::Escape;
          --i;
        }
        break;
    }
  }
}

void ScrolledText::sequence(char final) {
  if (final == 'r' && (params_.empty() || (params_[0] >= '0' && params_[0] <= '9') || params_[0] == ';')) {
    // DECSTBM: the whole screen, or a part of it.
    int top = 0, bottom = 0;
    const std::size_t semi = params_.find(';');
    top = std::atoi(params_.substr(0, semi).c_str());
    if (semi != std::string::npos) bottom = std::atoi(params_.substr(semi + 1).c_str());
    margins_ = top > 1 || (bottom != 0 && bottom < rows_);
  } else if (final == 'h' && params_ == "?69") {
    margins_ = true;  // left and right margins
  } else if (final == 'p' && params_ == "!") {
    margins_ = false;  // DECSTR
  }
}

// Where the waiting text has a screenful of line feeds after a screenful of
// line feeds, the first part goes: CR LF starts the part that stays, and the
// part that goes brings the cursor to the bottom row, which as many line
// feeds do as well.
void ScrolledText::shorten() {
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
  waiting_ = std::string(screenful, '\n') + waiting_.substr(cut);
}

}  // namespace finovar
