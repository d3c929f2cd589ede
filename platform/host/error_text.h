#pragma once
// The German words (CP437) for what the system reports, in one place: every
// error a user can meet with the record files, the printer device or a
// print command. Each text is short enough to follow a message's own words
// on the message line; the system's words are only the fallback for the
// rare rest.
#include <string>

namespace finovar {

// What was being done when the error came: the same errno means another
// thing while opening a file than while writing to one already open.
enum class ErrorContext {
  OpeningFile,  // opening or creating a record file
  UsingFile,    // reading or writing a record file that is open
  Printer,      // the printer device or file
};

inline constexpr std::size_t kLongestErrorText = 30;

std::string errorText(int err, ErrorContext context);

}  // namespace finovar
