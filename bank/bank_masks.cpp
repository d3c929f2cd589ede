#include "bank/bank_masks.h"

#include <string>

#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "screen/mask.h"
#include "screen/menu_screen.h"
#include "engine/start_values.h"
#include "screen/title_bar.h"

namespace finovar {
namespace {

constexpr std::uint8_t kNormal = makeAttr(7, 0);
constexpr std::uint8_t kInverse = makeAttr(0, 7);

std::string todayText(BankProgram& p) { return displayDate(p.host.clock.today()); }

void chequeLabels(VideoMemory& v, Currency currency) {
  const std::string dbl(63, static_cast<char>(205));
  const std::string sgl(63, static_cast<char>(196));
  struct Label {
    int row, col;
    std::string text;
  };
  const Label labels[] = {
      {5, 19, cp437("    Scheck - Ausgang - Anzeigen / Ändern   ")},
      {6, 9, dbl},
      {7, 9, "Euroscheck   :"},
      {7, 28, "Barscheck :"},
      {7, 45, "VR. - Scheck :"},
      {8, 9, sgl},
      {9, 9, "Schecknummer :"},
      {9, 45, "Ausgabedatum :"},
      {10, 9, sgl},
      {11, 9, "Konto-Nr.    :"},
      {11, 45, "Bank :"},
      {12, 9, sgl},
      {13, 9, cp437("Empfänger    :")},
      {13, 45, "Ort  :"},
      {14, 9, sgl},
      {15, 9, "Gesamtsumme  :"},
      {15, 69, std::string(currencyName(currency))},
      {16, 9, dbl},
      {17, 9, "Grund der Ausgabe :"},
      {18, 9, "-------------------"},
      {21, 9, dbl},
  };
  for (const Label& l : labels) v.writeAt(l.row, l.col, l.text, kInverse);
}

}  // namespace

void showFunctionScreen(BankProgram& p, BankMask mask) {
  p.eb.cell(BlockCell::CursorShown) = 1;
  showMask(p, mask);
}

void showMask(BankProgram& p, BankMask mask) {
  Host& host = p.host;
  VideoMemory& v = host.video;
  const int asSet = v.attribute();
  // Each instance leaves set the colours its last overlay was written in.
  std::uint8_t leaves = kInverse;
  switch (mask) {
    case BankMask::Menu:
      drawBankMenuScreen(host, p.displayDate);
      break;
    case BankMask::UserAccount:
      drawMask(host, "Benutzer.msk", 2, 25, asSet);
      v.writeAt(5, 20, "         Benutzner Konto Anlegen         ", kInverse);
      v.writeAt(12, 32, " Bankverbindungen ", kInverse);
      break;
    case BankMask::PayeeAccount:
      drawMask(host, "konto.msk", 2, 25, kNormal);
      v.writeAt(5, 18, cp437("           Empfänger Konten Anlegen           "), kInverse);
      v.writeAt(12, 32, " Bankverbindungen ", kInverse);
      break;
    case BankMask::Transfer:
      drawMask(host, transferMaskName(p.edition), 2, 25, asSet);
      nameMaskCurrency(v, p.currency, 2, 25);
      v.writeAt(1, 80, " ", kNormal);
      drawTitleBar(v, todayText(p), TitleBarVariant::Short);
      v.writeAt(4, 7, cp437("             Ü B E R W E I S U N G E N  -  A N L E G E N       "), kInverse);
      v.writeAt(24, 1, std::string(79, ' '), kNormal);
      leaves = kNormal;
      break;
    case BankMask::Deduction:
      drawMask(host, "kuerz.msk", 2, 25, asSet);
      drawTitleBar(v, todayText(p), TitleBarVariant::Short);
      v.writeAt(1, 80, " ", kNormal);
      v.writeAt(1, 1, cp437("█▀█"), kNormal);
      v.writeAt(1, 77, cp437("█▀█"), kNormal);
      v.writeAt(4, 23, cp437("    Rechnungskürzungen Eintragen    "), kInverse);
      v.writeAt(24, 1, std::string(79, static_cast<char>(177)), kNormal);
      v.writeAt(24, 1, cp437("█▀█"), kNormal);
      v.writeAt(24, 77, cp437("█▀█"), kNormal);
      leaves = kNormal;
      break;
    case BankMask::Cheque:
      drawTitleBar(v, todayText(p), TitleBarVariant::Long);
      v.writeAt(25, 1, std::string(79, static_cast<char>(219)), kInverse);
      drawMask(host, "scheck.msk", 2, 23, kNormal);
      nameMaskCurrency(v, p.currency, 2, 23);
      v.writeAt(24, 8, std::string(65, ' '), kNormal);
      chequeLabels(v, p.currency);
      break;
  }
  v.setAttribute(leaves);
}

void showAccountRecordNumber(BankProgram& p, long long n, int attr) {
  p.host.video.writeAt(7, 63, cp437(numberText(static_cast<double>(n))), attr);
}

bool storeAccountRecord(BankProgram& p, RecordFile& file, long long n, bool isNew, std::string_view bytes) {
  if (!isNew) return storeRecord(p, file, n, bytes);
  const long long stored = appendRecord(p, file, bytes);
  if (stored == 0) return false;
  if (stored != n) showAccountRecordNumber(p, stored, p.host.video.attribute());
  return true;
}

}  // namespace finovar
