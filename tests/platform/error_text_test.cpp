#include "platform/host/error_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal/cp437.h"

namespace finovar {
namespace {

// The errors a user meets with record files, printer devices and print
// commands: each has German words of our own, short enough for the line.
TEST(ErrorText, EveryCommonErrorHasShortGermanWords) {
  const int errors[] = {ENOENT, EACCES, EPERM, ENOSPC, EDQUOT, EROFS,  EIO,   EBUSY,  ENODEV, ENXIO,
                        ENOTTY, EPIPE,  ETIMEDOUT, EISDIR, ENOTDIR, EFBIG, EAGAIN, EMFILE, ENOMEM, EBADF};
  for (ErrorContext context : {ErrorContext::OpeningFile, ErrorContext::UsingFile, ErrorContext::Printer}) {
    for (int err : errors) {
      const std::string text = errorText(err, context);
      EXPECT_FALSE(text.empty()) << err;
      EXPECT_LE(text.size(), kLongestErrorText) << utf8FromCp437(text);
      EXPECT_NE(utf8FromCp437(text), std::strerror(err)) << "the system's English words for " << err;
    }
  }
}

TEST(ErrorText, APermissionIsTheFilesFaultOnceTheFileIsOpen) {
  EXPECT_EQ(utf8FromCp437(errorText(EACCES, ErrorContext::UsingFile)), "die Datei ist schreibgeschützt");
  EXPECT_EQ(utf8FromCp437(errorText(EACCES, ErrorContext::OpeningFile)), "keine Zugriffsberechtigung");
}

TEST(ErrorText, TheRareRestFallsBackToTheSystemOrItsNumber) {
  EXPECT_EQ(errorText(EXDEV, ErrorContext::UsingFile), cp437(std::strerror(EXDEV)));
  EXPECT_LE(errorText(ENOTRECOVERABLE, ErrorContext::Printer).size(), kLongestErrorText);
}

}  // namespace
}  // namespace finovar
