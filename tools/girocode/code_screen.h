#pragma once
// A payment code on the terminal: one module a column and two a row (the
// upper and lower half blocks), black on white with its light margin, the
// transfer's fields beside it when there is room, else under it, and the
// key line on the terminal's last row. A terminal too small for the code
// gets a page that says how large it must be and how to write the code to
// a file instead.
#include <string>
#include <vector>

#include "platform/terminal/page_terminal.h"
#include "tools/girocode/transfer_code.h"

namespace finovar {

inline constexpr const char* kCodeKeyLine = "Taste: nächste Überweisung ▌ Esc = Ende";

// The terminal the code needs at the least: its columns, its rows and the key line.
PageSize codeScreenNeeds(const QrSymbol& symbol);

// The page of `code` for a terminal of `size`. `heading` names the
// transfer, `input` the file (for the command that writes the codes to a
// file instead).
std::vector<PageRow> codeScreen(const TransferCode& code, const std::string& heading, const std::string& input,
                                PageSize size);

// A page of text (a record that could not be read again, say) with the key line.
std::vector<PageRow> messageScreen(const std::string& heading, const std::string& text, PageSize size);

}  // namespace finovar
