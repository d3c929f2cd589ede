#include "tools/girocode/qr_symbol.h"

#include <qrencode.h>

#include <cerrno>
#include <memory>

namespace finovar {

std::optional<QrSymbol> QrSymbol::of(std::string_view text, std::string& problem) {
  const std::string terminated(text);
  if (terminated.find('\0') != std::string::npos) {
    problem = "der Text enthält ein Nullzeichen";
    return std::nullopt;
  }
  errno = 0;
  const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeString(terminated.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
  if (!code) {
    problem = errno == ERANGE ? "der Text ist zu lang für einen QR-Code" : "der QR-Code ließ sich nicht bilden";
    return std::nullopt;
  }
  QrSymbol s;
  s.version_ = code->version;
  s.modules_ = code->width;
  const std::size_t cells = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
  s.dark_.resize(cells);
  // Bit 0 of each byte is the module's colour; the others say what it is part of.
  for (std::size_t i = 0; i < cells; ++i) s.dark_[i] = code->data[i] & 1;
  return s;
}

bool QrSymbol::dark(int x, int y) const {
  x -= kQuietZone;
  y -= kQuietZone;
  if (x < 0 || y < 0 || x >= modules_ || y >= modules_) return false;
  return dark_[static_cast<std::size_t>(y) * static_cast<std::size_t>(modules_) + static_cast<std::size_t>(x)] != 0;
}

}  // namespace finovar
