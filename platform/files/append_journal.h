#pragma once
// Many records appended to a record file all or nothing, a crash included:
// before the first byte is written, a small journal beside the file (its
// name and ".journal") holds what the file held (its length and its
// trailing partial record) and is on the disk; the records are written
// and synced, then the journal goes. A journal that is still there belongs
// to an append that never ended: whoever opens the file for storing next
// cuts it back to what the journal says first, and tells it once.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/record_file.h"

namespace finovar {

std::filesystem::path appendJournalPath(const std::filesystem::path& file);

// Writes the journal of `file` (records of `recordLength` bytes, `size`
// bytes long now, `part` its bytes after the last whole record) and syncs
// it and the directory.
IoStatus writeAppendJournal(const std::filesystem::path& file, int recordLength, long long size,
                            std::string_view part);

// Removes the journal of an append that ended (whole, or cut back).
void removeAppendJournal(const std::filesystem::path& file);

// With the open file `fd` locked: when a journal lies beside it, the file
// cut back to what the journal says it held and the journal removed. The
// German message (UTF-8, two lines of at most 70 columns) that tells it,
// empty when there was no journal.
std::string undoInterruptedAppend(FileIo& io, const std::filesystem::path& file, int fd);

// Every journal of the data directory undone (for a program that holds the
// directory's lock, so no append of another program is running); the
// messages.
std::vector<std::string> undoInterruptedAppends(const std::filesystem::path& dataDir,
                                                FileIo& io = systemFileIo());

}  // namespace finovar
