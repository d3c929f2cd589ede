#pragma once
// The functions of DORMIX's menu, and the pieces their screens share. Each
// function owns the screen until it returns to the menu loop.
#include <string>
#include <string_view>

#include "addresses/dormix_program.h"

namespace finovar {

DormixNext createAddress(DormixProgram& p);      // item 1
DormixNext showAddresses(DormixProgram& p);      // item 2
DormixNext listAddresses(DormixProgram& p);      // item 3
DormixNext printLabels(DormixProgram& p);        // item 4
DormixNext importAddresses(DormixProgram& p);    // item 5
DormixNext createAppointment(DormixProgram& p);  // item 6
DormixNext showAppointments(DormixProgram& p);   // item 7
DormixNext listAppointments(DormixProgram& p);   // item 8
DormixNext printAppointments(DormixProgram& p);  // item 9

// The message row of DORMIX's screens.
inline constexpr int kDormixMessageRow = 23;

// A function's screen: its mask (rows 2 to 25 under the title bar) and its
// heading in row 5, the cursor shown in the fields.
void showDormixScreen(DormixProgram& p, const char* mask, const std::string& heading);
// A line of one-letter choices shown, then the wait for one of `letters`
// (upper-case CP437, "Ä" included; either case is taken): the letter in
// upper case, or kChoiceEscape.
inline constexpr int kChoiceEscape = 27;
int readChoice(DormixProgram& p, const std::string& line, std::string_view letters);

// The message of a printer fault that can be waited out, in every printout
// of DORMIX (CP437).
std::string printerFaultMessage();

// A message that needs reading ("*" rumbles): shown, then a pause.
void tell(DormixProgram& p, const std::string& text);

}  // namespace finovar
