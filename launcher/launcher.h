#pragma once
// TAMBRO, the suite's entry: checks that the program files are there, shows
// the two title pictures and starts the bank program (standard edition) in
// its place. A key while a picture stands cancels the start.
#include <array>
#include <string>

#include "platform/host/host.h"

namespace finovar {

// The program files checked, in this order.
inline constexpr std::array<const char*, 5> kProgramFiles = {"dormix.exe", "tambro1.exe", "Rospel.exe",
                                                             "Quimbel.exe", "tambro.exe"};

// The 160 characters told when a program file is missing (CP437).
std::string missingFilesText();

bool ProgramFileCheck(Host& host, const char* name);

enum class LauncherEnd {
  MissingFile,  // the message stands on rows 1 and 2
  Cancelled,    // a key during a wait: the first picture stands
  Started,      // the bank program runs in place of the launcher
  StartFailed,  // it could not be started: the message stands
};

LauncherEnd StartSuite(Host& host);

}  // namespace finovar
