#include <gtest/gtest.h>

#include "platform/terminal/cp437.h"
#include "tools/import/csv_reader.h"

namespace finovar {
namespace {

std::vector<std::string> utf8Cells(const CsvRow& row) {
  std::vector<std::string> out;
  for (const std::string& c : row.cells) out.push_back(utf8FromCp437(c));
  return out;
}

TEST(CsvReader, QuotedFieldsSeparatorsLineEndsAndLineNumbers) {
  const CsvTable t = readCsv(
      "\xEF\xBB\xBFName;Street\r\n"
      "\"Huber; Anna\";\"Weg \"\"3\"\"\"\r\n"
      "\r\n"
      "\"zwei\nZeilen\";x\n"
      "Müller;\n"
      "leer");
  EXPECT_EQ(t.separator, ';');
  EXPECT_TRUE(t.utf8);
  ASSERT_EQ(t.rows.size(), 5u);
  EXPECT_EQ(utf8Cells(t.rows[0]), (std::vector<std::string>{"Name", "Street"})) << "the byte-order mark is no name";
  EXPECT_EQ(utf8Cells(t.rows[1]), (std::vector<std::string>{"Huber; Anna", "Weg \"3\""}));
  EXPECT_EQ(t.rows[2].line, 4) << "the empty line is left out and counted";
  EXPECT_EQ(t.rows[2].cells, (std::vector<std::string>{"zwei\nZeilen", "x"}));
  EXPECT_EQ(t.rows[3].line, 6) << "a line break inside quotes is a line of the file";
  EXPECT_EQ(utf8Cells(t.rows[3]), (std::vector<std::string>{"Müller", ""}));
  EXPECT_EQ(t.rows[3].cells[0], "M\x81ller") << "cells in CP437";
  EXPECT_EQ(utf8Cells(t.rows[4]), (std::vector<std::string>{"leer"})) << "the last line without its end";
  for (const CsvRow& r : t.rows) EXPECT_EQ(r.fault, "") << r.line;
}

TEST(CsvReader, AFileThatIsNoUtf8IsCp437AndACommaFileStaysComma) {
  const CsvTable t = readCsv("Name,City\nM\x81ller,K\x94ln; Rhein\n");
  EXPECT_FALSE(t.utf8);
  EXPECT_EQ(t.separator, ',');
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(utf8Cells(t.rows[1]), (std::vector<std::string>{"Müller", "Köln; Rhein"}));
}

TEST(CsvReader, WhatCannotBeReadIsAFaultOfItsRow) {
  const struct {
    std::string bytes;
    long long line;
    const char* fault;
  } cases[] = {
      {"a,b\n\"offen,b\nc,d\n", 2, "nicht geschlossen"},
      {"a,b\n\"zu\"x,b\n", 2, "nach dem schließenden Anführungszeichen"},
      {"a,b\nx,\xE2\x82\xAC\n", 2, "\"€\" gibt es in den Dateien der Programme nicht"},
      {"a,b\nx,\xE2\x80\x8B\n", 2, "gibt es in den Dateien der Programme nicht"},
      {"a,b\nM\x81ller,\xFF\n", 2, "das Zeichen 255"},
      {"a\n" + std::string(kMaxCsvCells + 5, ',') + "\n", 2, "mehr als 64 Felder"},
  };
  for (const auto& c : cases) {
    const CsvTable t = readCsv(c.bytes);
    ASSERT_GE(t.rows.size(), 2u) << c.bytes;
    EXPECT_EQ(t.rows[1].line, c.line) << c.bytes;
    EXPECT_NE(t.rows[1].fault.find(c.fault), std::string::npos) << c.bytes << ": " << t.rows[1].fault;
    EXPECT_LE(t.rows[1].cells.size(), kMaxCsvCells);
  }
}

}  // namespace
}  // namespace finovar
