// NewGuarantee: guarantees entered one after another on the form, each
// written as a new record once confirmed.
#include "program/record_io.h"
#include "guarantee/functions.h"
#include "guarantee/guarantee_fields.h"
#include "guarantee/guarantee_masks.h"

namespace finovar {
namespace {

enum class Entered { Stored, Corrected, Abandoned };

// Stores the working copy as a new record: NextRecordNo of the file as it
// is at this moment (under the file's lock), so that a guarantee another
// program added meanwhile is never overwritten. A torn last record is no
// guarantee: the new one is written where it begins.
bool storeNewGuarantee(GarvelProgram& p, RecordFile& file) {
  return appendRecord(p, file, guaranteeLayout().encode(p.edit)) != 0;
}

// Steps 2 to 6: the fields, the confirmation, the store.
Entered enterOne(GarvelProgram& p, RecordFile& file) {
  p.setMessageRow(24);
  p.eb.cell(BlockCell::CursorShown) = 1;
  if (askGuaranteeFields(p, newGuaranteeSteps()) == SequenceEnd::Abandoned) return Entered::Abandoned;
  for (;;) {
    if (!confirmed(p, "5018010101021")) return Entered::Corrected;
    p.setMessageRow(0);
    if (storeNewGuarantee(p, file)) return Entered::Stored;
    // Refused by the disk (told): the same guarantee can be confirmed again.
    p.setMessageRow(24);
  }
}

}  // namespace

GarvelNext newGuarantee(GarvelProgram& p) {
  for (;;) {
    p.host.files.closeAll();
    showGuaranteeMask(p.host, p.currency());
    auto file = openGuarantees(p);
    if (!file) return GarvelNext::ReturnToGuaranteeMenu;
    Entered e;
    while ((e = enterOne(p, *file)) == Entered::Corrected) {
    }
    if (e == Entered::Abandoned) return GarvelNext::ReturnToGuaranteeMenu;
  }
}

}  // namespace finovar
