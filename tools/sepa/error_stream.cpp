#include "tools/sepa/error_stream.h"

#include <unistd.h>

#include "platform/files/write_all.h"

namespace finovar {

ErrorStream::Blocks::int_type ErrorStream::Blocks::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

int ErrorStream::Blocks::sync() {
  const bool ok = writeAll(STDERR_FILENO, {pbase(), static_cast<std::size_t>(pptr() - pbase())});
  setp(block_.data(), block_.data() + block_.size());
  return ok ? 0 : -1;
}

}  // namespace finovar
