#pragma once
// What every program that reads input holds for its whole run: the host,
// the one EntryBlock and the engine, with the two calls the screens make
// all the time (read a field, show a message).
#include <filesystem>
#include <set>
#include <string>

#include "engine/entry_block.h"
#include "engine/input80c.h"
#include "platform/host/host.h"

namespace finovar {

struct EntrySession {
  explicit EntrySession(Host& h) : host(h), engine(h) {}

  Host& host;
  EntryBlock eb;
  Engine engine;
  // The files whose torn last record the user has been told of in this run.
  std::set<std::filesystem::path> toldTornFiles;

  // Sets descriptor, content and calls the engine; returns how the field was left.
  ExitCode field(const std::string& descriptor, const std::string& content);
  // A message-only call of the engine (shown on the row of cell 19).
  void say(const std::string& message);
  // The row of the engine's message line (0: none).
  void setMessageRow(int row) { eb.cell(BlockCell::MessageRow) = static_cast<float>(row); }
};

}  // namespace finovar
