#pragma once
// The real terminal: draws the 80 x 25 cells at the top left of the
// terminal with our own cell renderer (no alternate screen, so the screen
// stays from one program of the suite to the next, as PC video memory did)
// and reads keys through the key decoder. The terminal is put back as it
// was when the last program of the suite ends, also on SIGINT, SIGTERM and
// SIGHUP, and (modes, cursor, colours) after a crash.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_handover.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/tty_guard.h"

namespace finovar {

struct TtyOptions {
  int inFd = -1, outFd = -1;  // -1: the terminal of the process
  std::string termName;       // empty: the setting TERM
  bool handOver = true;       // share the screen with the other programs of the suite
};

class TtyTerminal : public Terminal {
 public:
  static constexpr std::chrono::milliseconds kEscDelay{25};

  explicit TtyTerminal(TtyOptions options = {});
  ~TtyTerminal() override;
  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  void present(const VideoMemory& video) override;
  std::optional<Key> readKey(std::optional<std::chrono::milliseconds> timeout) override;
  void discardTypeahead() override;
  void bell() override;
  bool hasColours() const override { return colours_; }
  void suspend(const VideoMemory& video) override;
  void resume(VideoMemory& video) override;
  bool endRequested() const override { return guard_ && guard_->endRequested(); }
  // The signal that asked the program to end, 0 when none did; still known
  // after finish().
  int endSignal() const { return guard_ ? guard_->endSignal() : endSignal_; }

  // Starts this program's video memory with the screen the previous program
  // of the suite left (nothing changes for the first one). The terminal
  // keeps `video` to show it a last time when the program ends by exit().
  void adopt(VideoMemory& video);
  // Ends this program's use of the terminal: shows `video` (when given) a
  // last time, then hands the screen back to a waiting parent program, or,
  // for the last program, puts the terminal back as it was; the screen
  // stays visible, a screen left blank is cleared. Done at destruction too.
  void finish(const VideoMemory* video);

 private:
  void checkSize();
  void handleSignals();
  void writeAll(const std::string& bytes);
  void showNotice();
  HandOver handOver(bool childEnded) const;

  int in_ = -1, out_ = -1;
  bool ownIn_ = false;
  bool colours_ = true;
  ScreenRenderer renderer_;
  std::string frameBytes_;  // what a frame sends, kept from frame to frame
  KeyDecoder decoder_;
  std::optional<ScreenHandOver> channel_;
  std::unique_ptr<TtyGuard> guard_;
  bool parentWaits_ = false;
  std::optional<VideoMemory> start_;  // the screen the previous program left
  VideoMemory last_;                  // as last presented
  bool presented_ = false;
  VideoMemory* video_ = nullptr;
  bool sizeKnown_ = false;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  int rows_ = 0, cols_ = 0;
  int endSignal_ = 0;
  std::chrono::steady_clock::time_point lastByte_;
};

}  // namespace finovar
