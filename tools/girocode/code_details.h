#pragma once
// What stands beside a payment code, on the screen and on paper: which
// transfer it is, and the fields the code carries, for people to read and
// compare with what the banking app shows after the scan.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/girocode/transfer_code.h"

namespace finovar {

struct DetailLine {
  std::string label, text;  // UTF-8
};

// "Überweisung 2 von 6 · Satz 4 aus NUEBER.26".
std::string codeHeading(const TransferCode& code, std::size_t index, std::size_t total, const std::string& file);

// Empfänger, IBAN, BIC, Betrag (with the DM the record holds when its
// amount is read as DM), Verwendungszweck, Datum, Auftraggeber and his IBAN.
std::vector<DetailLine> codeDetails(const TransferCode& code);

// The words of `text` in lines that `fits` accepts; a word too long for a
// line of its own is cut where it stops fitting.
std::vector<std::string> wrapWords(const std::string& text, const std::function<bool(const std::string&)>& fits);

// The characters of a UTF-8 text.
std::size_t columnsOf(const std::string& utf8);

}  // namespace finovar
