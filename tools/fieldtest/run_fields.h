#pragma once
// Runs the requested fields one after another through one Engine and one
// EntryBlock, and reports each call.
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "tools/fieldtest/arguments.h"

namespace finovar::fieldtest {

struct CallResult {
  int exitCode = 0;
  std::string content;  // CP437
  float valueSingle = 0;
  double valueDouble = 0;
  std::string messageLine;  // the message row as it stood on return, CP437; empty without one
};

// Calls the engine for each field in turn and appends the results. Stops
// early when the user asked the program to end. The key script of a
// headless run may end while a field still waits: the exception goes to the
// caller, the results so far are kept.
void runFields(Host& host, const std::vector<FieldRequest>& fields, std::vector<CallResult>& results);

// "1: exitCode=0 content="Neu" valueSingle=12 valueDouble=12 message="NACHRICHT: ...""
// as UTF-8.
std::string reportLine(std::size_t number, const CallResult& r);

}  // namespace finovar::fieldtest
