#include "program/entry_session.h"

namespace finovar {

ExitCode EntrySession::field(const std::string& descriptor, const std::string& content) {
  eb.descriptor = descriptor;
  eb.content = content;
  engine.INPUT80C(eb);
  return eb.exit();
}

void EntrySession::say(const std::string& message) {
  eb.descriptor.clear();
  eb.message = message;
  engine.INPUT80C(eb);
}

}  // namespace finovar
