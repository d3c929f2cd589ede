#pragma once
// The mandate of each payer of a direct debit, from the payee file
// ("Konto.dat" beside the debit file): the reference from the payer's
// agreement text where there is one, otherwise built from the payer's
// record number there, so that each payer keeps one reference from one
// debit to the next.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "bank/debit_record.h"

namespace finovar {

class MandateBook {
 public:
  // Reads the payee file of this folder (case ignored); a folder without
  // one gives an empty book, and every payer is then unknown.
  static MandateBook read(const std::filesystem::path& dir);
  // The first payee of this name, account number and bank code.
  void add(long long number, const PayeeAccount& payee);

  // The mandate reference for the payer of `r` (at most `length`
  // characters); empty when no payee matches.
  std::string mandateFor(const DebitRecord& r, std::size_t length) const;

 private:
  struct Entry {
    long long number;
    std::string agreement;
  };
  std::unordered_map<std::string, Entry> payees_;
};

}  // namespace finovar
