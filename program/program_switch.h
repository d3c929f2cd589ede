#pragma once
// Handing over to another program of the suite: started in place of the
// running one, or run as a child. When the program file is missing or will
// not start, the user is told on row 25 ("Programm ... nicht gefunden"),
// a pause follows, and the caller goes on with its own screen.
#include <string>

#include "program/entry_session.h"

namespace finovar {

// Closes every file and starts `name` in its place. True when it took over
// (the caller ends); false when it was told as missing.
bool startProgramInPlace(EntrySession& s, const std::string& name);

// Closes every file and runs `name` as a child, waiting for its end. False
// when it was told as missing.
bool runChildProgram(EntrySession& s, const std::string& name);

// The end of a program back to the shell: the whole screen cleared in light
// grey on black, the cursor shown.
void clearScreenForTheShell(Host& host);

// The message of a program that cannot be started, on row 25, then a pause;
// the message row is 0 afterwards.
void tellProgramMissing(EntrySession& s, const std::string& name);

}  // namespace finovar
