// druckvorschau: the bytes the suite sent to the printer, shown as a PDF.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/host/error_text.h"
#include "platform/files/output_target.h"
#include "platform/files/regular_file.h"
#include "platform/files/replaced_file.h"
#include "platform/files/write_all.h"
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
               "Steuercodes, die die Programme nicht senden, erscheinen als roter Strich an\n"
               "ihrer Stelle und mit ihrem Namen rot rechts neben der Zeile; ihre Zahl wird\n"
               "auf der Standardfehlerausgabe genannt.\n"
               "\n"
               "DATEI und PDF müssen gewöhnliche Dateien sein (ein Verweis auf eine: dann wird\n"
               "deren Ziel ersetzt); ein Verzeichnis, ein Gerät oder eine Pipe wird\n"
               "abgewiesen, ebenso DATEI selbst und jede Datei der Suite (Satzdateien,\n"
               "Masken, Titelbilder, LPT1.PRN, die Sperrdatei), in welcher Schreibweise\n"
               "auch immer. Das PDF ersetzt die alte Datei ganz oder gar nicht. Gelesen\n"
               "werden höchstens 16 MB, Zeilen bis 1024 Zeichen und 5000 Seiten; was darüber\n"
               "hinausgeht, wird gemeldet und nicht dargestellt.\n"
               "\n"
               "Beendigungsstatus:\n"
               " 0  wenn OK,\n"
               " 1  bei Problemen (Datei nicht lesbar oder zu groß, PDF nicht schreibbar,\n"
               "    falscher Aufruf).\n"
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

// The printer's bytes read at the most: many hundred forms of the suite.
constexpr std::size_t kLargestInput = 16u << 20;
constexpr const char* kLargestInputText = "16 MB";

std::string tooLargeText(const std::string& name) {
  return name + ": mehr als " + kLargestInputText + " Druckdaten; die Vorschau liest höchstens " + kLargestInputText;
}

// Where the bytes come from: a regular file the user names, or standard input.
struct Input {
  std::string name;  // for the messages
  int fd = -1;
  bool own = false;
  ~Input() {
    if (own) ::close(fd);
  }
};

bool openInput(const std::string& name, Input& in, std::string& error) {
  if (name == "-") {
    in.name = "Standardeingabe";
    in.fd = STDIN_FILENO;
    struct stat st {};
    if (::fstat(in.fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      error = in.name + ": " + utf8FromCp437(notAFileText(st.st_mode));
      return false;
    }
    return true;
  }
  in.name = name;
  std::string why;
  in.fd = openRegularFile(name, why);
  if (in.fd < 0) {
    error = name + ": " + utf8FromCp437(why);
    return false;
  }
  in.own = true;
  struct stat st {};
  if (::fstat(in.fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > kLargestInput) {
    error = tooLargeText(name);
    return false;
  }
  return true;
}

std::string boundText(const Input& in, const PageLayout& layout) {
  switch (layout.boundPassed()) {
    case LayoutBound::LongLine:
      return in.name + ": Zeile " + std::to_string(layout.inputLine()) + " ist länger als " +
             std::to_string(kLongestLine) + " Zeichen; so lange Zeilen senden die Programme nicht";
    case LayoutBound::TooManyPages:
      return in.name + ": mehr als " + std::to_string(kMostPages) + " Seiten; die Vorschau zeigt höchstens " +
             std::to_string(kMostPages);
    case LayoutBound::None: break;
  }
  return {};
}

// Where the PDF goes: standard output, or a file replaced whole. A link is
// followed and its target replaced, so that the link stays a link; the
// input and the suite's own files are never written over.
struct Output {
  bool toStandardOutput = false;
  std::string target;  // the file replaced
  ReplacedFile file;
  int error = 0;  // errno of the first write that failed
  bool open(const std::string& name, const std::string& input, std::string& why) {
    std::string reason;
    if (!outputTarget(name, {input == "-" ? std::string("/dev/stdin") : input}, target, reason)) {
      why = name + ": " + utf8FromCp437(reason);
      return false;
    }
    if (file.open(target)) return true;
    why = name + ": " + systemWords(errno, ErrorContext::OpeningFile);
    return false;
  }
  bool write(std::string_view bytes) {
    const bool written = toStandardOutput ? writeAll(STDOUT_FILENO, bytes) : file.write(bytes);
    if (!written && error == 0) error = errno ? errno : EIO;
    return written;
  }
  bool commit(std::string& why) {
    if (file.sync() && file.putInPlace()) return true;
    why = target + ": " + systemWords(errno, ErrorContext::OpeningFile);
    return false;
  }
};

// Reads the input piece by piece into the layout, each page drawn as it is
// complete: only one page and one piece are held at a time. The caller
// releases the fonts afterwards, when no drawing is left.
int preview(const PreviewArguments& args, Input& in, Output& out) {
  std::size_t marks = 0, total = 0;
  PdfDocument pdf([&out](std::string_view bytes) { return out.write(bytes); });
  PageLayout layout({.formLines = args.formLines}, [&](PrintedPage&& page) {
    marks += page.marks.size();
    pdf.addPage(page);
  });
  std::vector<char> piece(64 * 1024);
  for (;;) {
    const long n = readSome(in.fd, piece.data(), piece.size());
    if (n < 0) return fail(in.name + ": " + systemWords(errno, ErrorContext::UsingFile));
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
    if (total > kLargestInput)
      return fail(tooLargeText(in.name));
    if (!layout.feed(std::string_view(piece.data(), static_cast<std::size_t>(n)))) return fail(boundText(in, layout));
    if (out.error != 0) break;
  }
  if (total == 0) return fail(in.name + ": keine Druckdaten");
  if (!layout.finish()) return fail(boundText(in, layout));
  std::string error;
  const bool drawn = pdf.finish(error);
  const std::string where = out.toStandardOutput ? std::string("Standardausgabe") : args.output;
  if (out.error != 0) return fail(where + ": " + systemWords(out.error, ErrorContext::UsingFile));
  if (!drawn) return fail("PDF nicht erzeugt: " + error);
  if (!out.toStandardOutput && !out.commit(error)) return fail(error);
  if (marks > 0)
    std::cerr << kName << ": " << marks << (marks == 1 ? " unbekannter Steuercode" : " unbekannte Steuercodes")
              << " rot markiert\n";
  return 0;
}

}  // namespace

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
  if (args.output == "-" && ::isatty(STDOUT_FILENO))
    return fail("das PDF wird nicht auf ein Terminal geschrieben (-o DATEI angeben)");
  Input in;
  std::string error;
  if (!openInput(args.input, in, error)) return fail(error);
  Output out;
  out.toStandardOutput = args.output == "-";
  if (!out.toStandardOutput && !out.open(args.output, args.input, error)) return fail(error);
  // Also when the document fails midway: what the font library keeps for
  // the run is freed once the document is gone.
  const int status = preview(args, in, out);
  releaseFonts();
  return status;
}
