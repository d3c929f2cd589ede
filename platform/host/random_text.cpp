#include "platform/host/random_text.h"

#include <sys/random.h>

#include <random>
#include <vector>

namespace finovar {

std::string randomLettersAndDigits(std::size_t length) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::vector<unsigned char> bytes(length);
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = ::getrandom(bytes.data() + got, length - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < length) {
    // getrandom is missing (an old kernel): the library's device.
    std::random_device device;
    for (; got < length; ++got) bytes[got] = static_cast<unsigned char>(device());
  }
  std::string out;
  for (const unsigned char b : bytes) out += kAlphabet[b % 36];
  return out;
}

}  // namespace finovar
