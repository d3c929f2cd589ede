#pragma once
// A program around the engine for the tests: a test host, an EntryBlock
// with the start values, the message line at row 24 and the cursor shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input80c.h"
#include "engine/start_values.h"
#include "platform/terminal/cp437.h"
#include "platform/host/host.h"

namespace finovar::enginetest {

inline std::filesystem::path scratchDir() {
  auto dir = std::filesystem::temp_directory_path() / "finovar-engine-tests";
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Bounds a caller may set before a call.
struct Bounds {
  const char* low = "A";
  const char* high = "Z";
  double min = 0;
  double max = 0;
};

struct Rig {
  TestHost test{scratchDir()};
  Host& host = test.host();
  EntryBlock block;
  Engine engine{host};

  Rig() {
    setStartValues(block, host.keyboard.softKeys, test.clock.today());
    block.cell(BlockCell::MessageRow) = 24;
    block.cell(BlockCell::CursorShown) = 1;
    test.terminal.keepHistory(true);
  }

  // One call. True when it returned, false when it still waited for a key
  // after the last one (the screen then shows the open field).
  bool call(std::string_view descriptor, std::string_view content, std::string_view keys,
            const Bounds& bounds = {}) {
    block.descriptor = descriptor;
    block.content = cp437(content);
    block.lowChar = cp437(bounds.low);
    block.highChar = cp437(bounds.high);
    block.minValue = bounds.min;
    block.maxValue = bounds.max;
    test.terminal.type(keys);
    try {
      engine.INPUT80C(block);
      return true;
    } catch (const KeyScriptEnded&) {
      return false;
    }
  }
  // A message-only call.
  void show(std::string_view message) {
    block.descriptor.clear();
    block.message = cp437(message);
    engine.INPUT80C(block);
  }

  std::string content() const { return utf8FromCp437(block.content); }
  std::string text(int row, int col = 1, int len = VideoMemory::kCols) const {
    return utf8FromCp437(host.video.text(row, col, len));
  }
  // The text of the message line after its leading blank, without the
  // blanks that fill the row.
  std::string messageText(int row = 24) const { return rtrim(text(row, 12, 68)); }
  // The message line as it stood while the engine last waited for a key.
  std::string waitingMessage(int row = 24) const {
    return rtrim(utf8FromCp437(test.terminal.screen().text(row, 12, 68)));
  }
  // The screen and the message line as they stood at the k-th key wait (from 0) of the rig's life.
  const VideoMemory& screenAtWait(std::size_t k) const {
    static const VideoMemory none;
    const auto& h = test.terminal.keyWaits();
    return k < h.size() ? h[k] : none;
  }
  std::string messageAtWait(std::size_t k, int row = 24) const {
    return rtrim(utf8FromCp437(screenAtWait(k).text(row, 12, 68)));
  }
  std::size_t waits() const { return test.terminal.keyWaits().size(); }
  std::vector<Tone> tones() const { return test.speaker.tones; }
  std::string dump() const { return test.terminal.dump(); }
};

// " ▌F3/? = Hilfe" and the tail short texts get.
inline const std::string kHint = " ▌F3/? = Hilfe";
inline const std::string kHintTail = "texte zur aktuellen Eingabe▐";

// A text of the information, error or help style as the message line shows
// it: padded, with the hint, cut to 67 characters.
inline std::string shownText(const std::string& text) {
  std::string bytes = cp437(text);
  const std::size_t n = bytes.size();
  if (n >= 18 && n <= 52) bytes += std::string(52 - n, ' ');
  if (n < 53) bytes += cp437(kHint);
  if (n < 18) bytes += cp437(kHintTail);
  return rtrim(utf8FromCp437(bytes.substr(0, 67)));
}

// A refusal: framed, then shown as an error.
inline std::string shownRefusal(const std::string& text) { return shownText("▌" + text + " ▌"); }

}  // namespace finovar::enginetest
