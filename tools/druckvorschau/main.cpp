// druckvorschau: the bytes the suite sent to the printer, shown as a PDF.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/error_text.h"
#include "tools/druckvorschau/arguments.h"
#include "tools/druckvorschau/pdf_pages.h"
#include "tools/druckvorschau/print_layout.h"

#ifndef FINOVAR_VERSION
// Used only if the build does not define a version. It must stay a string literal, because
// version() joins it to its neighbours at compile time.
#define FINOVAR_VERSION "1.0"
#endif

namespace {

using namespace finovar;

constexpr const char* kName = "druckvorschau";

void help() {
  std::cout << "Aufruf: druckvorschau [OPTION]... [DATEI]\n"
               "Stellt die Druckdaten der FINOVAR-Programme als PDF dar: eine Seite je\n"
               "Formular, so wie ein Nadeldrucker sie druckt (6 Zeilen je Zoll, 10 oder 12\n"
               "Zeichen je Zoll, Schmal- und Fettdruck, der Zeichensatz des PCs).\n"
               "\n"
               "Ohne DATEI wird LPT1.PRN im aktuellen Verzeichnis gelesen; ist DATEI -,\n"
               "wird die Standardeingabe gelesen.\n"
               "\n"
               "  -o, --ausgabe=PDF\n"
               "             das PDF in die Datei PDF schreiben (- für die Standardausgabe);\n"
               "             ohne diese Option DATEI mit der Endung .pdf, bei der\n"
               "             Standardeingabe die Standardausgabe\n"
               "  -z, --zeilen=N\n"
               "             jedes Formular ist N Zeilen lang (z. B. 9 für Etiketten); ohne\n"
               "             diese Option werden die Formulare an ihren Steuercodes erkannt,\n"
               "             Listen kommen auf Seiten von 72 Zeilen\n"
               "  --help     diese Hilfe anzeigen und beenden\n"
               "  --version  die Versionsangabe anzeigen und beenden\n"
               "\n"
               "Steuercodes, die die Programme nicht senden, erscheinen als rote Marke an\n"
               "ihrer Stelle; ihre Zahl wird auf der Standardfehlerausgabe genannt.\n"
               "\n"
               "Beendigungsstatus:\n"
               " 0  wenn OK,\n"
               " 1  bei Problemen (Datei nicht lesbar, PDF nicht schreibbar, falscher Aufruf).\n"
               "\n"
               "Mehr dazu: man finovar\n";
}

void version() { std::cout << "druckvorschau (FINOVAR) " FINOVAR_VERSION "\n"; }

int fail(const std::string& text) {
  std::cerr << kName << ": " << text << "\n";
  return 1;
}

// errorText() gives its words in code page 437, while this tool writes UTF-8 to the terminal.
std::string systemWords(int err, ErrorContext context) { return utf8FromCp437(errorText(err, context)); }

// Fills `bytes` from the named file or, for "-", from standard input. On false, `error` is a
// finished message that already names the source.
bool readAll(const std::string& name, std::string& bytes, std::string& error) {
  if (name == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    if (std::cin.bad()) {
      error = "Standardeingabe: nicht lesbar";
      return false;
    }
    bytes = all.str();
    return true;
  }
  // Cleared so that an old error number from an earlier call is not reported as the reason for
  // this one. If opening fails without setting it, the file counts as not found.
  errno = 0;
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    const int err = errno ? errno : ENOENT;
    error = name + ": " + (err == ENOENT ? "Datei nicht gefunden" : systemWords(err, ErrorContext::OpeningFile));
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error = name + ": " + systemWords(errno ? errno : EIO, ErrorContext::UsingFile);
    return false;
  }
  return true;
}

// The PDF replaces the file whole, or not at all: written beside it first.
bool writeAll(const std::string& name, const std::string& pdf, std::string& error) {
  if (name == "-") {
    std::cout.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    std::cout.flush();
    if (!std::cout) error = "Standardausgabe: nicht schreibbar";
    return static_cast<bool>(std::cout);
  }
  // The name is built from the target's, for example LPT1.pdf.tmp812 for process 812. It therefore
  // lies in the same directory, where rename() can swap it in as one step, and two runs at once do
  // not share a file.
  const std::string temporary = name + ".tmp" + std::to_string(::getpid());
  errno = 0;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    // Closed before the test below, since close() writes out the rest of the buffer and a full
    // disk may show only then.
    if (out) out.close();
    if (!out) {
      // Saved before std::remove(), which may set errno itself.
      const int err = errno ? errno : EIO;
      std::remove(temporary.c_str());
      error = name + ": " + systemWords(err, ErrorContext::OpeningFile);
      return false;
    }
  }
  // Until this succeeds an older PDF under `name` is untouched; if it fails, only the temporary
  // file is taken away.
  if (std::rename(temporary.c_str(), name.c_str()) != 0) {
    const int err = errno;
    std::remove(temporary.c_str());
    error = name + ": " + systemWords(err, ErrorContext::OpeningFile);
    return false;
  }
  return true;
}

}  // namespace

// Runs the steps in order: arguments, reading, page layout, PDF, writing. Each failure ends with
// status 1 and one message on standard error, and since the PDF is complete in memory before
// writeAll(), a failed layout or rendering never touches the output file.
int main(int argc, char** argv) {
  const PreviewArguments args = parsePreviewArguments(std::vector<std::string>(argv + 1, argv + argc));
  switch (args.action) {
    case PreviewArguments::Action::Help: help(); return 0;
    case PreviewArguments::Action::Version: version(); return 0;
    case PreviewArguments::Action::Wrong:
      std::cerr << kName << ": " << args.wrong << "\n"
                << "„druckvorschau --help“ liefert weitere Informationen.\n";
      return 1;
    case PreviewArguments::Action::Render: break;
  }
  // Asked before any input is read, so that a call that cannot succeed does not first wait for
  // standard input. It applies also when "-" was only the default that follows from reading
  // standard input.
  if (args.output == "-" && ::isatty(STDOUT_FILENO))
    return fail("das PDF wird nicht auf ein Terminal geschrieben (-o DATEI angeben)");
  std::string bytes, error;
  if (!readAll(args.input, bytes, error)) return fail(error);
  // Empty input is an error here rather than a PDF without pages.
  if (bytes.empty())
    return fail((args.input == "-" ? std::string("Standardeingabe") : args.input) + ": keine Druckdaten");
  const std::vector<PrintedPage> pages = layOutPages(bytes, {.formLines = args.formLines});
  // An empty string is the sign of failure, with the reason in `error`. The fonts are released
  // before that is tested, so both outcomes pass through releaseFonts().
  const std::string pdf = renderPdf(pages, error);
  releaseFonts();
  if (pdf.empty()) return fail("PDF nicht erzeugt: " + error);
  if (!writeAll(args.output, pdf, error)) return fail(error);
  // Marks are added up over all pages and reported only once the PDF is written. They are a
  // notice, not a failure: the status stays 0. The message goes to standard error, so it cannot
  // mix with a PDF on standard output.
  std::size_t marks = 0;
  for (const PrintedPage& page : pages) marks += page.marks.size();
  if (marks > 0)
    std::cerr << kName << ": " << marks << (marks == 1 ? " unbekannter Steuercode" : " unbekannte Steuercodes")
              << " rot markiert\n";
  return 0;
}
