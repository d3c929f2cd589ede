#pragma once
// The functions of GARVEL's menu and the pieces they share. Each function
// owns the screen until it returns what comes next to the menu loop.
#include <memory>
#include <string>

#include "guarantee/garvel_program.h"

namespace finovar {

GarvelNext newGuarantee(GarvelProgram& p);       // item 1
GarvelNext showGuarantees(GarvelProgram& p);     // item 2
GarvelNext reportByDueYear(GarvelProgram& p);    // item 3
GarvelNext backToBankProgram(GarvelProgram& p);  // item 4

// How a branch of ShowGuarantees ends.
enum class ShowNext {
  Again,  // the menu screen back, then ShowGuarantees from its start
  Menu,   // ReturnToGuaranteeMenu
};
ShowNext findByNumber(GarvelProgram& p, RecordFile& file, long long count);
ShowNext listAll(GarvelProgram& p);
ShowNext listByYear(GarvelProgram& p);
// Prints record r (already read); ShowGuarantees starts again afterwards.
void printGuarantee(GarvelProgram& p, const GuaranteeRecord& r);

// GARVEL.DAT opened (created empty when missing); nullptr when it cannot be,
// the user told.
std::shared_ptr<RecordFile> openGuarantees(GarvelProgram& p);
// The number of whole guarantees in the open file (a torn last record is
// none); -1 when its length cannot be read (the user told).
long long guaranteeCount(GarvelProgram& p, RecordFile& file);
// Record n; false when it cannot be read, a read error told. The bytes
// alone let a filter look at a field before the record is decoded.
bool readGuaranteeBytes(GarvelProgram& p, RecordFile& file, long long n, std::string& bytes);
bool readGuarantee(GarvelProgram& p, RecordFile& file, long long n, GuaranteeRecord& out);
// The due year of a record's bytes.
std::string_view dueYearOf(std::string_view bytes);

// The message of an empty register, held until the user ends the field
// the engine reads at the place of the last field.
void tellNoGuarantees(GarvelProgram& p);

// The confirmation " Sind Ihre Eingaben so richtig ?" in the hidden field of
// `descriptor`, asked again on F2/Up; true when the answer is not "N".
bool confirmed(GarvelProgram& p, const char* descriptor);

// An amount as the entry fields are offered it (the number-to-text form).
std::string amountContent(double value);

}  // namespace finovar
