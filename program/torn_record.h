#pragma once
// A record file that ends in part of a record (a program broke off while it
// wrote one): the part is no record, it is not counted, and the next record
// stored takes its place. The user is told so, once in a program's run for
// each such file, in a window that stays until a key.
#include <string>

#include "platform/files/record_file.h"
#include "program/entry_session.h"

namespace finovar {

// The notice for a file of `length` bytes with records of `recordLength`
// (CP437); empty when the file holds whole records only.
std::string tornRecordText(std::string_view fileName, long long length, int recordLength);

// Tells the notice for `file` when it ends in part of a record and the
// program has not told it for this file yet; the screen is put back after
// the key.
void tellTornRecord(EntrySession& p, RecordFile& file);

}  // namespace finovar
