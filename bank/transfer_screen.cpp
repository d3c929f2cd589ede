#include "bank/transfer_screen.h"

namespace finovar {

namespace {
constexpr std::uint8_t kValue = makeAttr(15, 0);
}

void showSenderArea(VideoMemory& v, const std::string& accountNo, const std::string& bank,
                    const std::string& place) {
  v.writeAt(20, 22, accountNo, kValue);
  v.writeAt(20, 42, bank + place, kValue);
}

void showPayeeArea(VideoMemory& v, const std::string& nameAndCity, const std::string& bankCode,
                   const std::string& accountNo, const std::string& bankAndPlace, const std::string& agreement,
                   int agreementCol) {
  v.writeAt(7, 11, nameAndCity, kValue);
  v.writeAt(7, 58, bankCode, kValue);
  v.writeAt(10, 11, accountNo, kValue);
  v.writeAt(10, 27, bankAndPlace, kValue);
  if (!agreement.empty()) v.writeAt(18, agreementCol, agreement, kValue);
}

}  // namespace finovar
