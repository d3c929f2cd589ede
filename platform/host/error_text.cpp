#include "platform/host/error_text.h"

#include <cerrno>
#include <cstring>

#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

const char* germanWords(int err, ErrorContext context) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "der Datenträger ist voll";
    case EFBIG:
      return "die Datei ist zu groß";
    case EACCES:
    case EPERM:
      return context == ErrorContext::UsingFile ? "die Datei ist schreibgeschützt" : "keine Zugriffsberechtigung";
    case EROFS:
      return "Datenträger schreibgeschützt";
    case ENOENT:
    case ESTALE:
      return context == ErrorContext::OpeningFile ? "das Verzeichnis fehlt" : "nicht mehr vorhanden";
    case ENOTDIR:
      return "der Pfad ist kein Verzeichnis";
    case EISDIR:
      return "ein Verzeichnis statt Datei";
    case EIO:
      return "Ein-/Ausgabefehler des Geräts";
    case EBUSY:
    case ETXTBSY:
      return "das Gerät ist belegt";
    case ENODEV:
    case ENXIO:
      return "das Gerät ist nicht da";
    case ENOTTY:
      return "das ist kein Druckergerät";
    case EPIPE:
      return "Druckbefehl endete vorzeitig";
    case ETIMEDOUT:
      return "Zeitüberschreitung";
    case EAGAIN:
      return "das Gerät nimmt nichts an";
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien";
    case ENOMEM:
      return "zu wenig Arbeitsspeicher";
    case EINVAL:
      return "ungültiger Zugriff";
    case EBADF:
      return "die Datei ist nicht offen";
    case ELOOP:
      return "zu viele Verweise im Pfad";
    default:
      return nullptr;
  }
}

}  // namespace

std::string errorText(int err, ErrorContext context) {
  if (const char* words = germanWords(err, context)) return cp437(words);
  std::string system = cp437(std::strerror(err));
  if (system.size() <= kLongestErrorText) return system;
  return cp437("Systemfehler Nr. ") + std::to_string(err);
}

}  // namespace finovar
