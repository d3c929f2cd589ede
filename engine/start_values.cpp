#include "engine/start_values.h"

#include <cstdio>

#include "platform/terminal/cp437.h"

namespace finovar {

std::string displayDate(const Date& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day % 100, d.month % 100, d.year % 10000);
  return buf;
}

std::string dataYear(const Date& d) {
  std::string year = displayDate(d).substr(6);
  return year.substr(year.size() - 2);
}

void setStartCells(EntryBlock& block) {
  block.cell(BlockCell::NormalForeground) = 7;
  block.cell(BlockCell::NormalBackground) = 0;
  block.cell(BlockCell::EditForeground) = 0;
  block.cell(BlockCell::EditBackground) = 7;
  block.cell(BlockCell::CursorShown) = 0;
}

void setStartValues(EntryBlock& block, std::array<std::string, 10>& softKeyText, const Date& today) {
  setStartCells(block);

  softKeyText = {};
  softKeyText[0] = "@";
  softKeyText[1] = "^";
  softKeyText[2] = "?";
  softKeyText[3] = "?";
  softKeyText[7] = "F7=STO-> F8=RCL";

  block.upArrow = std::string(1, '\x18');
  block.downArrow = std::string(1, '\x19');
  block.dupKeyLabel = " (F1/" + block.downArrow + ") ";
  block.backKeyLabel = " (F2/" + block.upArrow + ") ";
  block.helpKeyLabel = " (F3/?) ";
  block.keyHelpLine = "F1/" + block.downArrow + " = Duplizieren /  F2/" + block.upArrow +
                      cp437(" = Rücksprung  /  ESC = Abschnitt fertig");
  block.notPossibleText = cp437("nicht möglich   ");
  block.lowChar = "A";
  block.highChar = "Z";
  block.minValue = 0;
  block.maxValue = 0;
  block.messagePrefix = "Eingabe ";
  block.waitText = "Bitte warten ";
  block.dotFill = std::string(79, '.');
  block.blankFill = std::string(79, ' ');
  block.lineFill = std::string(79, '\xC4');
  block.messageForeground = 7;
  block.messageBackground = 0;
  block.yearText = dataYear(today);
  block.todayText = displayDate(today);
}

}  // namespace finovar
