#include <gtest/gtest.h>

#include "platform/terminal/cp437.h"
#include "tools/import/csv_reader.h"

namespace finovar {
namespace {

struct Table {
  std::vector<CsvRow> rows;
  char separator;
  EncodingVerdict encoding;
};

Table readCsv(std::string bytes) {
  const std::unique_ptr<CsvReader> reader = CsvReader::fromBytes(std::move(bytes));
  Table t{{}, reader->separator(), reader->encoding()};
  for (CsvRow row; reader->next(row);) t.rows.push_back(row);
  return t;
}

std::vector<std::string> utf8Cells(const CsvRow& row) {
  std::vector<std::string> out;
  for (const std::string& c : row.cells) out.push_back(utf8FromCp437(c));
  return out;
}

TEST(CsvReader, QuotedFieldsSeparatorsLineEndsAndLineNumbers) {
  const Table t = readCsv(
      "\xEF\xBB\xBFName;Street\r\n"
      "\"Huber; Anna\";\"Weg \"\"3\"\"\"\r\n"
      "\r\n"
      "\"zwei\nZeilen\";x\n"
      "Müller;\n"
      "leer");
  EXPECT_EQ(t.separator, ';');
  EXPECT_EQ(t.encoding.encoding, TextEncoding::Utf8);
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

// The three character sets told apart, a file that mixes two told with the
// first line that does not fit, the cells always in CP437.
TEST(CsvReader, TheCharacterSetIsToldApartAndAMixIsFound) {
  const struct {
    std::string bytes;
    std::optional<TextEncoding> encoding;
    long long misfit;
    TextEncoding rest;
  } cases[] = {
      {"Name,City\nM\xC3\xBCller,K\xC3\xB6ln; Rhein\n", TextEncoding::Utf8, 0, TextEncoding::Utf8},
      {"Name,City\nM\xFCller,K\xF6ln; Rhein\n", TextEncoding::Windows1252, 0, TextEncoding::Windows1252},
      {"Name,City\nM\x81ller,K\x94ln; Rhein\n", TextEncoding::Cp437, 0, TextEncoding::Cp437},
      // A UTF-8 file with one byte of a PC file: line 3.
      {"Name,City\nM\xC3\xBCller,K\xC3\xB6ln\nM\x81ller,K\xC3\xB6ln\n", TextEncoding::Windows1252, 3,
       TextEncoding::Utf8},
      // Windows-1252 with one line from a PC ("März" with CP437's ä).
      {"Name,City\nM\xFCller,Gr\xFC\xDF\nM\x84rz,Bonn\n", TextEncoding::Windows1252, 3,
       TextEncoding::Windows1252},
      {"Name,City\nM\x81ller,K\x94ln\nM\xFCller,x\n", TextEncoding::Cp437, 3, TextEncoding::Cp437},
      // A spreadsheet's apostrophe (CP437's Æ) beside a word with an umlaut:
      // Windows-1252, the ö no CP437 ÷.
      {"Name,City\nPeter\x92s Backstube,K\xF6ln\n", TextEncoding::Windows1252, 0, TextEncoding::Windows1252},
      {"Name,City\nA,B\nx" + std::string(1, '\0') + "y,z\n", std::nullopt, 3, TextEncoding::Utf8},
  };
  for (const auto& c : cases) {
    const Table t = readCsv(c.bytes);
    const std::string shown = utf8FromCp437(c.bytes);
    EXPECT_EQ(t.encoding.encoding, c.encoding) << shown;
    EXPECT_EQ(t.encoding.misfitLine, c.misfit) << shown;
    if (c.misfit && c.encoding) {
      EXPECT_EQ(t.encoding.restOfFile, c.rest) << c.bytes;
    }
    if (c.misfit == 0 && c.bytes.find("Peter") == std::string::npos) {
      ASSERT_EQ(t.rows.size(), 2u);
      EXPECT_EQ(t.separator, ',');
      EXPECT_EQ(utf8Cells(t.rows[1]), (std::vector<std::string>{"Müller", "Köln; Rhein"})) << c.bytes;
    }
  }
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
      {"a,b\nK\xF6ln,\x84Zitat\x93\n", 2, "\"„\" gibt es in den Dateien der Programme nicht"},
      {"a,b\nx,\"" + std::string(kMaxCsvFieldBytes + 1, 'y') + "\"\n", 2, "ein Feld ist länger als 4096 Zeichen"},
      {"a,b\nM\x81ller,\xFF\n", 2, "das Zeichen 255"},
      {"a,b\nK\xF6ln M\xFCller,x\xA0y\n", 2, "das Zeichen 255"},
      {"a,b\nx,\xC2\xA0\n", 2, "das Zeichen 255"},
      {"a\n" + std::string(kMaxCsvCells + 5, ',') + "\n", 2, "mehr als 64 Felder"},
  };
  for (const auto& c : cases) {
    const Table t = readCsv(c.bytes);
    ASSERT_GE(t.rows.size(), 2u) << c.bytes;
    EXPECT_EQ(t.rows[1].line, c.line) << c.bytes;
    EXPECT_NE(t.rows[1].fault.find(c.fault), std::string::npos) << utf8FromCp437(c.bytes.substr(0, 40)) << ": " << t.rows[1].fault;
    EXPECT_LE(t.rows[1].cells.size(), kMaxCsvCells);
    for (const std::string& cell : t.rows[1].cells) EXPECT_LE(cell.size(), kMaxCsvFieldBytes);
  }
}

}  // namespace
}  // namespace finovar

namespace finovar {
namespace {

TEST(CsvReader, AColumnIsFoundByAnyOfItsNamesCaseAndBlanksNotMinding) {
  const Table t = readCsv("NAME DER BANK; Straße ;BLZ\n");
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(csvColumn(t.rows[0], {"Bank", "Name der Bank"}), 0u);
  EXPECT_EQ(csvColumn(t.rows[0], {"straße"}), 1u);
  EXPECT_EQ(csvColumn(t.rows[0], {"Bankleitzahl", "blz"}), 2u);
  EXPECT_EQ(csvColumn(t.rows[0], {"IBAN"}), std::string_view::npos);
}

}  // namespace
}  // namespace finovar
