#include "launcher/launcher.h"

#include <cmath>

#include "launcher/screen_picture.h"
#include "launcher/transitions.h"
#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

constexpr std::chrono::milliseconds kStandingTime{1000};

// Waits one second (scaled like every pause) for a key; true when one came.
bool keyWithinASecond(Host& host) {
  const double ms = std::round(static_cast<double>(kStandingTime.count()) * host.pacer.scale());
  return host.keyboard.poll(std::chrono::milliseconds(static_cast<long long>(ms))).has_value();
}

// At most the rows 3 and 4 for the file's name: a long path is cut.
constexpr std::size_t kLongestFileLine = 2 * static_cast<std::size_t>(VideoMemory::kCols);

// The message on rows 1 and 2, and on row 3 which file it is, with the
// path where it was looked for, so that the user knows what to put back.
void showMissingFiles(Host& host, const char* name, const char* why) {
  VideoMemory& video = host.video;
  video.resetScrollWindow();
  video.setColour(7, 0);
  video.clear();
  video.setColour(0, 7);
  video.print(missingFilesText());
  video.setColour(7, 0);
  std::string line = cp437(why) + cp437((host.programDir / programFileName(name)).string());
  if (line.size() > kLongestFileLine) line.resize(kLongestFileLine);
  video.locate(3, 1);
  video.print(line);
  host.present();
}

}  // namespace

std::string missingFilesText() {
  return cp437(
      "Es fehlen Programmdateien um das Programm zu starten. Bitte überprüfen !  "
      "Falls Sie das Problem nicht lösen können, wenden Sie sich bitte an Ihren Lieferanten. ");
}

bool ProgramFileCheck(Host& host, const char* name) { return host.programs.exists(name); }

LauncherEnd StartSuite(Host& host) {
  for (const char* name : kProgramFiles) {
    if (!ProgramFileCheck(host, name)) {
      showMissingFiles(host, name, "Programmdatei fehlt: ");
      return LauncherEnd::MissingFile;
    }
  }
  VideoMemory& video = host.video;
  video.resetScrollWindow();
  video.setColour(7, 0);
  video.clear();
  video.showCursor(false);
  const ScreenPicture bank = loadPicture(host, "BANKBild.");
  const ScreenPicture addresses = loadPicture(host, "Adrbild.");

  slideIn(host, bank);
  bool cancelled = keyWithinASecond(host);
  if (!cancelled) {
    sweep(host, addresses);
    cancelled = keyWithinASecond(host);
  }
  if (cancelled) {
    curtain(host, bank);
    return LauncherEnd::Cancelled;
  }
  host.files.closeAll();
  if (host.startInPlace("tambro1") == 0) return LauncherEnd::Started;
  // The file is there but would not run: told like a missing one.
  showMissingFiles(host, "tambro1", "Programmdatei startet nicht: ");
  return LauncherEnd::StartFailed;
}

}  // namespace finovar
