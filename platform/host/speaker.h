#pragma once
// The PC loudspeaker: a tone is a frequency in Hz and a length in clock ticks
// (18.2 a second). The terminal bell stands for the beeps; the setting
// FINOVAR_TONE_LOG names a file to which every tone is appended as a line
// "<Hz> <ticks>".
#include <functional>
#include <string>
#include <vector>

namespace finovar {

class Terminal;
class Pacer;

struct Tone {
  double hz = 0;
  double ticks = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone(double hz, double ticks) = 0;
};

// Rings the terminal bell once for a run of tones that follow each other
// closely (a rumble of short tones is one bell), logs every tone and waits
// for its length through the pacer.
class TerminalSpeaker : public Speaker {
 public:
  // `logPath` empty: no tone log. `now`: seconds of a steady clock (empty:
  // the system's; a test gives its own).
  TerminalSpeaker(Terminal& terminal, Pacer& pacer, std::string logPath, std::function<double()> now = {});
  void tone(double hz, double ticks) override;

 private:
  Terminal& terminal_;
  Pacer& pacer_;
  std::string logPath_;
  std::function<double()> now_;
  double lastToneEnd_ = -1e9;  // steady-clock seconds at the end of the last tone
};

// Records the tones, for tests.
class RecordingSpeaker : public Speaker {
 public:
  void tone(double hz, double ticks) override { tones.push_back({hz, ticks}); }
  std::vector<Tone> tones;
};

// "<Hz> <ticks>" as written to the tone log.
std::string toneLogLine(double hz, double ticks);

}  // namespace finovar
