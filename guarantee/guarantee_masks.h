#pragma once
// GARVEL's two masks: the menu frame and the guarantee form.
#include "platform/host/currency.h"
#include "platform/host/host.h"

namespace finovar {

// "bgmaske.CP2": records 3 to 22, the first 43 characters of each from column 18.
void showGuaranteeMenuMask(Host& host);
// "burgsch.CP2": records 2 to 23, the first 65 characters of each from
// column 8, its amounts named in `currency`.
void showGuaranteeMask(Host& host, Currency currency);

}  // namespace finovar
