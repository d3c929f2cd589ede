#include "tools/sepa/output_file.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/files/output_target.h"
#include "platform/terminal/cp437.h"
#include "platform/host/error_text.h"

namespace finovar {

namespace {

std::string reasonOf(int err) { return utf8FromCp437(errorText(err, ErrorContext::OpeningFile)); }

}  // namespace

std::unique_ptr<OutputFile> OutputFile::create(const std::filesystem::path& target, const std::filesystem::path& input,
                                               std::string& problem, std::string_view what,
                                               std::string_view example) {
  struct stat t {};
  if (::lstat(target.c_str(), &t) == 0) {
    if (!S_ISREG(t.st_mode)) {
      problem = target.string() +
                " ist keine gewöhnliche Datei; geschrieben wird nur in eine neue oder eine "
                "gewöhnliche Datei.";
      return nullptr;
    }
  } else if (errno != ENOENT) {
    problem = target.string() + ": " + reasonOf(errno) + ".";
    return nullptr;
  }
  std::string resolved, why;
  if (!outputTarget(target.string(), {input.string()}, resolved, why)) {
    problem = target.string() + " " + utf8FromCp437(why) + "; " + std::string(what) +
              " braucht einen anderen Namen, zum Beispiel " + std::string(example) + ".";
    return nullptr;
  }
  std::unique_ptr<OutputFile> f(new OutputFile(target));
  if (!f->file_.open(target.string())) {
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    problem = "In " + dir.string() + " kann nicht geschrieben werden: " + reasonOf(errno) + ".";
    return nullptr;
  }
  return f;
}

bool OutputFile::commit(std::string& problem) {
  if (!out_.flush()) {
    problem = target_.string() + " konnte nicht ganz geschrieben werden (ist die Platte voll?); nichts geschrieben.";
    return false;
  }
  if (!file_.sync()) {
    problem = target_.string() + " konnte nicht gesichert werden: " + reasonOf(errno) + "; nichts geschrieben.";
    return false;
  }
  if (!file_.putInPlace()) {
    problem = target_.string() + " konnte nicht an seinen Platz: " + reasonOf(errno) + "; nichts geschrieben.";
    return false;
  }
  return true;
}

OutputFile::Blocks::int_type OutputFile::Blocks::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

int OutputFile::Blocks::sync() {
  const bool written = file_.write({pbase(), static_cast<std::size_t>(pptr() - pbase())});
  setp(block_.data(), block_.data() + block_.size());
  return written ? 0 : -1;
}

}  // namespace finovar
