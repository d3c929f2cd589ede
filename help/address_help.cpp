#include "help/address_help.h"

#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

constexpr int kStatisticsWidth = 43;
constexpr int kAddressLength = 465, kAppointmentLength = 190;

}  // namespace

AddressCounts countAddressFiles(Host& host) {
  AddressCounts c;
  c.addresses = recordCountText(host, "dormix.dat", kAddressLength);
  c.appointments = recordCountText(host, "TERMIN." + helpDataYear(host), kAppointmentLength);
  return c;
}

std::string addressStatisticsText(const AddressCounts& c) {
  // Joined as they are: with one-digit counts the window's wrap takes "Sie"
  // of the second sentence onto the first line.
  return "Sie haben bisher " + c.addresses + " " + " Adressen angelegt. " + "Sie haben bisher " + c.appointments +
         " " + " Termine angelegt. ";
}

std::vector<HelpWindow> addressHelpWindows(const AddressCounts& counts) {
  std::vector<HelpWindow> w;
  auto add = [&](int row, int width, const std::string& utf8) { w.push_back({row, width, cp437(utf8)}); };
  add(13, 45, "Zum weiterblättern irgendeine Taste drücken.");
  add(9, 63,
      paragraphs(63, {"W A S  S I E  A L S  E R S T E S  T U E N  S O L L T E N :",
                      "1.) Geben Sie als erstes alle Adressen ein, mit denen Sie arbeiten wollen: Kunden, "
                      "Lieferanten, Bekannte.",
                      "2.) Danach stehen Ihnen Etiketten, Listen und Termine zu jeder Adresse zur Verfügung."}));
  w.push_back({7, kStatisticsWidth, addressStatisticsText(counts)});
  add(7, 45,
      "Jetzt haben Sie die Möglichkeit alle oder nur ausgewählte Adressen auf Etiketten auszudrucken. "
      "Legen Sie die Etiketten in den Drucker ein und wählen Sie, ab welcher Adresse gedruckt werden soll. "
      "Meldet der Drucker einen Fehler, wird nach dem Beheben das Etikett noch einmal gedruckt.");
  add(3, 45,
      "Falls Sie den Menuepunkt: TEXTDATEIEN EINLESEN gewählt haben, brauchen Sie nur den Namen der "
      "Textdatei anzugeben, in der die Adressen Zeile für Zeile stehen. Jede eingelesene Adresse wird "
      "hinten an die Adreßdatei angehängt; Adressen, die schon gespeichert sind, bleiben unverändert. So "
      "übernehmen Sie Adressen aus anderen Programmen, ohne sie neu eintippen zu müssen.");
  add(5, 65,
      "In dem Programmteil TERMINE ANLEGEN/ANZEIGEN können Sie dementsprechende Termine mit Datum, Uhrzeit "
      "und Text zu einer Adresse festhalten und wieder ansehen. Die Termine stehen in einer Datei je Jahr; "
      "gezeigt werden die Termine des Tages, den Sie angeben.");
  add(5, 32,
      "Wenn Sie sich die Termine ausdrucken lassen wollen, brauchen Sie nur den Zeitraum von - bis "
      "anzugeben. Gedruckt werden alle Termine in diesem Zeitraum, nach dem Datum geordnet.");
  add(4, 52,
      "Das Programm ist im ganzen Ablauf so programmiert, daß sich der eigentliche Bildschirm nicht "
      "verändert: Hinweise, Fragen und Fehlermeldungen erscheinen in den Zeilen 23 bis 25 am unteren Rand. "
      "Wissen Sie in einem Feld nicht weiter, zeigt Ihnen die F3-Taste eine Hilfe zu diesem Feld.");
  add(4, 36, kKeysText);
  add(4, 46, std::string(kNoDeletionText) + " Das gilt für Adressen und Termine gleichermaßen.");
  return w;
}

void runRospel(Host& host, const std::vector<std::string>& args) {
  const AddressCounts counts = countAddressFiles(host);
  const std::vector<HelpWindow> windows = addressHelpWindows(counts);
  runHelpProgram(host, args, windows);
}

}  // namespace finovar
