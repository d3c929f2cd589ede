#pragma once
// finovar-girocode run for real in a scratch data directory, and what a
// decoder of our own choosing reads from what it drew: Debian's zbarimg,
// after pdftoppm for a PDF's pages and rsvg-convert for an SVG.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/sepa/sepa_fixture.h"

namespace finovar {

// A payload's fields, one a line.
using Fields = std::vector<std::string>;

inline Fields fieldsOf(const std::string& payload) {
  Fields f;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = payload.find('\n', from);
    f.push_back(payload.substr(from, end - from));
    if (end == std::string::npos) return f;
    from = end + 1;
  }
}

// The fields a code of this transfer carries.
inline Fields expectedCode(const std::string& bic, const std::string& name, const std::string& iban,
                           const std::string& amount, const std::string& text) {
  Fields f = {"BCD", "002", "1", "SCT", bic, name, iban, "EUR" + amount};
  if (!text.empty()) f.insert(f.end(), {"", "", text});
  return f;
}

class GirocodeTest : public SepaTest {
 protected:
  void SetUp() override {
    SepaTest::SetUp();
    for (const char* tool : {"zbarimg", "pdftoppm", "rsvg-convert"})
      ASSERT_EQ(std::system((std::string("command -v ") + tool + " > /dev/null").c_str()), 0)
          << tool << " is missing (packages zbar-tools, poppler-utils, librsvg2-bin)";
  }

  Ran girocode(const std::string& args) const { return runTool("finovar-girocode", "FINOVAR_DATE=2026-12-31", args); }

  // What zbarimg reads from an image: the fields of the one code on it.
  Fields decoded(const std::string& image) const {
    const std::string command = "zbarimg --raw -q '" + path(image).string() + "' > '" + path("zbar.txt").string() +
                                "' 2> /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << "no code found in " << image;
    std::string text = read("zbar.txt");
    if (!text.empty() && text.back() == '\n') text.pop_back();  // zbarimg ends each code with one
    return fieldsOf(text);
  }

  Fields decodedSvg(const std::string& svg) const {
    const std::string command =
        "rsvg-convert -w 600 '" + path(svg).string() + "' -o '" + path("svg.png").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return decoded("svg.png");
  }

  // Each page of a PDF rendered as a printer would and read back.
  std::vector<Fields> decodedPdf(const std::string& pdf) const {
    const std::string command =
        "pdftoppm -r 150 -gray -png '" + path(pdf).string() + "' '" + path("page").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> pages;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      if (e.path().filename().string().rfind("page-", 0) == 0) pages.push_back(e.path().filename().string());
    std::sort(pages.begin(), pages.end());
    std::vector<Fields> codes;
    for (const std::string& page : pages) {
      codes.push_back(decoded(page));
      std::filesystem::remove(path(page));
    }
    return codes;
  }
};

// The fields of each transfer of a SEPA file, as a code of it would carry them.
inline std::vector<Fields> codesOfSepaFile(const std::string& xml) {
  const auto unescaped = [](std::string s) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&apos;", "'"}, {"&quot;", "\""},
                                   {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
      for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    }
    return s;
  };
  const auto first = [&](const std::string& part, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(part, m, std::regex(pattern)) ? unescaped(m[1].str()) : std::string();
  };
  std::vector<Fields> codes;
  const std::regex each("<CdtTrfTxInf>([\\s\\S]*?)</CdtTrfTxInf>");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), each); it != std::sregex_iterator(); ++it) {
    const std::string t = (*it)[1].str();
    codes.push_back(expectedCode(first(t, "<CdtrAgt>[\\s\\S]*?<BICF?I?>([^<]*)</BICF?I?>[\\s\\S]*?</CdtrAgt>"),
                                 first(t, "<Cdtr>\\s*<Nm>([^<]*)</Nm>"),
                                 first(t, "<CdtrAcct>\\s*<Id>\\s*<IBAN>([^<]*)</IBAN>"),
                                 first(t, "<InstdAmt[^>]*>([^<]*)</InstdAmt>"), first(t, "<Ustrd>([^<]*)</Ustrd>")));
  }
  return codes;
}

}  // namespace finovar
