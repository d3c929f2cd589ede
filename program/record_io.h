#pragma once
// Opening and storing the record files of a program, with the user told
// on the message line when the disk refuses.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "program/entry_session.h"
#include "platform/host/error_text.h"
#include "platform/files/record_file.h"

namespace finovar {

// The German words for what went wrong (CP437); a file already open unless
// `context` says otherwise.
std::string ioErrorText(const IoStatus& status, ErrorContext context = ErrorContext::UsingFile);

// Opens (creating it empty when missing) a data file; on failure tells the
// user on the message line, pauses, and returns nullptr. A file that ends in
// part of a record is told once in the program's run (tellTornRecord).
std::shared_ptr<RecordFile> openDataFile(EntrySession& p, std::string_view name, int recordLength);

// When a read failed (`status` not ok), tells the user and returns true.
bool tellReadError(EntrySession& p, const IoStatus& status);

// The number a new record gets (the count plus 1); 0, told to the user, when
// the file's length cannot be read (a new record must never land on record 1
// of a file whose count is unknown).
long long newRecordNumber(EntrySession& p, RecordFile& file);

// Stores a new record at the end of the file as it is now (another program
// may have stored since the screen opened); its number, or 0 when the disk
// refused (told to the user, nothing reported as stored).
long long appendRecord(EntrySession& p, RecordFile& file, std::string_view bytes);

// Stores record n in place (a change of the record that was read); on failure tells the user and returns false (nothing is
// reported as stored).
bool storeRecord(EntrySession& p, RecordFile& file, long long n, std::string_view bytes);

// The listing of every record of a file on the whole screen (listRecords):
// the screen cleared and the prompt to press a key on row 25, the records one
// a key, then a read error told and `closing` (CP437) on row 25 until a key.
void listAllRecords(EntrySession& p, RecordFile& file, std::string_view heading, const std::string& closing,
                    const std::function<void(long long n, std::string_view bytes)>& showLine);

}  // namespace finovar
