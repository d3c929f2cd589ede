// The label printout: the range of addresses asked, then one label each.
#include "addresses/address_labels.h"

#include <array>
#include <string>

#include "addresses/dormix_functions.h"
#include "program/entry_sequence.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "printing/form_writer.h"
#include "printing/print_job.h"
#include "screen/beep.h"

namespace finovar {
namespace {

// A field as printed: without the blanks that pad it in the record.
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string addressLabel(const Address& a, bool first) {
  FormWriter w(kLabelLines);
  if (first) w.code(printcode::TenPitch);
  int line = 2;
  w.line(line++).at(3, trimmed(a.salutation));
  w.line(line++).at(3, blank(a.firstName) ? trimmed(a.name) : trimmed(a.firstName) + " " + trimmed(a.name));
  if (!blank(a.company)) w.line(line++).at(3, trimmed(a.company));
  w.line(line++).at(3, trimmed(a.street));
  w.line(line + 1).at(3, trimmed(a.postCode) + " " + trimmed(a.city));
  w.pad();
  return w.bytes();
}

DormixNext printLabels(DormixProgram& p) {
  showDormixScreen(p, "etikett.msk", cp437("         Etiketten Drucken          "));
  auto file = openDataFile(p, kAddressFile, kAddressRecordLength);
  if (!file) return DormixNext::ToMenu;
  const long long count = file->count();
  if (tellReadError(p, file->lastStatus())) return DormixNext::ToMenu;
  if (count == 0) {
    tell(p, cp437("*Es sind noch keine Adressen angelegt worden. Erst anlegen."));
    return DormixNext::ToMenu;
  }
  const double last = static_cast<double>(count);
  const std::array<EntryStep, 2> steps = {{
      {"342608070107", 1, last, "Nummer der ersten Adresse, die gedruckt wird"},
      {"345108070107", 1, last, "Nummer der letzten Adresse, die gedruckt wird"},
  }};
  std::array<std::string, 2> range = {"1", numberText(last)};
  long long from = 0, to = 0;
  for (;;) {
    if (askSequence(p, steps, range) == SequenceEnd::Abandoned) return DormixNext::ToMenu;
    from = static_cast<long long>(textValue(range[0]));
    to = static_cast<long long>(textValue(range[1]));
    if (from >= 1 && from <= to && to <= count) break;
    beep(p.host);
    tell(p, cp437("* Die letzte Nummer liegt vor der ersten - bitte neu eingeben."));
  }
  p.say(cp437(" ") + numberText(static_cast<double>(to - from + 1)) + cp437(" Etiketten werden gedruckt ..."));
  PrintJob job(p.host, p.engine, p.eb, PrinterMessages::same(printerFaultMessage()));
  long long printed = 0;
  for (long long n = from; n <= to; ++n) {
    const std::string_view bytes = file->view(n);
    if (bytes.empty()) {
      tellReadError(p, file->lastStatus());
      break;
    }
    if (!job.print(addressLabel(addressLayout().decode(bytes), n == from))) break;
    ++printed;
  }
  const PrintOutcome outcome = job.finish();
  if (outcome.completed() && printed == to - from + 1)
    tell(p, cp437(" ") + numberText(static_cast<double>(printed)) + cp437(" Etiketten gedruckt."));
  return DormixNext::ToMenu;
}

}  // namespace finovar
