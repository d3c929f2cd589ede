#pragma once
// The twelve fields of a guarantee as new entry and change read them into
// GuaranteeEdit, and as the display writes them on the form.
#include <array>
#include <span>

#include "program/entry_sequence.h"
#include "guarantee/garvel_program.h"

namespace finovar {

inline constexpr std::size_t kGuaranteeFields = 12;

// New entry: dotted fields; change: the shown value typed over.
const std::array<EntryStep, kGuaranteeFields>& newGuaranteeSteps();
const std::array<EntryStep, kGuaranteeFields>& changeGuaranteeSteps();

// Reads the fields in order into p.edit: each offered with its value there
// (amounts in number-to-text form), F2/Up one field back (the first asks
// itself again) without taking what was typed, ESC abandons. Texts are taken
// as typed, amounts as the engine's single widened to double.
SequenceEnd askGuaranteeFields(GarvelProgram& p, std::span<const EntryStep> steps);

// The twelve values on the form at their places, in 15 on 0: texts at their
// full record width, amounts as "########.##".
void showGuaranteeValues(VideoMemory& video, const GuaranteeRecord& r);

}  // namespace finovar
