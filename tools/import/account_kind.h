#pragma once
// The two account files an import fills, as the import sees them: the
// fields of the record (names, widths and places from the record layout),
// the screen's entry step of each field, and the fields with a part of
// their own in the checks.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "program/entry_sequence.h"

namespace finovar {

struct AccountField {
  std::string name;
  int width = 0;
  int offset = 0;
};

struct AccountKind {
  const char* name = "";      // for --art
  const char* fileName = "";  // the record file in the data directory
  int recordLength = 0;
  std::vector<AccountField> fields;  // the record's fields in their order, the filler left out
  std::span<const EntryStep> steps;  // the screen's step of each field
  std::size_t nameField = 0, postCode = 0, accountNo = 0, bankCode = 0, bankName = 0, bankPlace = 0;
  int yesNoField = -1;  // a field that holds J or N
  // The value of a field whose column the file does not have, where the
  // screen would not store an empty one.
  std::vector<std::pair<std::size_t, std::string>> defaults;
};

const AccountKind& payeeAccountKind();
const AccountKind& userAccountKind();
const AccountKind* accountKindNamed(std::string_view name);

// The record's bytes: every field blank-padded to its width, the filler blank.
std::string encodeAccount(const AccountKind& kind, const std::vector<std::string>& values);
// A field of stored record bytes, as stored (padding included).
std::string_view storedField(const AccountKind& kind, std::string_view record, std::size_t field);

}  // namespace finovar
