#pragma once
// The printout of the appointments of a period: a heading, then one block
// of lines for each appointment, in 10 characters per inch and emphasised
// print, ESC "F" at the end. Each block is sent as a form of its own, so a
// printer fault prints only that block again.
#include <string>

#include "addresses/address_records.h"

namespace finovar {

// The heading: the period and the day of printing.
std::string appointmentHeading(const std::string& from, const std::string& to, const std::string& today);
// The block of one appointment.
std::string appointmentBlock(const Appointment& a);

}  // namespace finovar
