// PrintGuarantee and ReportByDueYear: the guarantees of one due year to the
// printer, or one by one on the screen as cards, with their total.
#include <string>

#include "guarantee/functions.h"
#include "guarantee/guarantee_printout.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "printing/amount_text.h"
#include "printing/print_job.h"
#include "screen/direct_video.h"

namespace finovar {
namespace {

constexpr std::uint8_t kNormal = makeAttr(7, 0);
constexpr std::uint8_t kInverse = makeAttr(0, 7);

// A printer off or off line, and out of paper: the message, then the
// printout of the same guarantee again from its first line.
PrintJob guaranteePrintJob(GarvelProgram& p) {
  return PrintJob(p.host, p.engine, p.eb,
                  {cp437("*▌           ▐  Bitte schalten Sie Ihren Drucker ein.  ▌"),
                   cp437("*▌           ▐  Bitte legen Sie Papier in den Drucker. ▌")});
}

void printerReport(GarvelProgram& p, RecordFile& file, long long count, const std::string& year) {
  PrintJob job = guaranteePrintJob(p);
  const Currency currency = p.currency();  // one for the whole printout
  std::string bytes;
  for (long long n = 1; n <= count; ++n) {
    if (!readGuaranteeBytes(p, file, n, bytes)) break;
    // An error other than the two faults ends only this guarantee's printout.
    if (dueYearOf(bytes) == year) job.print(guaranteePrintout(guaranteeLayout().decode(bytes), currency));
    if (job.outcome().cancelled) break;  // given up with ESC while the printer was off
  }
  job.finish();
}

void frame(VideoMemory& v, int top, int col, std::uint8_t attr) {
  v.writeAt(top, col, cp437("┌") + std::string(71, '\xC4') + cp437("┐"), attr);
  v.writeAt(top + 1, col, cp437("│") + std::string(71, ' ') + cp437("│"), attr);
  v.writeAt(top + 2, col, cp437("└") + std::string(71, '\xC4') + cp437("┘"), attr);
}

void screenReport(GarvelProgram& p, const std::string& year) {
  Host& host = p.host;
  VideoMemory& v = host.video;
  host.files.closeAll();
  auto file = openGuarantees(p);
  if (!file) return;
  ShownSum total;  // the amounts as the cards show them
  const Currency currency = p.currency();  // one for the whole report
  v.clear();
  for (int row = 1; row <= 23; ++row) v.writeAt(row, 1, std::string(80, '\xB2'), v.attribute());
  frame(v, 2, 4, kNormal);
  v.writeAt(3, 5, cp437("        Auflistung der Bürgschaften nach dem Fälligkeitsjahr :         "), kInverse);
  v.writeAt(3, 70, year, kInverse);
  frame(v, 20, 4, kNormal);
  v.writeAt(21, 5, cp437(" Der Gesamt-Bürgschaftsbetrag für das ausgewählte Jahr =               "), kInverse);
  v.setScrollWindow(4, 20);
  const long long count = guaranteeCount(p, *file);
  std::string bytes;
  for (long long n = 1; n <= count; ++n) {
    if (!readGuaranteeBytes(p, *file, n, bytes)) break;
    v.setColour(0, 7);
    if (dueYearOf(bytes) != year) continue;
    const GuaranteeRecord r = guaranteeLayout().decode(bytes);
    const auto card = guaranteeCard(r, currency);
    for (std::size_t i = 0; i < card.size(); ++i)
      v.writeAt(kCardFirstRow + static_cast<int>(i), kCardColumn, card[i], kInverse);
    total.add(r.securityAmount);
    readKey(host);
  }
  v.resetScrollWindow();
  // " ######.## DM" after the "=": a wider total takes the leading blank,
  // then the blank before the frame (which " EUR" already takes).
  const int beforeFrame = 1 - currencyWiderThanDM(currency);
  const std::string sum = amountWithin(total.totalOrNaN(), 6, 1 + beforeFrame);
  v.writeAt(21, 62, (amountShift(sum, 6, 1) ? "" : " ") + sum + currencyAfterAmount(currency), kInverse);
  p.say(cp437("▐      Keine Urkunde mehr für das gewählte Jahr gefunden.     ▐"));
  readKey(host);
}

// The due year, asked in the small frame; false when the user left with ESC.
enum class Asked { Year, Restart, Leave };
Asked askYear(GarvelProgram& p) {
  for (;;) {
    p.eb.cell(BlockCell::CursorShown) = 1;
    const ExitCode code = p.field("216921020007", p.dueYear);
    if (code == ExitCode::Back) return Asked::Restart;
    if (code == ExitCode::Escape) return Asked::Leave;
    p.dueYear = p.eb.content;  // also a year that is refused: it is offered again
    if (textValue(p.dueYear) >= 1) return Asked::Year;
  }
}

}  // namespace

void printGuarantee(GarvelProgram& p, const GuaranteeRecord& r) {
  PrintJob job = guaranteePrintJob(p);
  job.print(guaranteePrintout(r, p.currency()));
  job.finish();
}

GarvelNext reportByDueYear(GarvelProgram& p) {
  Host& host = p.host;
  VideoMemory& v = host.video;
  for (;;) {  // step 1
    host.files.closeAll();
    const std::uint8_t set = v.attribute();
    v.writeAt(20, 67, cp437("╔═════╗"), set);
    v.writeAt(21, 67, cp437("║     ║"), set);
    v.writeAt(22, 67, cp437("╚═════╝"), set);
    p.eb.cell(BlockCell::CursorShown) = 1;
    p.setMessageRow(24);
    p.say(cp437("Welches Rückdatum der Bürschaften soll zum Drucker gesendet werden?"));
    auto file = openGuarantees(p);
    if (!file) return GarvelNext::ReturnToGuaranteeMenu;
    for (;;) {  // step 4
      const Asked asked = askYear(p);
      if (asked == Asked::Leave) return GarvelNext::ReturnToGuaranteeMenu;
      if (asked == Asked::Restart) break;
      v.writeAt(21, 69, "  ", v.attribute());
      p.eb.message = cp437("▐  Wollen Sie die Daten auf den  ▐ (D)rucker ▐ (B)ildschirm ▐   ?");
      const ExitCode code = p.field("216921010007", p.outputAnswer);
      if (code == ExitCode::Back) continue;
      if (code == ExitCode::Escape) return GarvelNext::ReturnToGuaranteeMenu;
      p.outputAnswer = p.eb.content;
      if (p.outputAnswer == "B" || p.outputAnswer == "b") {
        screenReport(p, p.dueYear);
      } else {
        const long long count = guaranteeCount(p, *file);
        if (count > 0) printerReport(p, *file, count, p.dueYear);
      }
      return GarvelNext::ReturnToGuaranteeMenu;
    }
  }
}

}  // namespace finovar
