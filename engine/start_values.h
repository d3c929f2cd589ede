#pragma once
// The start values every program puts into its EntryBlock and its function
// key texts before the first field.
#include <array>
#include <string>

#include "engine/entry_block.h"
#include "platform/host/clock.h"

namespace finovar {

// The colour and cursor cells every program starts with: a field white on
// black before and after typing, black on white while typed, the cursor hidden.
void setStartCells(EntryBlock& block);

// The start cells, the shared texts, the bounds, the message colours, the
// function-key texts (F1 "@", F2 "^", F3 and F4 "?", F8 the recall text
// "F7=STO-> F8=RCL", the others empty), `yearText` (last two digits of the
// year) and `todayText` (DD.MM.YYYY).
void setStartValues(EntryBlock& block, std::array<std::string, 10>& softKeyText, const Date& today);

// "DD.MM.YYYY" and the two-digit year as the programs show them.
std::string displayDate(const Date& d);
std::string dataYear(const Date& d);

}  // namespace finovar
