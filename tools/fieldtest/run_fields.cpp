#include "tools/fieldtest/run_fields.h"

#include "engine/input80c.h"
#include "engine/message_line.h"
#include "engine/start_values.h"
#include "platform/terminal/cp437.h"
#include "platform/host/number_text.h"

namespace finovar::fieldtest {

namespace {

void apply(const FieldRequest& f, EntryBlock& block) {
  block.descriptor = f.descriptor;
  block.content = f.content ? cp437(*f.content) : std::string();
  if (f.message) block.message = cp437(*f.message);
  if (f.lowChar) block.lowChar = cp437(*f.lowChar);
  if (f.highChar) block.highChar = cp437(*f.highChar);
  if (f.minValue) block.minValue = *f.minValue;
  if (f.maxValue) block.maxValue = *f.maxValue;
  for (const auto& [cell, value] : f.cells) block.cells[static_cast<std::size_t>(cell)] = value;
}

std::string quoted(const std::string& cp437Text) {
  std::string out = "\"";
  for (char ch : utf8FromCp437(cp437Text)) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  return out + "\"";
}

std::string number(const std::string& text) { return text[0] == ' ' ? text.substr(1) : text; }

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void runFields(Host& host, const std::vector<FieldRequest>& fields, std::vector<CallResult>& results) {
  EntryBlock block;
  setStartValues(block, host.keyboard.softKeys, host.clock.today());
  block.cell(BlockCell::MessageRow) = 24;
  block.cell(BlockCell::CursorShown) = 1;
  Engine engine(host);
  for (const FieldRequest& f : fields) {
    if (host.terminal.endRequested()) return;
    apply(f, block);
    engine.INPUT80C(block);
    CallResult r;
    r.exitCode = block.exitCode;
    r.content = block.content;
    r.valueSingle = block.valueSingle;
    r.valueDouble = block.valueDouble;
    if (const int row = messageRow(block)) r.messageLine = rtrim(host.video.text(row));
    results.push_back(r);
  }
}

std::string reportLine(std::size_t number_, const CallResult& r) {
  return std::to_string(number_) + ": exitCode=" + std::to_string(r.exitCode) +
         " content=" + quoted(r.content) + " valueSingle=" + number(numberText(r.valueSingle)) +
         " valueDouble=" + number(numberText(r.valueDouble)) + " message=" + quoted(r.messageLine);
}

}  // namespace finovar::fieldtest
