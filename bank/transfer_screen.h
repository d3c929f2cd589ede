#pragma once
// The value areas of the transfer screen, written in 15 on 0.
#include <string>

#include "platform/terminal/video.h"

namespace finovar {

// Row 20: the own account number from column 22, bank and place from 42.
void showSenderArea(VideoMemory& v, const std::string& accountNo, const std::string& bank,
                    const std::string& place);
// Rows 7, 10 and 18: payee name and city, bank code (column 58), account
// number, bank and place (column 27), agreement (from `agreementCol`; an
// empty one is not written: the direct debits have none).
void showPayeeArea(VideoMemory& v, const std::string& nameAndCity, const std::string& bankCode,
                   const std::string& accountNo, const std::string& bankAndPlace, const std::string& agreement,
                   int agreementCol);

}  // namespace finovar
