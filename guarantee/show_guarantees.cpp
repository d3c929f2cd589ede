// ShowGuarantees: the choice between the lists and one guarantee found by
// its certificate number, which can then be changed or printed.
#include "program/record_io.h"
#include "guarantee/functions.h"
#include "guarantee/guarantee_fields.h"
#include "guarantee/guarantee_masks.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "screen/choice.h"

namespace finovar {
namespace {

constexpr unsigned char kEsc = 27;

// The first record, from 1 to count, whose certificate number is the one
// typed as it stands, else the first with its digits (0: none); -1 when a
// record could not be read (told). `bytes` holds the record found.
long long findCertificate(GarvelProgram& p, RecordFile& file, long long count, const std::string& typed,
                          std::string& bytes) {
  static const std::size_t offset = static_cast<std::size_t>(guaranteeLayout().offsetOf("CertificateNo"));
  const std::string wanted = certificateDigits(typed);
  long long byDigits = 0;
  std::string first;
  for (long long n = 1; n <= count; ++n) {
    if (!readGuaranteeBytes(p, file, n, bytes)) return -1;
    const std::string_view number = std::string_view(bytes).substr(offset, 20);
    if (sameCertificateNo(typed, number)) return n;
    if (byDigits == 0 && certificateDigits(number) == wanted) {
      byDigits = n;
      first = bytes;
    }
  }
  bytes = std::move(first);
  return byDigits;
}

// ChangeGuarantee: the stored values typed over, confirmed, written back
// into record n (`bytes`, as read); the byte no field owns keeps what the
// record held. "N" at the confirmation starts again from the stored values.
void changeGuarantee(GarvelProgram& p, RecordFile& file, long long n, std::string bytes) {
  const GuaranteeRecord stored = guaranteeLayout().decode(bytes);
  for (bool again = false;; again = true) {
    p.edit = stored;
    // After "N" the form shows again what the fields offer: the stored values.
    if (again) showGuaranteeValues(p.host.video, stored);
    p.setMessageRow(24);
    p.eb.cell(BlockCell::CursorShown) = 1;
    if (askGuaranteeFields(p, changeGuaranteeSteps()) == SequenceEnd::Abandoned) return;
    for (;;) {
      if (!confirmed(p, "5024010101021")) break;
      p.setMessageRow(0);
      guaranteeLayout().encodeOver(bytes, p.edit);
      if (storeRecord(p, file, n, bytes)) {
        p.eb.cell(BlockCell::CursorShown) = 0;
        return;
      }
      p.setMessageRow(24);  // refused by the disk (told): confirm again or correct
    }
  }
}

}  // namespace

ShowNext findByNumber(GarvelProgram& p, RecordFile& file, long long count) {
  for (;;) {
    p.eb.cell(BlockCell::CursorShown) = 1;
    p.eb.message = cp437("▐  Welche Bürgschaftsurkunde  möchten Sie einsehen ? ▌ Esc = Ende ▌ ");
    const ExitCode code = p.field("142611200007", numberText(0.0));
    if (code == ExitCode::Back) continue;
    if (code == ExitCode::Escape) return ShowNext::Menu;
    std::string bytes;
    const long long n = findCertificate(p, file, count, p.eb.content, bytes);
    if (n < 0) continue;
    if (n == 0) {
      p.say("* Tut mir Leid, diese Urkunde ist mir leider nicht bekannt.");
      p.host.pause(3000);
      continue;
    }
    const GuaranteeRecord r = guaranteeLayout().decode(bytes);
    showGuaranteeValues(p.host.video, r);
    p.say(cp437("         ▐ (D)rucken   ▌ (N)eu  ▌ Esc= Ende  ▌ (Ä)ndern ▌         "));
    const unsigned char choice = waitForChoice(p.host, "DdNn\x8E\x84");
    switch (choice) {
      case kEsc:
        return ShowNext::Menu;
      case 'N':
      case 'n':
        continue;
      case 'D':
      case 'd':
        printGuarantee(p, r);
        return ShowNext::Again;
      default:  // Ä, ä
        changeGuarantee(p, file, n, bytes);
        return ShowNext::Menu;
    }
  }
}

GarvelNext showGuarantees(GarvelProgram& p) {
  for (;;) {
    p.host.files.closeAll();
    showGuaranteeMask(p.host, p.currency());
    auto file = openGuarantees(p);
    if (!file) return GarvelNext::ReturnToGuaranteeMenu;
    const long long count = guaranteeCount(p, *file);
    if (count < 0) return GarvelNext::ReturnToGuaranteeMenu;
    p.setMessageRow(24);
    p.eb.cell(BlockCell::CursorShown) = 0;
    if (count < 1) {
      tellNoGuarantees(p);
      return GarvelNext::ReturnToGuaranteeMenu;
    }
    p.setMessageRow(24);
    p.say(cp437(" ▐  (A)lle   ▐  (N)ach Nummern  ▐ (J)ahre ▐ Esc= Ende ▐"));
    ShowNext next;
    switch (waitForChoice(p.host, "AaNnJj")) {
      case kEsc:
        return GarvelNext::ReturnToGuaranteeMenu;
      case 'A':
      case 'a':
        next = listAll(p);
        break;
      case 'J':
      case 'j':
        next = listByYear(p);
        break;
      default:
        next = findByNumber(p, *file, count);
        break;
    }
    if (next == ShowNext::Menu) return GarvelNext::ReturnToGuaranteeMenu;
    p.host.video.resetScrollWindow();
    p.host.video.restoreAll(p.menuScreen);
    p.host.video.setColour(7, 0);
  }
}

}  // namespace finovar
