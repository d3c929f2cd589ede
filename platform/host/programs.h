#pragma once
// Program control: start a program of the suite in place of the running one
// (exec), run one as a child and wait for it, check that a program file is
// there. Programs are found in the directory of the running program under
// their lower-case names; "DORMIX", "Garvel", "Quimbel.exe" and the like map
// to them without regard to case and extension.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace finovar {

// "Quimbel.exe" -> "quimbel".
std::string programFileName(std::string_view suiteName);

class Programs {
 public:
  virtual ~Programs() = default;
  virtual bool exists(std::string_view name) const = 0;
  // Replaces the running program. The real one returns only when that failed
  // (an errno value); a test double returns 0 and the caller ends as if the
  // other program had taken over.
  virtual int startInPlace(std::string_view name, const std::vector<std::string>& args) = 0;
  // Runs a child and waits; its exit status, or nullopt when it could not start.
  virtual std::optional<int> runChild(std::string_view name, const std::vector<std::string>& args) = 0;
};

class SystemPrograms : public Programs {
 public:
  explicit SystemPrograms(std::filesystem::path programDir);
  bool exists(std::string_view name) const override;
  int startInPlace(std::string_view name, const std::vector<std::string>& args) override;
  std::optional<int> runChild(std::string_view name, const std::vector<std::string>& args) override;
  const std::filesystem::path& programDir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

// The directory of the running executable.
std::filesystem::path runningProgramDir();

// For tests: records what was started; `present` names the programs that exist.
class RecordingPrograms : public Programs {
 public:
  bool exists(std::string_view name) const override;
  int startInPlace(std::string_view name, const std::vector<std::string>& args) override;
  std::optional<int> runChild(std::string_view name, const std::vector<std::string>& args) override;
  std::vector<std::string> present;   // program file names (lower case, no extension)
  std::vector<std::string> started;   // in place
  std::vector<std::string> children;  // run as children
};

}  // namespace finovar
