#pragma once
#include "platform/host.h"

namespace finovar {

inline constexpr int kAddressRecordLength = 465;

// The address manager's stand-in: one framed screen that names its data
// file and the number of addresses stored there; any key hands back to the
// bank program.
void runAddressManager(Host& host);

}  // namespace finovar
