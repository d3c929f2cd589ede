#pragma once
// The start of a shell command that runs a program of the suite within a
// bound of address space and time, so that an input read without bounds
// ends the run quickly instead of filling the machine's memory. The
// sanitizers reserve far more address space up front than any bound that
// would mean something: there only the time is bounded.
#include <string>

namespace finovar::testing {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FINOVAR_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define FINOVAR_TEST_SANITIZED 1
#endif
#endif

inline std::string boundedShell(int megabytes, int seconds) {
#ifdef FINOVAR_TEST_SANITIZED
  (void)megabytes;
  return "timeout " + std::to_string(seconds) + " ";
#else
  return "ulimit -v " + std::to_string(megabytes * 1024) + "; timeout " + std::to_string(seconds) + " ";
#endif
}

}  // namespace finovar::testing
