#pragma once
// A QR symbol made by Debian's libqrencode: error correction level M, the
// smallest version that holds the text (the library chooses the modes of
// its pieces), and the four modules of light margin a reader needs around
// it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace finovar {

class QrSymbol {
 public:
  static constexpr int kQuietZone = 4;

  // nullopt with a German `problem` when the library cannot encode it.
  static std::optional<QrSymbol> of(std::string_view text, std::string& problem);

  int version() const { return version_; }
  // Modules across, without the margin.
  int modules() const { return modules_; }
  // Modules across with the margin on both sides.
  int withMargin() const { return modules_ + 2 * kQuietZone; }
  // Whether the module at x, y counted from the margin's top left corner
  // is dark; the margin and anything outside are light.
  bool dark(int x, int y) const;

 private:
  int version_ = 0, modules_ = 0;
  std::vector<std::uint8_t> dark_;
};

}  // namespace finovar
