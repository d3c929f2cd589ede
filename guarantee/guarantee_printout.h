#pragma once
// The two outputs of one guarantee: the block printed for it and the card
// the screen report shows.
#include <array>
#include <string>

#include "guarantee/guarantee_record.h"
#include "platform/host/currency.h"

namespace finovar {

// GuaranteePrintout: 14 lines ended with CR LF (12 characters per inch and
// emphasised from line 3), then ESC "F" without a line end. Texts go out at
// their full record width; the rules stand from column 10 (line 3) and 8.
// The amount is named in `currency` (DM unless given).
std::string guaranteePrintout(const GuaranteeRecord& r, Currency currency = Currency::DM);

// GuaranteeCard: rows 7 to 18, 73 characters each, written from column 4.
inline constexpr int kCardFirstRow = 7;
inline constexpr int kCardColumn = 4;
std::array<std::string, 12> guaranteeCard(const GuaranteeRecord& r, Currency currency = Currency::DM);

}  // namespace finovar
