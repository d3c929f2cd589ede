#pragma once
// The wait at a line of one-letter choices ("(A)lle", "(N)eu", "(Ä)ndern",
// ...): keys are read until ESC or one of the choices comes. Function and
// cursor keys, and every other character, select nothing and the wait goes on.
#include <string_view>

#include "platform/host/host.h"

namespace finovar {

// `choices`: the CP437 characters that choose, each case listed ("AaNn").
// Returns ESC (27) or the chosen character as typed.
unsigned char waitForChoice(Host& host, std::string_view choices);

}  // namespace finovar
