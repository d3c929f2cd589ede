#include "program/entry_sequence.h"

#include "engine/descriptor.h"
#include "platform/terminal/cp437.h"
#include "screen/beep.h"

namespace finovar {

bool refuseUnlessYesOrNo(EntrySession& p) {
  const char c = p.eb.content.empty() ? ' ' : p.eb.content[0];
  if (c == 'J' || c == 'j' || c == 'N' || c == 'n') return false;
  beep(p.host);
  p.eb.message = cp437("▌") + p.eb.messagePrefix + cp437(" (J) = Ja   (N) = Nein   erlaubt ▌");
  return true;
}

namespace {

// The field just left holds `value` instead of what the engine returned.
void showTakenOver(EntrySession& p, const std::string& value) {
  const Field f = describedField(p.eb);
  p.eb.content = value;
  std::string shown = value;
  shown.resize(static_cast<std::size_t>(f.length), ' ');
  p.host.video.writeAt(f.row, f.column, shown, p.host.video.cell(f.row, f.column).attr);
}

}  // namespace

SequenceEnd askSequence(EntrySession& p, std::span<const EntryStep> steps, std::span<std::string> values,
                        const SequenceHooks& hooks, std::size_t first) {
  std::size_t i = first;
  while (i < steps.size()) {
    const EntryStep& step = steps[i];
    p.eb.minValue = step.minValue;
    p.eb.maxValue = step.maxValue;
    if (step.lowChar && step.highChar) {
      p.eb.lowChar = step.lowChar;
      p.eb.highChar = step.highChar;
    }
    // A message a hook left for the field asked again goes before the step's own.
    if (step.message && p.eb.message.empty()) p.eb.message = cp437(step.message);
    const std::string offered = hooks.offer ? hooks.offer(i, values[i]) : values[i];
    const ExitCode code = p.field(step.descriptor, offered);
    if (code == ExitCode::Duplicate && hooks.duplicate) showTakenOver(p, hooks.duplicate(i, p.eb.content));
    if (hooks.askAgain && hooks.askAgain(i, code)) continue;
    if (code == ExitCode::Escape) return SequenceEnd::Abandoned;
    if (hooks.jump) {
      if (const auto to = hooks.jump(i, code)) {
        i = *to;
        continue;
      }
    }
    if (code != ExitCode::Back || hooks.backTakesValue) {
      values[i] = p.eb.content;
      if (hooks.answered) hooks.answered(i);
    }
    if (code == ExitCode::Back) {
      if (i == 0 && hooks.backLeavesFirst) return SequenceEnd::BackFromFirst;
      if (i > 0) --i;
    } else {
      ++i;
    }
  }
  return SequenceEnd::Completed;
}

}  // namespace finovar
