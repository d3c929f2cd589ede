// The addresses: create one, look one up by the beginning of its name (or
// its search key) and browse, change it in place, list them all.
#include <array>
#include <string>

#include "addresses/address_records.h"
#include "addresses/dormix_functions.h"
#include "program/date_fields.h"
#include "program/entry_sequence.h"
#include "program/record_io.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"
#include "printing/form_writer.h"
#include "screen/beep.h"
#include "screen/direct_video.h"
#include "screen/list_loop.h"

namespace finovar {
namespace {

constexpr std::uint8_t kValue = makeAttr(15, 0);
constexpr std::size_t kBirthday = 8;

// The fields in the order they are asked, with the help text (F3) of each.
const std::array<EntryStep, kAddressFields> kSteps = {{
    {"212607150007", 0, 0, "Anrede, z.B. Herrn, Frau, Familie, Firma"},
    {"212608300107", 0, 0, "Name (danach wird gesucht) - mindestens ein Zeichen"},
    {"212609250007", 0, 0, "Vorname"},
    {"212610400007", 0, 0, "Firma oder Zusatz zum Namen"},
    {"212611300007", 0, 0, "Straße und Hausnummer"},
    {"212612050007", 0, 0, "Postleitzahl"},
    {"213212300007", 0, 0, "Wohnort"},
    {"212614200007", 0, 0, "Telefonnummer mit Vorwahl"},
    {"31641410000709", 0, 0, "Geburtstag TT.MM.JJJJ oder leer ▐ F10 = Kalender"},
    {"212615200007", 0, 0, "Telefaxnummer mit Vorwahl"},
    {"212616150007", 0, 0, "Suchbegriff: ein zweiter Name, unter dem die Adresse gefunden wird"},
    {"212618500007", 0, 0, "Bemerkung, 1. Zeile"},
    {"212619500007", 0, 0, "Bemerkung, 2. Zeile"},
    {"212620500007", 0, 0, "Bemerkung, 3. Zeile"},
}};

struct Position {
  int row, col;
};
constexpr std::array<Position, kAddressFields> kPositions = {{{7, 26},
                                                              {8, 26},
                                                              {9, 26},
                                                              {10, 26},
                                                              {11, 26},
                                                              {12, 26},
                                                              {12, 32},
                                                              {14, 26},
                                                              {14, 64},
                                                              {15, 26},
                                                              {16, 26},
                                                              {18, 26},
                                                              {19, 26},
                                                              {20, 26}}};

using Values = std::array<std::string, kAddressFields>;

Address fromValues(const Values& v) {
  return Address{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13]};
}

Values toValues(const Address& a) {
  return {a.salutation, a.name,     a.firstName, a.company,   a.street,  a.postCode, a.city,
          a.phone,      a.birthday, a.fax,       a.searchKey, a.remark1, a.remark2,  a.remark3};
}

void showRecordNumber(DormixProgram& p, long long n) {
  p.host.video.writeAt(7, 66, fitted(numberText(static_cast<double>(n)), 12), kValue);
}

void showAddress(DormixProgram& p, long long n, const Address& a) {
  const Values values = toValues(a);
  showRecordNumber(p, n);
  for (std::size_t i = 0; i < values.size(); ++i)
    p.host.video.writeAt(kPositions[i].row, kPositions[i].col, values[i], kValue);
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Asks the fields into `values`. A birthday must be a real day (or empty);
// F10 there shows the calendar. With `previous` (a new address), F1/Down in
// an empty field takes over that address's value. False when ESC abandoned.
bool askAddress(DormixProgram& p, Values& values, const Values* previous = nullptr) {
  SequenceHooks hooks;
  if (previous)
    hooks.duplicate = [previous](std::size_t i, const std::string& content) {
      return blank(content) ? (*previous)[i] : content;
    };
  hooks.askAgain = [&](std::size_t i, ExitCode code) {
    return i == kBirthday && askDateAgain(p, DateField{.checkDay = true, .mayStayEmpty = true}, code);
  };
  p.setMessageRow(kDormixMessageRow);
  return askSequence(p, kSteps, values, hooks) != SequenceEnd::Abandoned;
}

// Stores a new address: its number is taken at the moment of storing, at
// the end of the file as it is then (another program may have stored since
// the screen opened). 0 when it could not be stored (told).
long long storeNewAddress(DormixProgram& p, RecordFile& file, const Values& values) {
  const long long n = appendRecord(p, file, addressLayout().encode(fromValues(values)));
  if (n != 0) showRecordNumber(p, n);
  return n;
}

// Rewrites address n with the values; the record's own bytes beyond the
// fields (kept blank for fields to come) stay as they were.
bool storeChangedAddress(DormixProgram& p, RecordFile& file, long long n, std::string bytes, const Values& values) {
  addressLayout().encodeOver(bytes, fromValues(values));
  return storeRecord(p, file, n, bytes);
}

std::string listLine(long long n, const Address& a) {
  std::string name = a.name.substr(0, a.name.find_last_not_of(' ') + 1);
  if (a.firstName.find_first_not_of(' ') != std::string::npos) name += ", " + a.firstName;
  return fitted(numberText(static_cast<double>(n)), 10) + " " + fitted(name, 30) + " " + fitted(a.city, 20) + " " +
         fitted(a.phone, 16);
}

// The list of every address, one line a key; ESC ends it early.
void listAll(DormixProgram& p, RecordFile& file) {
  VideoMemory& v = p.host.video;
  listAllRecords(p, file, cp437(" Satznummer▐ Name, Vorname                  ▐ Wohnort             ▐ Telefon     "),
                 cp437("*Sie haben keine weiteren Adressen abgespeichert.▐ Taste drücken▐  "),
                 [&v](long long n, std::string_view bytes) {
                   v.writeAt(kListLineRow, 1, listLine(n, addressLayout().decode(bytes)), v.attribute());
                 });
}

std::shared_ptr<RecordFile> openAddresses(DormixProgram& p) {
  return openDataFile(p, kAddressFile, kAddressRecordLength);
}

}  // namespace

DormixNext createAddress(DormixProgram& p) {
  const std::string heading = cp437("          Adressen Anlegen          ");
  showDormixScreen(p, "adresse.msk", heading);
  auto file = openAddresses(p);
  if (!file) return DormixNext::ToMenu;
  // A new address starts empty; the one stored last (p.addressValues) is
  // there for F1/Down. "(N)eu" before storing offers what was typed.
  Values values{};
  for (;;) {
    const long long next = newRecordNumber(p, *file);
    if (next == 0) return DormixNext::ToMenu;
    showRecordNumber(p, next);
    if (!askAddress(p, values, &p.addressValues)) return DormixNext::ToMenu;
    int choice = readChoice(p, cp437(" ▌ (S)peichern ▌ (N)eu  ▌ Esc= Ende  ▌"), "SN");
    if (choice == kChoiceEscape) return DormixNext::ToMenu;
    if (choice == 'N') continue;
    const long long n = storeNewAddress(p, *file, values);
    if (n == 0) continue;  // told; the fields are offered again
    p.addressValues = values;
    p.say(cp437(" Adresse Nr.") + numberText(static_cast<double>(n)) + cp437(" gespeichert."));
    p.host.pause(3000);
    choice = readChoice(p, cp437(" ▌ (N)eue Adresse ▌ Esc= Ende  ▌"), "N");
    if (choice == kChoiceEscape) return DormixNext::ToMenu;
    values = Values{};
    showDormixScreen(p, "adresse.msk", heading);
  }
}

DormixNext showAddresses(DormixProgram& p) {
  const std::string heading = cp437("     Adressen Anzeigen / Ändern     ");
  for (;;) {  // the screen anew after a listing or a change
    showDormixScreen(p, "adresse.msk", heading);
    auto file = openAddresses(p);
    if (!file) return DormixNext::ToMenu;
    if (file->count() == 0) {
      tellReadError(p, file->lastStatus());
      tell(p, cp437("*Es sind noch keine Adressen angelegt worden. Erst anlegen."));
      return DormixNext::ToMenu;
    }
    long long shown = 0;
    bool again = false;
    bool lookup = true;
    while (!again) {
      if (lookup) {
        p.eb.message = cp437(" Welche Adresse? Anfang des Namens oder Suchbegriff ▌ Esc = Ende ▌");
        const ExitCode code = p.field("112608300006", "");
        if (code == ExitCode::Escape) return DormixNext::ToMenu;
        if (code == ExitCode::Back) continue;
        const long long found = findAddress(*file, p.eb.content);
        if (tellReadError(p, file->lastStatus())) continue;
        if (!found) {
          tell(p, cp437("* Tut mir Leid, diese Adresse kenne ich leider nicht."));
          continue;
        }
        shown = found;
        showAddress(p, shown, readAddress(*file, shown));
        lookup = false;
      }
      const int choice =
          readChoice(p, cp437(" ▌ (V)or ▌ (Z)urück ▌ (Ä)ndern ▌ (E)inzeln ▌ (L)isten ▌ Esc= Ende ▌"), cp437("VZÄEL"));
      switch (choice) {
        case kChoiceEscape:
          return DormixNext::ToMenu;
        case 'E':
          lookup = true;
          break;
        case 'L':
          listAll(p, *file);
          again = true;
          break;
        case 'V':
        case 'Z': {
          const long long to = shown + (choice == 'V' ? 1 : -1);
          if (to < 1 || to > file->count()) {
            beep(p.host);
            break;
          }
          std::string bytes;
          if (!file->read(to, bytes)) {
            tellReadError(p, file->lastStatus());
            break;
          }
          shown = to;
          showAddress(p, shown, addressLayout().decode(bytes));
          break;
        }
        default: {  // Ä: the shown address changed in place
          std::string bytes;
          if (!file->read(shown, bytes)) {
            tellReadError(p, file->lastStatus());
            break;
          }
          Values values = toValues(addressLayout().decode(bytes));
          if (!askAddress(p, values)) return DormixNext::ToMenu;
          const int store = readChoice(p, cp437(" ▌ (S)peichern ▌ Esc= nicht ändern ▌"), "S");
          if (store == 'S' && storeChangedAddress(p, *file, shown, bytes, values)) {
            p.addressValues = values;
            tell(p, cp437(" Adresse Nr.") + numberText(static_cast<double>(shown)) + cp437(" geändert."));
          }
          showAddress(p, shown, readAddress(*file, shown));
          break;
        }
      }
    }
  }
}

DormixNext listAddresses(DormixProgram& p) {
  auto file = openAddresses(p);
  if (!file) return DormixNext::ToMenu;
  listAll(p, *file);
  return DormixNext::ToMenu;
}

}  // namespace finovar
