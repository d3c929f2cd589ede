#include "platform/resident/sequence_guard.h"

#include <algorithm>
#include <cstring>

namespace finovar {
namespace {

constexpr unsigned char kEsc = 0x1B, kCan = 0x18, kSub = 0x1A, kBel = 0x07;

bool stringIntroducer(unsigned char b) { return b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_'; }

// The first byte of the UTF-8 forms from U+0080 to U+00BF; of them, those
// with a second byte up to 0x9F are the C1 controls.
constexpr unsigned char kC1Lead = 0xC2;
bool c1Continuation(unsigned char b) { return b >= 0x80 && b <= 0x9F; }
bool latinContinuation(unsigned char b) { return b >= 0xA0 && b <= 0xBF; }

}  // namespace

void SequenceGuard::appendText(std::string_view text, bool last, std::string& out) {
  for (;;) {
    const void* lead = std::memchr(text.data(), kC1Lead, text.size());
    if (lead == nullptr) return out.append(text), void();
    const auto at = static_cast<std::size_t>(static_cast<const char*>(lead) - text.data());
    out.append(text.substr(0, at));
    if (at + 1 == text.size()) {
      heldLead_ = last;  // what follows in the next bytes decides
      return;
    }
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (latinContinuation(next)) out.append(text.substr(at, 2));
    // Otherwise the lead goes: with a C1 control's second byte, or alone,
    // as the library would join it to a second byte after a control.
    text.remove_prefix(at + (latinContinuation(next) || c1Continuation(next) ? 2 : 1));
  }
}

void SequenceGuard::pass(std::string_view bytes, std::string& out) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    switch (state_) {
      case State::Ground: {
        if (heldLead_) {
          // The first byte of a character, held at the end of the bytes before.
          heldLead_ = false;
          if (c1Continuation(b)) break;
          if (latinContinuation(b)) {
            out += static_cast<char>(kC1Lead);
            out += static_cast<char>(b);
            last_.assign(out.end() - 2, out.end());
            break;
          }
        }
        // Text goes on as it is up to the next escape.
        const void* esc = std::memchr(bytes.data() + i, kEsc, bytes.size() - i);
        const std::size_t end = esc == nullptr ? bytes.size()
                                               : static_cast<std::size_t>(static_cast<const char*>(esc) - bytes.data());
        const std::size_t before = out.size();
        appendText(bytes.substr(i, end - i), end == bytes.size(), out);
        noteLastCharacter(std::string_view(out).substr(before));
        i = end;
        if (end < bytes.size()) state_ = State::Escape;
        break;
      }
      case State::Escape:
        if (b == 0x7F || b >= 0x80) {
          // Inside an escape the library passes over DEL and every byte
          // beyond ASCII, and so does the guard: both read the same sequence.
        } else if (b == '[') {
          state_ = State::Csi;
          leader_.clear();
          intermediates_.clear();
          params_.clear();
          invalid_ = false;
        } else if (b == kEsc) {
          // A new escape in place of the one before.
        } else if (b == kCan || b == kSub) {
          out += static_cast<char>(b);
          state_ = State::Ground;
        } else if (b < 0x20) {
          out += static_cast<char>(b);  // a control inside an escape is carried out at once
        } else if (b <= 0x2F) {
          // The escape reaches the library with its final byte (see there).
          escape_.assign(1, static_cast<char>(kEsc));
          escape_ += static_cast<char>(b);
          count_ = 1;
          state_ = State::EscapeIntermediate;
        } else {
          // A string other than an OSC is dropped whole (see the header).
          dropString_ = stringIntroducer(b) && b != ']';
          if (!dropString_) {
            out += static_cast<char>(kEsc);
            out += static_cast<char>(b);
          }
          count_ = 0;
          state_ = stringIntroducer(b) ? State::String : State::Ground;
          if (state_ == State::Ground && modes_ != nullptr) modes_->escape(b);
        }
        break;
      case State::EscapeIntermediate:
        if (b == 0x7F || b >= 0x80) {
          // Passed over, as in an escape.
        } else if (b == kEsc) {
          state_ = State::Escape;
        } else if (b >= 0x20 && b <= 0x2F) {
          if (++count_ <= 2) escape_ += static_cast<char>(b);
        } else if (b == kCan || b == kSub) {
          out += static_cast<char>(b);
          state_ = State::Ground;
        } else if (b < 0x20) {
          out += static_cast<char>(b);  // a control inside an escape is carried out at once
        } else {
          // The library takes '[' or a string's introducer after
          // intermediates as the start of a control sequence or a string,
          // whose parameters it then counts past its array; a terminal
          // ends the escape with it, which means nothing. It is dropped.
          if (b != '[' && !stringIntroducer(b)) {
            out += escape_;
            out += static_cast<char>(b);
          }
          state_ = State::Ground;
        }
        break;
      case State::Csi:
        csiByte(b, out);
        break;
      case State::String:
        if (b == kEsc) {
          state_ = State::StringEscape;
        } else if (b == kBel || b == kCan || b == kSub) {
          if (!dropString_ || b != kBel) out += static_cast<char>(b);
          state_ = State::Ground;
        } else if (count_ < kStringLimit) {
          if (!dropString_) out += static_cast<char>(b);
          ++count_;
        }
        break;
      case State::StringEscape:
        if (b == '\\') {
          if (!dropString_) out += "\x1b\\";
          state_ = State::Ground;
        } else {
          // The string ends with it; the escape starts what follows.
          state_ = State::Escape;
          --i;
        }
        break;
    }
  }
}

void SequenceGuard::noteLastCharacter(std::string_view text) {
  const auto graphic = [](unsigned char c) { return c >= 0x20 && c != 0x7F; };
  std::size_t end = text.size();
  while (end > 0 && !graphic(static_cast<unsigned char>(text[end - 1]))) --end;
  if (end == 0) return;
  std::size_t start = end - 1;
  const auto continuation = [&](std::size_t k) { return (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80; };
  while (start > 0 && end - start < 4 && continuation(start)) --start;
  if (continuation(start)) {
    // The rest of a character begun in the text before.
    if (!last_.empty() && static_cast<unsigned char>(last_[0]) >= 0xC0 && last_.size() + (end - start) <= 4) {
      last_.append(text.substr(start, end - start));
      return;
    }
  }
  last_.assign(text.substr(start, end - start));
}

void SequenceGuard::csiByte(unsigned char b, std::string& out) {
  if (b >= '0' && b <= '9') {
    if (!intermediates_.empty()) invalid_ = true;
    if (params_.empty()) params_.emplace_back();
    Parameter& p = params_.back();
    p.present = true;
    p.value = std::min<std::uint32_t>(p.value * 10 + (b - '0'), kMaxValue);
  } else if (b == ';' || b == ':') {
    if (!intermediates_.empty()) invalid_ = true;
    if (params_.empty()) params_.emplace_back();
    if (params_.size() < kReadParameters) {
      params_.back().sub = b == ':';
      params_.emplace_back();
    }
  } else if (b >= 0x3C && b <= 0x3F) {
    if (!params_.empty() || !intermediates_.empty() || leader_.size() >= 2) invalid_ = true;
    if (!invalid_) leader_ += static_cast<char>(b);
  } else if (b >= 0x20 && b <= 0x2F) {
    if (intermediates_.size() >= 2) invalid_ = true;
    if (!invalid_) intermediates_ += static_cast<char>(b);
  } else if (b >= 0x40 && b <= 0x7E) {
    if (!invalid_) finish(static_cast<char>(b), out);
    state_ = State::Ground;
  } else if (b == kEsc) {
    state_ = State::Escape;  // the sequence is given up; a new one starts
  } else if (b == kCan || b == kSub) {
    out += static_cast<char>(b);
    state_ = State::Ground;
  } else if (b < 0x20) {
    out += static_cast<char>(b);  // carried out at once; the sequence goes on
  } else if (b >= 0x80) {
    state_ = State::Ground;  // no sequence holds such a byte: it is given up with it
  }
  // DEL is ignored inside a sequence.
}

void SequenceGuard::finish(char final, std::string& out) const {
  const std::size_t n = params_.size();
  if (final == 'b' && leader_.empty() && intermediates_.empty()) {
    // The library repeats a character by putting it at the columns up to the
    // end of the row and has no room for the second half of a wide one there;
    // with nothing it takes as a character before (one of no width, say) it
    // loops for ever. The character is written again as often as asked, as a
    // terminal repeats it, and never reaches the library as a repetition.
    if (last_.empty()) return;
    const std::uint32_t asked = n > 0 && params_[0].present && params_[0].value > 0 ? params_[0].value : 1;
    const std::uint32_t times = std::min(asked, columns_);
    for (std::uint32_t i = 0; i < times; ++i) {
      out += last_;
      if (drain_ && out.size() >= kDrainAt) drain_(out);
    }
    return;
  }
  const bool sgr = final == 'm' && leader_.empty() && intermediates_.empty();
  const bool modes = (final == 'h' || final == 'l') && intermediates_.empty() && (leader_.empty() || leader_ == "?");
  if (modes_ != nullptr && intermediates_.empty() && leader_ == "?" && (final == 'h' || final == 'l'))
    for (const Parameter& p : params_)
      if (p.present) modes_->privateMode(p.value, final == 'h');
  if (modes_ != nullptr && final == 'p' && leader_.empty() && intermediates_ == "!") modes_->softReset();
  if (n > kMaxParameters && !sgr && !modes) return emit(0, kMaxParameters, final, out);
  // One sequence, or several of whole groups: a colour (38, 48, 58) with
  // its index or its three components, or a parameter with its
  // sub-parameters (of which no more than 16 are kept). The library takes
  // only the first mode of a mode setting: each mode goes in one of its own.
  const std::size_t most = modes ? 1 : kMaxParameters;
  std::string group;
  std::size_t inSequence = 0;
  const auto sequence = [&] {
    out += "\x1b[";
    out += leader_;
    out += group;
    out += intermediates_;
    out += final;
    group.clear();
    inSequence = 0;
  };
  for (std::size_t at = 0; at < n;) {
    std::size_t whole = 1;
    if (sgr) {
      const Parameter& p = params_[at];
      if (p.sub) {
        while (at + whole < n && params_[at + whole - 1].sub) ++whole;
      } else if (p.present && (p.value == 38 || p.value == 48 || p.value == 58) && at + 1 < n) {
        const Parameter& kind = params_[at + 1];
        if (kind.present && kind.value == 5) whole = 3;
        if (kind.present && kind.value == 2) whole = 5;
      }
    }
    whole = std::min(whole, n - at);
    const std::size_t kept = std::min(whole, kMaxParameters);
    if (inSequence > 0 && inSequence + kept > most) sequence();
    for (std::size_t i = at; i < at + kept; ++i) {
      if (i > at) group += params_[i - 1].sub ? ':' : ';';
      else if (inSequence > 0) group += ';';
      if (params_[i].present) group += std::to_string(params_[i].value);
    }
    inSequence += kept;
    at += whole;
  }
  sequence();
}

void SequenceGuard::emit(std::size_t from, std::size_t to, char final, std::string& out) const {
  out += "\x1b[";
  out += leader_;
  for (std::size_t i = from; i < to; ++i) {
    if (i > from) out += params_[i - 1].sub ? ':' : ';';
    if (params_[i].present) out += std::to_string(params_[i].value);
  }
  out += intermediates_;
  out += final;
}

}  // namespace finovar
