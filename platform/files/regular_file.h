#pragma once
// Files a tool reads or replaces at the user's word must be regular files:
// a directory, a device, a named pipe or a socket is refused with words
// that say what it is, before anything is read from it or written over it.
#include <sys/types.h>

#include <string>

namespace finovar {

// Why a thing of this mode is no file (CP437), e.g. "ist ein Verzeichnis,
// keine Datei"; empty for a regular file.
std::string notAFileText(mode_t mode);

// Opens `path` for reading when it names a regular file (links followed).
// Otherwise -1 and `why` (CP437): what it is, or the system's error.
// A named pipe is never opened, so no writer is waited for.
int openRegularFile(const std::string& path, std::string& why);

// The file that writing `path` should replace: `path` itself, or the file a
// symbolic link (or a chain of them) finally names, so that the link stays
// and its target gets the new contents. False with `why` (CP437) when that
// file is there and is no regular file, or the links cannot be followed.
bool fileToReplace(const std::string& path, std::string& target, std::string& why);

// Reads up to `n` bytes, going on after a signal: the count (0 at the end)
// or -1 with errno set.
long readSome(int fd, char* into, std::size_t n);

}  // namespace finovar
