#pragma once
// Known forms of the suite, made by the suite's own form code, and the
// preview read back: the pages the layout finds, and the words pdftotext
// finds in the PDF with their places.
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "bank/transfer_forms.h"
#include "guarantee/guarantee_printout.h"
#include "guarantee/guarantee_record.h"
#include "platform/terminal/cp437.h"

namespace finovar::testing {

inline TransferRecord transfer(int n) {
  TransferRecord r;
  r.ownName = "Meyer, Hans";
  r.ownStreet = "Lindenstr. 12";
  r.ownPostCode = "8000";
  r.ownCity = cp437("München");
  r.ownAccountNo = "1234567890";
  r.partyName = "Gartenbau Huber " + std::to_string(n);
  r.partyCity = "Rosenheim";
  r.partyBankCode = "71150000";
  r.partyAccountNo = "9876543210";
  r.partyBankName = "Sparkasse";
  r.partyBankPlace = "Rosenheim";
  r.documentNo1 = "RE-" + std::to_string(4710 + n);
  r.documentExtra1 = "120";
  r.textLine1 = "Rechnung " + std::to_string(4710 + n);
  r.textLine2 = "Kunden-Nr. 815";
  r.amount = 1234.5f;
  r.remark = "Anzahlung";
  r.payeeAgreement = "Skonto 3%";
  r.printOwnAccount = "J";
  return r;
}

inline GuaranteeRecord guarantee(int n) {
  GuaranteeRecord r;
  r.issueDate = "01.02.1990";
  r.returnDate = "01.02.1992";
  r.securityAmount = 25000;
  r.certificateNo = "U-" + std::to_string(100 + n);
  r.accountNumber = "4711";
  r.principal = "Bauherr Schulze";
  r.buildingProject = "Rathaus";
  r.workDone = cp437("Dachdeckerarbeiten Süd");
  r.guaranteeKind = cp437("Gewährleistung");
  return r;
}

// What a range printing sends: the forms, then ESC "F" at the job's end.
inline std::string transferRange(Edition edition, int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) bytes += storedTransferForm(edition, transfer(n), TransferPrint::Range);
  return bytes + "\033F";
}

inline std::string readWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeWhole(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "druckvorschau-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Ran {
  int status = -1;
  std::string out;  // standard output and error together
};

// A shell command, in the scratch directory when one is given.
inline Ran run(const std::string& command) {
  Ran r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline const std::string kPreview = std::string(FINOVAR_BIN_DIR) + "/druckvorschau";

// A word pdftotext found: its page (from 0), line and column, counted from
// 1 on a form, when it stands on the grid of the given pitch (units of
// 1/720 inch), and its text.
struct PdfWord {
  int page;
  double x, y;  // left edge and middle, in points
  std::string text;
  double right = 0;  // right edge, in points
  int line() const { return static_cast<int>(y / 12.0) + 1; }
  int column(int pitch) const { return static_cast<int>(std::lround((x - 18.0) * 10.0 / pitch)) + 1; }
};

struct PdfPageSize {
  double width, height;
};

struct PdfText {
  std::vector<PdfPageSize> pages;
  std::vector<PdfWord> words;
  const PdfWord* find(const std::string& text, int page = -1) const {
    for (const PdfWord& w : words)
      if (w.text == text && (page < 0 || w.page == page)) return &w;
    return nullptr;
  }
};

inline PdfText readPdf(const std::filesystem::path& pdf) {
  const Ran r = run("pdftotext -bbox " + quoted(pdf) + " -");
  if (r.status != 0) throw std::runtime_error("pdftotext: " + r.out);
  PdfText text;
  static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::size_t lineStart = 0;
  while (lineStart < r.out.size()) {
    std::size_t end = r.out.find('\n', lineStart);
    if (end == std::string::npos) end = r.out.size();
    const std::string line = r.out.substr(lineStart, end - lineStart);
    lineStart = end + 1;
    std::smatch m;
    if (std::regex_search(line, m, page)) {
      text.pages.push_back({std::stod(m[1]), std::stod(m[2])});
    } else if (std::regex_search(line, m, word)) {
      std::string t = m[5];
      for (std::size_t at; (at = t.find("&amp;")) != std::string::npos;) t.replace(at, 5, "&");
      text.words.push_back({static_cast<int>(text.pages.size()) - 1, std::stod(m[1]),
                            (std::stod(m[2]) + std::stod(m[4])) / 2, t, std::stod(m[3])});
    }
  }
  return text;
}

}  // namespace finovar::testing
