#pragma once
// ROSPEL, the help program of the address manager: how many addresses and
// appointments are stored, then a tour of the address manager in ten windows.
#include <string>
#include <vector>

#include "help/help_windows.h"

namespace finovar {

struct AddressCounts {
  std::string addresses, appointments;  // number texts
};

// "dormix.dat" and the appointment file of the current year.
AddressCounts countAddressFiles(Host& host);

// The two sentences of the statistics window, joined without a break.
std::string addressStatisticsText(const AddressCounts& counts);

std::vector<HelpWindow> addressHelpWindows(const AddressCounts& counts);

void runRospel(Host& host, const std::vector<std::string>& args);

}  // namespace finovar
