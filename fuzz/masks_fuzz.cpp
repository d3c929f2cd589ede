// Masks and title pictures from any bytes: drawn without a fault, never
// outside the screen.
#include "fuzz/fuzz_input.h"
#include "launcher/screen_picture.h"
#include "launcher/transitions.h"
#include "platform/host/host.h"
#include "screen/mask.h"

using namespace finovar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int first = in.number(-2, 27), last = in.number(-2, 27), attr = in.byte(), col = in.number(-5, 90);
  const int width = in.number(-5, 90);
  const std::string_view bytes = in.rest();
  const std::filesystem::path dir = fuzz::dataDirWith("fuzz.msk", bytes);
  TestHost t(dir);
  drawMask(t.host(), "fuzz.msk", first, last, attr, col, width);
  nameMaskCurrency(t.host().video, Currency::EUR, first, last, col, width);
  const ScreenPicture picture = pictureFromBytes(bytes);
  copyPicture(t.host().video, 1, 1, 25, 80, picture, 1);
  return 0;
}
