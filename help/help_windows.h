#pragma once
// What the two help programs share: the colour or monochrome set of their
// windows, the record counts of the data files, and the cycle that shows a
// series of message windows, each until a key is pressed.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"
#include "screen/msgbox.h"

namespace finovar {

// The texts both help programs show (UTF-8): the keys, and why nothing is deleted.
inline constexpr const char* kKeysText =
    "Die Tastenfunktionen sind einfach erklärt. F1 oder Pfeil ab übernimmt den alten Inhalt eines Feldes "
    "und geht weiter, F2 oder Pfeil auf geht ein Feld zurück, F3 zeigt die Hilfe zum Feld, F10 den "
    "Kalender in Datumsfeldern, und ESC verläßt die Maske. Die Rücktaste in einem leeren Feld schaltet den "
    "Lautsprecher aus und wieder ein.";
inline constexpr const char* kNoDeletionText =
    "Sie haben bestimmt schon bemerkt, daß es keine Routine in diesem Programm gibt, mit der man einen "
    "Satz löschen kann. Das ist Absicht: Nichts geht versehentlich verloren. Einen Satz, den Sie nicht "
    "mehr brauchen, überschreiben Sie einfach mit (Ä)ndern mit den Angaben eines neuen.";

// One window: its top row, its line width and its text (CP437).
struct HelpWindow {
  int row = 1;
  int width = 40;
  std::string text;
};

// "/B" anywhere on the command line (in either case, as DOS hands it over).
bool monochromeAsked(const std::vector<std::string>& args);

// The colour set on a colour adapter unless "/B" asks for monochrome.
WindowColours helpColours(int adapter, bool monochrome);

// The two-digit year of the system date, the suffix of the yearly files.
std::string helpDataYear(const Host& host);

// The number of records of a data file (created empty when missing), its
// length / the record length rounded to the nearest whole number, as the
// number-to-text conversion writes it: " 0", " 12". The files are closed.
std::string recordCountText(Host& host, std::string_view file, int recordLength);

// Paragraphs that each begin on a line of their own in a window of `width`:
// every line but those of the last paragraph is filled with blanks to the
// width and one blank more, so the window's word wrap breaks there.
std::string paragraphs(int width, std::initializer_list<std::string_view> parts);

// For each window: cursor to its row, column 1 (shown), open, one key (keys
// typed while it was drawn are dropped), close.
void showHelpWindows(Host& host, const WindowColours& colours, std::span<const HelpWindow> windows);

// The whole run of a help program: mouse, colours, windows.
void runHelpProgram(Host& host, const std::vector<std::string>& args, std::span<const HelpWindow> windows);

}  // namespace finovar
