#pragma once
// Reading a fuzzer's bytes as the pieces of one run: small numbers, texts
// and keys, each taken from the front until the bytes run out.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/terminal/key.h"

namespace finovar::fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t byte() { return empty() ? 0 : data_[at_++]; }
  int number(int low, int high) { return low + byte() % (high - low + 1); }
  std::string text(std::size_t most) {
    std::string t;
    const std::size_t n = byte() % (most + 1);
    for (std::size_t i = 0; i < n && !empty(); ++i) t += static_cast<char>(byte());
    return t;
  }
  std::string digits(std::size_t most) {
    std::string t;
    const std::size_t n = byte() % (most + 1);
    for (std::size_t i = 0; i < n && !empty(); ++i) t += static_cast<char>('0' + byte() % 10);
    return t;
  }
  // A key: mostly characters, sometimes one of the keys the programs know.
  Key key() {
    static constexpr Key kKeys[] = {keys::Enter, keys::Esc, keys::Up, keys::Down, keys::Left, keys::Right,
                                    keys::Home, keys::End, keys::Ins, keys::Del, keys::PgUp, keys::PgDn,
                                    keys::F1, keys::F2, keys::F3, keys::F4, keys::F5, keys::F6, keys::F7,
                                    keys::F8, keys::F9, keys::F10, keys::CtrlHome, keys::CtrlEnd,
                                    keys::CtrlLeft, keys::CtrlRight};
    const std::uint8_t b = byte();
    if (b >= 0xE0) return kKeys[(b - 0xE0) % (sizeof kKeys / sizeof kKeys[0])];
    return b == 0 ? keys::Enter : Key::character(b);
  }
  std::string_view rest() {
    std::string_view r(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    at_ = size_;
    return r;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A data directory of this process for one input: emptied, then `file`
// written into it with `bytes`.
inline std::filesystem::path dataDirWith(const char* file, std::string_view bytes) {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("finovar-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
  std::ofstream(dir / file, std::ios::binary) << bytes;
  return dir;
}

}  // namespace finovar::fuzz
