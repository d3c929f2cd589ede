#pragma once
// The field descriptor: a string of digits cut into the control cells 1 to
// 10 (digits 1 and 2 one each, digits 3 to 10 in pairs, then one each), and
// the field those cells describe.
#include "engine/entry_block.h"

namespace finovar {

// Sets cells 9 and 10 to 0, then fills cells 1 onward from `descriptor`.
// Cells the descriptor does not reach keep their values; a piece that does
// not start with a digit reads as 0; digits after the 14th fill nothing.
void parseDescriptor(EntryBlock& block);

// A cell as a whole number: truncated toward zero, clamped to the 16-bit
// range, a cell that is not a number reads as 0.
int cellValue(const EntryBlock& block, int cell);
int cellValue(const EntryBlock& block, BlockCell cell);

// Field types and display modes by number.
namespace fieldtype {
inline constexpr int Range = 0, FreeText = 1, Unsigned = 2, Signed = 3, UnsignedLeft = 4, SignedLeft = 5,
                     Selection = 6;
}
namespace displaymode {
inline constexpr int Blanks = 0, Dots = 1, Keep = 2, Print = 3, CompletedNumber = 4, Hidden = 5;
}

// The field of cells 1 to 10, each clamped to what a descriptor can hold
// (two-digit cells 0 to 99, one-digit cells 0 to 9),
// so that no value a program sets leads the engine astray.
struct Field {
  int mode = 0;
  int type = 0;  // a type above 6 is a selection field: nothing can be typed
  int column = 1;
  int row = 1;
  int length = 0;  // never below 0
  int minimum = 0;
  int decimals = 0;
  int leaveKeys = 0;
  int options = 0;
  int extraKeys = 0;

  int last() const { return column + length - 1; }
  bool isNumber() const { return type >= fieldtype::Unsigned && type <= fieldtype::SignedLeft; }
  bool isSigned() const { return type == fieldtype::Signed || type == fieldtype::SignedLeft; }
  bool isRightAligned() const { return type == fieldtype::Unsigned || type == fieldtype::Signed; }
  // Options 2 and 7 keep the caller's bounds after the field.
  bool keepsBounds() const { return options == 2 || options == 7; }
};

Field describedField(const EntryBlock& block);

}  // namespace finovar
