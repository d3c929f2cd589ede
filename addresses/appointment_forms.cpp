#include "addresses/appointment_forms.h"

#include "platform/terminal/cp437.h"
#include "printing/form_writer.h"

namespace finovar {

std::string appointmentHeading(const std::string& from, const std::string& to, const std::string& today) {
  FormWriter w;
  w.code(printcode::TenPitch).code(printcode::EmphasisOn);
  w.line(1).at(5, "T E R M I N E   vom " + from + " bis zum " + to).at(62, "Stand: " + today);
  w.line(2).at(5, std::string(74, '='));
  w.line(3);
  w.pad();
  return w.bytes();
}

namespace {

// A field as printed: without the blanks that pad it in the record.
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

}  // namespace

std::string appointmentBlock(const Appointment& a) {
  FormWriter w;
  w.line(1).at(5, a.date).at(17, a.time).at(24, "Dauer: " + a.duration).at(38, "Mit: " + trimmed(a.with));
  w.line(2).at(17, "Betreff  : " + trimmed(a.subject));
  w.line(3).at(17, "Ort      : " + trimmed(a.place));
  w.line(4).at(17, "Bemerkung: " + trimmed(a.remark));
  w.line(5).at(5, std::string(74, '-'));
  w.pad();
  return w.bytes();
}

}  // namespace finovar
