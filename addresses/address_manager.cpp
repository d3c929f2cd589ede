#include "addresses/address_manager.h"

#include <string>

#include "platform/cp437.h"
#include "platform/number_text.h"

namespace finovar {
namespace {

void frame(VideoMemory& v, int top, int left, int bottom, int right, std::uint8_t attr) {
  const int inner = right - left - 1;
  v.writeAt(top, left, cp437("╔") + std::string(inner, '\xCD') + cp437("╗"), attr);
  for (int r = top + 1; r < bottom; ++r) v.writeAt(r, left, cp437("║") + std::string(inner, ' ') + cp437("║"), attr);
  v.writeAt(bottom, left, cp437("╚") + std::string(inner, '\xCD') + cp437("╝"), attr);
}

void centred(VideoMemory& v, int row, const std::string& text, std::uint8_t attr) {
  v.writeAt(row, 41 - static_cast<int>(text.size()) / 2, text, attr);
}

}  // namespace

void runAddressManager(Host& host) {
  long long addresses = 0;
  if (auto file = host.files.open("dormix.dat", kAddressRecordLength)) addresses = file->count();
  host.files.closeAll();

  VideoMemory& v = host.video;
  const std::uint8_t normal = makeAttr(7, 0), bright = makeAttr(15, 0), bar = makeAttr(0, 7);
  frame(v, 7, 15, 17, 66, normal);
  v.writeAt(8, 16, std::string(50, ' '), bar);
  centred(v, 8, "ADRESSEN - VERWALTUNG", bar);
  centred(v, 10, cp437("Die Adressverwaltung führt ihre Daten in"), normal);
  centred(v, 11, "\"dormix.dat\".", bright);
  centred(v, 13, cp437("Gespeicherte Adressen:" + numberText(static_cast<double>(addresses))), normal);
  centred(v, 15, cp437("Weiter mit einer beliebigen Taste"), normal);
  v.showCursor(false);
  host.keyboard.wait();
  host.startInPlace("tambro1");
}

}  // namespace finovar
