#pragma once
#include "platform/host/host.h"

namespace finovar {

// The row-25 notice of a listing left early with ESC: written in 0 on 7,
// a pause of 4000 steps, then the colours back at 7 on 0.
void showAbortNotice(Host& host);

}  // namespace finovar
