#include "bank/entry_sequence.h"

#include "platform/cp437.h"

namespace finovar {

SequenceEnd askSequence(BankProgram& p, std::span<const EntryStep> steps, std::span<std::string> values,
                        const SequenceHooks& hooks, std::size_t first) {
  std::size_t i = first;
  while (i < steps.size()) {
    const EntryStep& step = steps[i];
    p.eb.minValue = step.minValue;
    p.eb.maxValue = step.maxValue;
    if (step.message) p.eb.message = cp437(step.message);
    const std::string offered = hooks.offer ? hooks.offer(i, values[i]) : values[i];
    const ExitCode code = p.field(step.descriptor, offered);
    if (hooks.askAgain && hooks.askAgain(i, code)) continue;
    if (code == ExitCode::Escape) return SequenceEnd::Abandoned;
    values[i] = p.eb.content;
    if (hooks.answered) hooks.answered(i);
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
