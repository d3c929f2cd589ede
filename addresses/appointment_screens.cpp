// The appointments: create one, show and change those of one day, list and
// print those of a period. Each appointment is kept in the file of its own
// year ("TERMIN." and the two-digit year of its date).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "addresses/address_records.h"
#include "addresses/appointment_forms.h"
#include "addresses/dormix_functions.h"
#include "program/date_fields.h"
#include "program/entry_sequence.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "printing/form_writer.h"
#include "printing/print_job.h"
#include "screen/beep.h"
#include "screen/direct_video.h"
#include "screen/list_loop.h"

namespace finovar {
namespace {

constexpr std::uint8_t kValue = makeAttr(15, 0);
constexpr std::size_t kDate = 0, kTime = 1, kDuration = 2, kWith = 3;

const std::array<EntryStep, kAppointmentFields> kSteps = {{
    {"31260710100709", 0, 0, "Datum des Termins TT.MM.JJJJ ▐ F10 = Kalender"},
    {"212608050007", 0, 0, "Uhrzeit SS:MM (z.B. 09:30) oder leer für den ganzen Tag"},
    {"215308050007", 0, 0, "Dauer SS:MM (z.B. 01:30) oder leer"},
    {"212610300007", 0, 0, "Mit wem? Name; passt eine Adresse, steht ihr Telefon darunter"},
    {"212612400107", 0, 0, "Betreff des Termins - mindestens ein Zeichen"},
    {"212613300007", 0, 0, "Ort des Termins"},
    {"212615500007", 0, 0, "Bemerkung"},
}};

struct Position {
  int row, col;
};
constexpr std::array<Position, kAppointmentFields> kPositions = {
    {{7, 26}, {8, 26}, {8, 53}, {10, 26}, {12, 26}, {13, 26}, {15, 26}}};

using Values = std::array<std::string, kAppointmentFields>;

Appointment fromValues(const Values& v) { return Appointment{v[0], v[1], v[2], v[3], v[4], v[5], v[6]}; }
Values toValues(const Appointment& a) { return {a.date, a.time, a.duration, a.with, a.subject, a.place, a.remark}; }

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The telephone number of the first address whose name begins with `with`,
// shown on the screen as a help for the user (not stored).
void showPhoneOf(DormixProgram& p, const std::string& with) {
  std::string phone;
  if (!blank(with)) {
    if (auto file = p.host.files.open(kAddressFile, kAddressRecordLength))
      if (const long long n = findAddress(*file, with)) phone = readAddress(*file, n).phone;
  }
  p.host.video.writeAt(11, 26, fitted(phone, 20), kValue);
}

void showRecordNumber(DormixProgram& p, long long n) {
  p.host.video.writeAt(7, 66, fitted(n ? numberText(static_cast<double>(n)) : "", 12), kValue);
}

void showAppointment(DormixProgram& p, long long n, const Appointment& a) {
  const Values values = toValues(a);
  showRecordNumber(p, n);
  for (std::size_t i = 0; i < values.size(); ++i)
    p.host.video.writeAt(kPositions[i].row, kPositions[i].col, values[i], kValue);
  showPhoneOf(p, a.with);
}

// A date field's answer checked as every date field's is: F10 shows the
// calendar and a partial date is never taken; a day that does not exist is
// refused with the beep and a message. True: ask again.
bool refuseDate(DormixProgram& p, ExitCode code) { return askDateAgain(p, DateField{.checkDay = true}, code); }

// Asks the fields into `values`. With `year` (a change), the date must stay
// in that year, as the appointment stays in that year's file.
bool askAppointment(DormixProgram& p, Values& values, int year = 0) {
  SequenceHooks hooks;
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    if (i == kDate) {
      if (refuseDate(p, code)) return true;
      if (year && code != ExitCode::Escape && code != ExitCode::Back && parseDisplayDate(p.eb.content)->year != year) {
        beep(p.host);
        tell(p, cp437("* Der Termin bleibt im Jahr ") + std::to_string(year) + cp437(" - anderes Jahr: neu anlegen."));
        return true;
      }
      return false;
    }
    if ((i == kTime || i == kDuration) && code != ExitCode::Escape && code != ExitCode::Back &&
        !isTimeText(p.eb.content, i == kTime ? 24 : 100)) {
      beep(p.host);
      tell(p, cp437(i == kTime ? "* Uhrzeit bitte als SS:MM (00:00 bis 23:59) oder leer lassen."
                               : "* Dauer bitte als SS:MM eingeben (z.B. 01:30) oder leer lassen."));
      return true;
    }
    return false;
  };
  hooks.answered = [&](std::size_t i) {
    if (i == kWith) showPhoneOf(p, values[i]);
  };
  p.setMessageRow(kDormixMessageRow);
  return askSequence(p, kSteps, values, hooks) != SequenceEnd::Abandoned;
}

// Asks a date at (row, col) with a help text, offering `value`: Escape,
// Back (F2, Up), or Taken with a day that exists in `value`.
ExitCode askDate(DormixProgram& p, int col, int row, const char* help, std::string& value) {
  char descriptor[16];
  std::snprintf(descriptor, sizeof descriptor, "31%02d%02d10100709", col, row);
  for (;;) {
    if (p.eb.message.empty()) p.eb.message = cp437(help);  // a refusal's message goes first
    const ExitCode code = p.field(descriptor, value);
    if (code == ExitCode::Escape || code == ExitCode::Back) return code;
    if (refuseDate(p, code)) continue;
    value = p.eb.content;
    return ExitCode::Taken;
  }
}

struct Period {
  Date from, to;
};

// The period of the list and of the printout; the last one is offered
// again, today's date the first time. False on ESC.
bool askPeriod(DormixProgram& p, const std::string& heading, Period& period) {
  showDormixScreen(p, "zeitraum.msk", heading);
  if (p.periodFrom.empty()) p.periodFrom = p.periodTo = p.displayDate;
  for (;;) {
    const ExitCode first = askDate(p, 26, 8, "Zeitraum: erster Tag TT.MM.JJJJ ▐ F10 = Kalender", p.periodFrom);
    if (first == ExitCode::Escape) return false;
    if (first == ExitCode::Back) continue;
    const ExitCode last = askDate(p, 51, 8, "Zeitraum: letzter Tag TT.MM.JJJJ ▐ F10 = Kalender", p.periodTo);
    if (last == ExitCode::Escape) return false;
    if (last == ExitCode::Back) continue;  // the first day again
    period = {*parseDisplayDate(p.periodFrom), *parseDisplayDate(p.periodTo)};
    if (dateKey(period.to) < dateKey(period.from)) {
      beep(p.host);
      tell(p, cp437("* Der letzte Tag liegt vor dem ersten - Zeitraum neu eingeben."));
      continue;
    }
    if (period.to.year > period.from.year + 1) {
      beep(p.host);
      tell(p, cp437("* Ein Zeitraum reicht höchstens bis in das nächste Jahr."));
      continue;
    }
    return true;
  }
}

// The appointments of the period, or nothing (told) when there are none or
// the files cannot be read.
std::vector<AppointmentRef> appointmentsOf(DormixProgram& p, const Period& period) {
  IoStatus status;
  std::vector<AppointmentRef> refs = appointmentsIn(p.host.files, period.from, period.to, &status);
  if (tellReadError(p, status)) return {};
  if (refs.empty())
    tell(p, cp437(dateKey(period.from) == dateKey(period.to) ? "* An diesem Tag ist kein Termin eingetragen."
                                                             : "* In diesem Zeitraum ist kein Termin eingetragen."));
  return refs;
}

// Reads the appointment a reference names (its year's file kept open).
struct AppointmentFiles {
  explicit AppointmentFiles(DormixProgram& program) : p(program) {}
  DormixProgram& p;
  std::shared_ptr<RecordFile> file;
  int year = 0;
  bool read(const AppointmentRef& ref, Appointment& a, std::string* bytes = nullptr) {
    if (!file || year != ref.year) {
      file = openDataFile(p, appointmentFileName(ref.year), kAppointmentRecordLength);
      year = ref.year;
    }
    if (!file) return false;
    const std::string_view b = file->view(ref.number);
    if (b.empty()) {
      tellReadError(p, file->lastStatus());
      return false;
    }
    a = appointmentLayout().decode(b);
    if (bytes) *bytes = std::string(b);
    return true;
  }
};

}  // namespace

DormixNext createAppointment(DormixProgram& p) {
  const std::string heading = cp437("          Termine Anlegen           ");
  showDormixScreen(p, "termin.msk", heading);
  if (p.appointmentValues[kDate].empty()) p.appointmentValues[kDate] = p.displayDate;
  for (;;) {
    showRecordNumber(p, 0);
    if (!askAppointment(p, p.appointmentValues)) return DormixNext::ToMenu;
    int choice = readChoice(p, cp437(" ▌ (S)peichern ▌ (N)eu  ▌ Esc= Ende  ▌"), "SN");
    if (choice == kChoiceEscape) return DormixNext::ToMenu;
    if (choice == 'N') continue;
    const int year = parseDisplayDate(p.appointmentValues[kDate])->year;
    auto file = openDataFile(p, appointmentFileName(year), kAppointmentRecordLength);
    if (!file) continue;
    // The number is taken at the moment of storing, at the end of the file.
    const long long n = appendRecord(p, *file, appointmentLayout().encode(fromValues(p.appointmentValues)));
    if (n == 0) continue;
    showRecordNumber(p, n);
    p.say(cp437(" Termin Nr.") + numberText(static_cast<double>(n)) + " in " + appointmentFileName(year) +
          cp437(" gespeichert."));
    p.host.pause(3000);
    p.host.files.closeAll();
    choice = readChoice(p, cp437(" ▌ (N)euer Termin ▌ Esc= Ende  ▌"), "N");
    if (choice == kChoiceEscape) return DormixNext::ToMenu;
  }
}

DormixNext showAppointments(DormixProgram& p) {
  const std::string heading = cp437("     Termine Anzeigen / Ändern      ");
  showDormixScreen(p, "termin.msk", heading);
  std::string day = p.appointmentValues[kDate].empty() ? p.displayDate : p.appointmentValues[kDate];
  for (;;) {  // a day asked for
    showRecordNumber(p, 0);
    const ExitCode code = askDate(p, 26, 7, " Termine welches Tages? TT.MM.JJJJ ▐ F10 = Kalender ▐ Esc = Ende", day);
    if (code == ExitCode::Escape) return DormixNext::ToMenu;
    if (code == ExitCode::Back) continue;
    const Date date = *parseDisplayDate(day);
    const std::vector<AppointmentRef> refs = appointmentsOf(p, {date, date});
    if (refs.empty()) continue;
    AppointmentFiles files(p);
    std::size_t at = 0;
    bool show = true;
    for (bool next = false; !next;) {
      Appointment a;
      std::string bytes;
      if (show && !files.read(refs[at], a, &bytes)) break;
      if (show) {
        showAppointment(p, refs[at].number, a);
        p.host.video.writeAt(
            4, 5,
            fitted(cp437("Termin ") + std::to_string(at + 1) + " von " + std::to_string(refs.size()) + " am " + day,
                   40),
            makeAttr(7, 0));
      }
      show = true;
      const int choice =
          readChoice(p, cp437(" ▌ (V)or ▌ (Z)urück ▌ (Ä)ndern ▌ (E)inzeln ▌ Esc= Ende ▌"), cp437("VZÄE"));
      switch (choice) {
        case kChoiceEscape:
          return DormixNext::ToMenu;
        case 'E':
          showDormixScreen(p, "termin.msk", heading);
          next = true;
          break;
        case 'V':
        case 'Z': {
          const bool forward = choice == 'V';
          if (forward ? at + 1 < refs.size() : at > 0) {
            at = forward ? at + 1 : at - 1;
          } else {
            beep(p.host);  // no appointment that day before the first or after the last
            show = false;
          }
          break;
        }
        default: {  // Ä: this appointment changed in its place
          if (!files.read(refs[at], a, &bytes)) break;
          Values values = toValues(a);
          if (!askAppointment(p, values, refs[at].year)) return DormixNext::ToMenu;
          if (readChoice(p, cp437(" ▌ (S)peichern ▌ Esc= nicht ändern ▌"), "S") == 'S') {
            appointmentLayout().encodeOver(bytes, fromValues(values));
            if (storeRecord(p, *files.file, refs[at].number, bytes)) {
              p.appointmentValues = values;
              tell(p, cp437(" Termin Nr.") + numberText(static_cast<double>(refs[at].number)) + cp437(" geändert."));
            }
          }
          break;
        }
      }
    }
  }
}

DormixNext listAppointments(DormixProgram& p) {
  Period period;
  if (!askPeriod(p, cp437("         Termine Auflisten          "), period)) return DormixNext::ToMenu;
  const std::vector<AppointmentRef> refs = appointmentsOf(p, period);
  if (refs.empty()) return DormixNext::ToMenu;
  Host& host = p.host;
  VideoMemory& v = host.video;
  v.clear();
  p.setMessageRow(25);
  p.say(cp437(" Zum Auflisten der Termine bitte eine beliebige Taste drücken."));
  v.writeAt(1, 1, cp437(" Datum     ▐Zeit ▐Dauer▐") + fitted("Mit", 24) + cp437("▐") + fitted("Betreff", 30),
            makeAttr(0, 7));
  v.setColour(15, 0);
  v.setScrollWindow(3, 24);
  std::size_t listed = 0;
  for (const AppointmentRef& ref : refs) {
    v.writeAt(20, 1, ref.listLine(), v.attribute());
    ++listed;
    if (scrollAndWait(host) == ListStep::Aborted) break;
  }
  v.resetScrollWindow();
  p.setMessageRow(25);
  std::string closing = cp437("*") + numberText(static_cast<double>(listed)) + " von" +
                        numberText(static_cast<double>(refs.size())) + cp437(" Terminen gezeigt.▐ Taste drücken▐");
  closing.resize(std::max<std::size_t>(closing.size(), 60), ' ');  // a closing line, no help hint
  p.say(closing);
  readKey(host);
  return DormixNext::ToMenu;
}

DormixNext printAppointments(DormixProgram& p) {
  Period period;
  if (!askPeriod(p, cp437("          Termine Drucken           "), period)) return DormixNext::ToMenu;
  const std::vector<AppointmentRef> refs = appointmentsOf(p, period);
  if (refs.empty()) return DormixNext::ToMenu;
  p.say(cp437(" ") + numberText(static_cast<double>(refs.size())) + cp437(" Termine werden gedruckt ..."));
  PrintJob job(p.host, p.engine, p.eb, PrinterMessages::same(printerFaultMessage()));
  AppointmentFiles files(p);
  bool printed = job.print(appointmentHeading(p.periodFrom, p.periodTo, p.displayDate));
  for (std::size_t i = 0; printed && i < refs.size(); ++i) {
    Appointment a;
    if (!files.read(refs[i], a)) break;
    printed = job.print(appointmentBlock(a));
  }
  const PrintOutcome outcome = job.finish(printcode::EmphasisOff);
  if (outcome.completed() && outcome.formsPrinted == static_cast<int>(refs.size()) + 1)
    tell(p, cp437(" ") + numberText(static_cast<double>(refs.size())) + cp437(" Termine gedruckt."));
  return DormixNext::ToMenu;
}

}  // namespace finovar
