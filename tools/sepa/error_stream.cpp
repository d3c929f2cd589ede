#include "tools/sepa/error_stream.h"

#include <cerrno>

namespace finovar {

ErrorStream::Blocks::int_type ErrorStream::Blocks::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

int ErrorStream::Blocks::sync() {
  const char* at = pbase();
  const char* const end = pptr();
  bool ok = true;
  while (at < end) {
    const ssize_t n = ::write(STDERR_FILENO, at, static_cast<std::size_t>(end - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    at += n;
  }
  setp(block_.data(), block_.data() + block_.size());
  return ok ? 0 : -1;
}

}  // namespace finovar
