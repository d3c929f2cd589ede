#include "guarantee/guarantee_masks.h"

#include "screen/mask.h"

namespace finovar {

void showGuaranteeMenuMask(Host& host) { drawMask(host, "bgmaske.CP2", 3, 22, makeAttr(7, 0), 18, 43); }

void showGuaranteeMask(Host& host, Currency currency) {
  drawMask(host, "burgsch.CP2", 2, 23, makeAttr(7, 0), 8, 65);
  nameMaskCurrency(host.video, currency, 2, 23, 8, 65);
}

}  // namespace finovar
