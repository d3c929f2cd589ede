#include "platform/files/output_target.h"

#include <sys/stat.h>

#include <array>
#include <cctype>

#include "platform/files/regular_file.h"
#include "platform/terminal/cp437.h"

namespace finovar {

namespace {

// The suite's own files; '#' stands for a digit (the two-digit year).
constexpr std::array kSuiteFiles = {
    // record files
    "benutzer.dat", "Konto.dat", "NUEBER.##", "UEBER.##", "NLAST.##", "LAST.##", "KUERZ.##", "SCHECK.##",
    "GARVEL.DAT", "dormix.dat", "TERMIN.##",
    // masks
    "Bankmenu.msk", "Benutzer.msk", "konto.msk", "EINGABE.msk", "neingabe.msk", "lastkto.cp2", "kuerz.msk",
    "scheck.msk", "bgmaske.CP2", "burgsch.CP2", "dormix.msk", "adresse.msk", "termin.msk", "zeitraum.msk",
    "etikett.msk", "einlesen.msk",
    // title pictures
    "BANKBild.", "Adrbild.",
    // the printer file, the lock and the year shift of the data directory
    "LPT1.PRN", ".finovar-sperre", ".finovar-jahr"};

// A name without the dot that ends a DOS name without extension ("BANKBild.").
std::string_view withoutFinalDot(std::string_view name) {
  return name.size() > 1 && name.back() == '.' ? name.substr(0, name.size() - 1) : name;
}

bool matches(std::string_view pattern, std::string_view name) {
  pattern = withoutFinalDot(pattern);
  name = withoutFinalDot(name);
  if (pattern.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto n = static_cast<unsigned char>(name[i]);
    if (pattern[i] == '#' ? !std::isdigit(n) : std::tolower(n) != std::tolower(static_cast<unsigned char>(pattern[i])))
      return false;
  }
  return true;
}

std::string_view lastPart(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool isSuiteFileName(std::string_view fileName) {
  for (const char* pattern : kSuiteFiles)
    if (matches(pattern, fileName)) return true;
  return false;
}

bool outputTarget(const std::string& name, const std::vector<std::string>& inputs, std::string& target,
                  std::string& why) {
  if (!fileToReplace(name, target, why)) return false;
  if (isSuiteFileName(lastPart(name)) || isSuiteFileName(lastPart(target))) {
    why = cp437("ist eine Datei der Suite und wird nie überschrieben");
    return false;
  }
  struct stat out {};
  if (::stat(target.c_str(), &out) != 0) return true;  // made new: no input can be it
  for (const std::string& input : inputs) {
    struct stat in {};
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
      why = cp437("ist die Datei, die gelesen wird, und wird nie überschrieben");
      return false;
    }
  }
  return true;
}

}  // namespace finovar
