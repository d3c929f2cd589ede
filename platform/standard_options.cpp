#include "platform/standard_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace finovar {

void answerStandardOptions(int argc, char** argv, const ProgramInfo& info) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("Aufruf: %s [OPTION]%s%s\n%s\n", info.name, *info.usage ? " " : "", info.usage, info.description);
      std::printf(
          "Das Datenverzeichnis ist das aktuelle Verzeichnis. Einstellungen: FINOVAR_DATE,\n"
          "FINOVAR_PAUSE_SCALE, FINOVAR_PRINTER, FINOVAR_TONE_LOG (siehe man finovar).\n\n"
          "  --help     diese Hilfe anzeigen und beenden\n"
          "  --version  die Versionsangabe anzeigen und beenden\n\n"
          "Mehr dazu: man finovar\n");
      std::exit(0);
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s (FINOVAR) %s\n", info.name, FINOVAR_VERSION);
      std::exit(0);
    }
  }
}

}  // namespace finovar
