#pragma once
// The mandate of each payer of a direct debit. From the payee file
// ("Konto.dat" beside the debit file): the reference from the payer's
// agreement text where there is one, otherwise built from the payer's
// record number there, so that each payer keeps one reference from one
// debit to the next. From a mandates file (CSV, a row a payer): the
// reference, the day it was signed and optionally the sequence; such a row
// wins over the payee file for its payer.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>

#include "bank/debit_record.h"
#include "platform/host/clock.h"

namespace finovar {

struct Mandate {
  std::string reference;
  std::optional<Date> signedOn;  // from the mandates file
  std::string sequence;          // from the mandates file; empty: the run's
  std::string source;            // German: where the mandate was found
  long long refusedLine = 0;     // >0: the payer's only row in the file does not count (this line)
};

class MandateBook {
 public:
  // Reads the payee file of this folder (case ignored); a folder without
  // one gives an empty book, and every payer is then unknown.
  static MandateBook read(const std::filesystem::path& dir);
  // The first payee of this name, account number and bank code.
  void add(long long number, const PayeeAccount& payee);

  // Reads the mandates file; a row that cannot be used is told on `err`
  // with its line and passed over. False with a German `problem` when the
  // file cannot be read or lacks a column it needs.
  bool readFile(const std::string& path, std::ostream& err, std::string& problem);

  // The mandate of the payer of `r` (reference at most `length`
  // characters); nullopt when neither the file nor a payee names it; one
  // with `refusedLine` when the file names him only in rows that do not count.
  std::optional<Mandate> mandateFor(const DebitRecord& r, std::size_t length) const;

 private:
  struct Entry {
    long long number;
    std::string agreement;
  };
  std::unordered_map<std::string, Entry> payees_;
  std::unordered_map<std::string, Mandate> listed_;  // by name and connection
  std::unordered_map<std::string, long long> refused_;  // payers whose rows did not count, by their first such line
};

}  // namespace finovar
