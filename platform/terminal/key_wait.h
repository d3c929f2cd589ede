#pragma once
// One wait for what the terminal sends: bytes, or a signal (the guard's
// wake), whichever comes first.
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/tty_guard.h"

namespace finovar {

// Waits at most `waitMs` (-1: without limit) for bytes from the terminal
// on `fd` or a signal, and gives the bytes that came to `decoder` (the
// guard's wake is emptied when it woke the wait). When the
// terminal has gone (or cannot be waited for) the guard is told to end.
// True when bytes came.
bool waitForTerminal(int fd, TtyGuard& guard, KeyDecoder& decoder, int waitMs);

}  // namespace finovar
