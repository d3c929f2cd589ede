#include "tools/girocode/code_screen.h"

#include <algorithm>

#include "tools/girocode/code_details.h"

namespace finovar {

namespace {

// The fields in a column of `width`: "Label  value" side by side when the
// column is wide, else each label on a line of its own over its value.
std::vector<PageRow> detailRows(const TransferCode& code, const std::string& heading, int width) {
  const auto fits = [width](int indent) {
    return [width, indent](const std::string& s) { return static_cast<int>(columnsOf(s)) + indent <= width; };
  };
  std::vector<PageRow> rows;
  for (const std::string& line : wrapWords(heading, fits(0))) rows.push_back({{line, Ink::Bold}});
  rows.emplace_back();
  constexpr int kLabelWidth = 18;
  const bool sideBySide = width >= kLabelWidth + 30;
  for (const DetailLine& d : codeDetails(code)) {
    if (sideBySide) {
      const std::string label = d.label + std::string(kLabelWidth - columnsOf(d.label), ' ');
      bool first = true;
      for (const std::string& line : wrapWords(d.text, fits(kLabelWidth))) {
        rows.push_back({{first ? label : std::string(kLabelWidth, ' '), first ? Ink::Bold : Ink::Plain}, {line}});
        first = false;
      }
    } else {
      rows.push_back({{d.label, Ink::Bold}});
      for (const std::string& line : wrapWords(d.text, fits(2))) rows.push_back({{"  " + line}});
    }
  }
  return rows;
}

PageRow keyRow() { return {{kCodeKeyLine, Ink::Bold}}; }

// `rows` cut to `room` rows, the last one shown as "…" when some are cut.
void cutTo(std::vector<PageRow>& rows, std::size_t room) {
  if (rows.size() <= room) return;
  rows.resize(room);
  if (room > 0) rows.back() = {{"…"}};
}

}  // namespace

PageSize codeScreenNeeds(const QrSymbol& symbol) {
  const int side = symbol.withMargin();
  return {side, (side + 1) / 2 + 1};
}

std::vector<PageRow> codeScreen(const TransferCode& code, const std::string& heading, const std::string& input,
                                PageSize size) {
  const QrSymbol& s = code.symbol;
  const PageSize needs = codeScreenNeeds(s);
  if (size.columns < needs.columns || size.rows < needs.rows) {
    const std::size_t slash = input.find_last_of('/');
    const std::string file = slash == std::string::npos ? input : input.substr(slash + 1);
    return messageScreen(
        heading,
        "Das Terminal ist zu klein für diesen Code: er braucht mindestens " + std::to_string(needs.columns) + " x " +
            std::to_string(needs.rows) + " Zeichen, das Terminal hat " + std::to_string(size.columns) + " x " +
            std::to_string(size.rows) + ". Bitte das Fenster vergrößern (der Code erscheint dann hier) oder die "
            "Codes als PDF schreiben: finovar-girocode " + file + " -o ueberweisungen.pdf",
        size);
  }
  const int side = s.withMargin();
  const int codeRows = needs.rows - 1;
  std::vector<PageRow> rows;
  for (int r = 0; r < codeRows; ++r) {
    std::string line;
    for (int x = 0; x < side; ++x) {
      const bool top = s.dark(x, 2 * r), bottom = s.dark(x, 2 * r + 1);
      line += top && bottom ? "█" : top ? "▀" : bottom ? "▄" : " ";
    }
    rows.push_back({{line, Ink::BlackOnWhite}});
  }
  const int besideWidth = size.columns - side - 2;
  constexpr int kNarrowest = 28;
  if (besideWidth >= kNarrowest) {
    std::vector<PageRow> details = detailRows(code, heading, std::min(besideWidth, 90));
    cutTo(details, static_cast<std::size_t>(size.rows - 1));
    for (std::size_t i = 0; i < details.size(); ++i) {
      if (i >= rows.size()) rows.push_back({{std::string(static_cast<std::size_t>(side), ' ')}});
      rows[i].push_back({"  "});
      rows[i].insert(rows[i].end(), details[i].begin(), details[i].end());
    }
  } else {
    std::vector<PageRow> details = detailRows(code, heading, std::max(size.columns, 1));
    const int room = size.rows - 1 - codeRows - 1;
    if (room > 0) {
      cutTo(details, static_cast<std::size_t>(room));
      rows.emplace_back();
      rows.insert(rows.end(), details.begin(), details.end());
    }
  }
  rows.resize(static_cast<std::size_t>(size.rows - 1));
  rows.push_back(keyRow());
  return rows;
}

std::vector<PageRow> messageScreen(const std::string& heading, const std::string& text, PageSize size) {
  const int width = std::max(size.columns, 1);
  const auto fits = [width](const std::string& s) { return static_cast<int>(columnsOf(s)) <= width; };
  std::vector<PageRow> rows;
  for (const std::string& line : wrapWords(heading, fits)) rows.push_back({{line, Ink::Bold}});
  rows.emplace_back();
  for (const std::string& line : wrapWords(text, fits)) rows.push_back({{line}});
  cutTo(rows, static_cast<std::size_t>(std::max(size.rows - 1, 0)));
  rows.resize(static_cast<std::size_t>(std::max(size.rows - 1, 0)));
  rows.push_back(keyRow());
  return rows;
}

}  // namespace finovar
