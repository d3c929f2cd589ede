#pragma once
#include "platform/host/host.h"

namespace finovar {

// The PC's short warning beep: 800 Hz for a quarter of a second.
inline void beep(Host& host) { host.speaker.tone(800, 4.55); }

}  // namespace finovar
