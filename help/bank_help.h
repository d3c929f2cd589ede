#pragma once
// QUIMBEL, the help program of the bank program: how many records the bank
// files hold, then a tour of the program's parts in fourteen windows.
#include <optional>
#include <string>
#include <vector>

#include "help/help_windows.h"
#include "platform/host/settings.h"

namespace finovar {

// The five counts in the order of the statistics window, as number texts.
struct BankCounts {
  std::string users, payees, transfers, deductions, cheques;
};

// Counts the five bank files of the current year. The transfer file is the
// one of the edition that started the program ("NUEBER." for the standard
// edition, "UEBER." for the extended one and when started on its own).
BankCounts countBankFiles(Host& host, std::optional<EditionSetting> edition);

// Five sentences, one a line of the 48-character window.
std::string bankStatisticsText(const BankCounts& counts);

std::vector<HelpWindow> bankHelpWindows(const BankCounts& counts);

void runQuimbel(Host& host, const std::vector<std::string>& args, std::optional<EditionSetting> edition);

}  // namespace finovar
