#include <system_error>

#include "platform/terminal/cp437.h"
#include "platform/printer/printer_targets.h"

namespace finovar {

namespace {

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  for (char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

// Collects the bytes of a print job and, at its end, has the preview
// program draw them into the PDF file, which each job replaces. The
// drawing lives in that program, so the platform needs no graphics library.
class PreviewPrinter : public PrinterPort {
 public:
  PreviewPrinter(std::filesystem::path pdf, std::filesystem::path program)
      : pdf_(std::move(pdf)), program_(std::move(program)) {}
  // A job left unfinished is still drawn: nothing printed is lost unseen.
  ~PreviewPrinter() override { finish(); }

  PrinterStatus write(std::string_view bytes) override {
    job_.append(bytes);
    return {};
  }

  PrinterStatus finish() override {
    if (job_.empty()) return {};
    std::string bytes;
    bytes.swap(job_);
    std::error_code ec;
    if (!std::filesystem::exists(program_, ec))
      return {PrinterFault::Other, cp437("Druckvorschau-Programm nicht gefunden")};
    // The preview's own words say what went wrong, under its own name and
    // without the path the user gave in the setting ("Vorschau: ist ein
    // Verzeichnis, keine Datei"), so that they fit the message line.
    auto command = makeCommandPrinter(shellQuoted(program_.string()) + " -o " + shellQuoted(pdf_.string()) + " -",
                                      kPrinterPatience,
                                      {"Vorschau", {program_.filename().string() + ": ", pdf_.string() + ": "}});
    command->setWaitObserver(waitObserver());
    PrinterStatus sent = command->write(bytes);
    PrinterStatus ended = command->finish();
    return sent.ok() ? ended : sent;
  }

 private:
  std::filesystem::path pdf_;
  std::filesystem::path program_;
  std::string job_;
};

}  // namespace

std::unique_ptr<PrinterPort> makePreviewPrinter(std::filesystem::path pdf, std::filesystem::path program) {
  return std::make_unique<PreviewPrinter>(std::move(pdf), std::move(program));
}

}  // namespace finovar
