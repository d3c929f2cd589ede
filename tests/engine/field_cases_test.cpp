// Fields from descriptor, content, bounds and keys to exit code, content,
// value and the field as it stands on the screen afterwards.
#include <gtest/gtest.h>

#include "engine/descriptor.h"
#include "engine_rig.h"

namespace finovar::enginetest {
namespace {

// Runs the engine over single fields through the Rig and checks what comes back: exit code,
// content, both number forms and, where a case asks for it, the cells on the screen. Most cases
// are rows of one table; the tests after it cover function keys, bounds that outlive a call, and
// descriptors too short to fill their cells. The EntryBlock is shared between calls, so whatever a
// call does not overwrite acts on the next one. Table cases therefore get a fresh Rig, while the
// carry-over tests reuse one and depend on the order of their calls.
struct FieldCase {
  const char* what;
  const char* descriptor;
  const char* content;
  // Empty braces keep the Bounds defaults: characters A to Z, and min and max both 0, which means
  // no range check rather than "must be 0".
  Bounds bounds;
  // Names in braces are single keys, the rest is typed as it stands. The script has to end exactly
  // where the field does: a missing key leaves the call waiting, a surplus one is counted as left
  // over.
  const char* keys;
  // 0 is Enter or typing the last position, 1 is Down, PgDn or F1, 2 is Up or F2, 3 is Esc, 4 is
  // F10 when the extra keys are on.
  int exitCode;
  // Compared with its blanks. In free text, Enter pads to the field length ("Neu" comes back with
  // five blanks in 8 positions), while Down and Up give the entry value back unpadded.
  const char* result;        // content on return
  // Read from the start of the content, so "12" with blanks behind it gives 12 and plain words
  // give 0. Leaving by F10 gives 0 even when the content is "12.0".
  double value;              // valueDouble on return
  // Null skips the screen check. Otherwise it must be as long as the field, blanks included;
  // hidden yes/no expects one blank here although the content is "J".
  const char* field = nullptr;  // the field's cells after the call, when checked
};

// Descriptors used below.
constexpr const char* kText8 = "213207080107";      // free text, col 32 row 7, 8 long, at least 1, all leave keys
// Only the minimum differs, digits 9 and 10: 00 instead of 01. With it, Enter on an untouched
// field returns the entry value instead of being refused.
constexpr const char* kText8Empty = "213207080007";  // the same, may stay empty
// Short enough to trace the editing keys by hand: over "abcde", typing ab and then Del leaves
// "abde ", and three times Right takes over d, e and the blank. That fills position 5, so no Enter
// is needed.
constexpr const char* kText5 = "210103050007";      // free text, col 1 row 3, 5 long
// Two decimals and the point leave three positions for whole digits. 500 becomes "500.00"; 1234
// would need seven positions, so Enter starts the field again and Esc then returns "1234.0".
constexpr const char* kMoney6 = "221005060027";     // number right-aligned, col 10 row 5, 6 long, 2 decimals
// Type 3 instead of 2 admits a minus, but just as the first character: "-,5" gives -0.50, while
// "1-2" drops the minus and gives 12.
constexpr const char* kSigned6 = "231005060027";    // the same with sign
// Without decimals the comma is refused and typing goes on, so "1,5" ends as 15.
constexpr const char* kWhole6 = "221005060007";     // number right-aligned, no decimals
// The blanks go behind the number: 12 becomes "12.00" and five blanks. Left empty, Esc gives ".00"
// here, where the right-aligned field gives "0.00".
constexpr const char* kLeft10 = "245715100027";     // number left-aligned, col 57 row 15, 10 long, 2 decimals
// Type 0 takes its characters from lowChar to highChar, so the bounds of a case change what this
// field accepts. With low "X" above high "B" just these two pass: "abx" gives "BX".
constexpr const char* kCaps5 = "001005050007";      // capitals A..Z, col 10 row 5, 5 long, blanks painted
// The 13th digit, option 1, narrows the entry to J and N: x is refused although it lies within A
// to Z. The first accepted key fills the field and ends it.
constexpr const char* kYesNo = "1018100100001";     // yes/no, one position, dots painted
// F10 needs both the 9 in the last digit and leave keys of at least 2; the table has a case for
// each one missing. It also leaves below the minimum of 10, with four characters typed.
constexpr const char* kDate = "11211610100709";     // dotted date field with the extra keys

// A refused or out-of-range entry does not end the call, so such cases need a second way out, as
// in "500{Enter}{Esc}".
const FieldCase kCases[] = {
    // Free text.
    {"typed over the old value", kText8, "Alt", {}, "Neu{Enter}", 0, "Neu     ", 0, "Neu     "},
    {"Enter below the minimum is refused", kText8, "Alt", {}, "{Enter}{Esc}", 3, "Alt", 0, "Alt     "},
    {"Down keeps the entry value after typing", kText8, "Alt", {}, "Neu{Down}", 1, "Alt", 0},
    {"PgDn and F1 duplicate", kText8, "Alt", {}, "x{PgDn}", 1, "Alt", 0},
    {"F1 arrives as @", kText8, "Alt", {}, "{F1}", 1, "Alt", 0},
    {"Up goes back", kText8, "Alt", {}, "Neu{Up}", 2, "Alt", 0},
    {"F2 arrives as ^", kText8, "Alt", {}, "{F2}", 2, "Alt", 0},
    {"empty content, minimum 0, Enter", kText8Empty, "", {}, "{Enter}", 0, "        ", 0},
    {"Enter with nothing typed gives the entry value", kText8Empty, "Alt", {}, "{Enter}", 0, "Alt     ", 0},
    {"? opens help at the third position", kText8, "", {}, "ab?c{Enter}", 0, "abc     ", 0},
    {"typing the last position completes", kText8, "", {}, "12345678", 0, "12345678", 12345678},
    {"free text takes umlauts and blanks", kText8, "", {}, "Ä ö ß{Enter}", 0, "Ä ö ß   ", 0},
    {"Backspace and Left delete the last character", kText8, "", {}, "abc{Bksp}d{Left}e{Enter}", 0, "abe     ", 0},
    {"a longer content is kept whole, cut on exit", kText8, "ABCDEFGHIJ", {}, "{Esc}", 3, "ABCDEFGH", 0,
     "ABCDEFGH"},
    // Numbers of 6 positions with 2 decimals, right-aligned.
    {"12 and Enter", kMoney6, "", {}, "12{Enter}", 0, " 12.00", 12, " 12.00"},
    {"no room for the decimals starts again", kMoney6, "", {}, "1234{Enter}{Esc}", 3, "1234.0", 1234},
    {"a value that fills the field is left as given", kMoney6, "123.4", {}, "{F1}", 1, "123.4", 123.4,
     "123.4 "},
    {"comma first", kMoney6, "", {}, ",5{Enter}", 0, "  0.50", 0.5},
    {"comma alone", kMoney6, "", {}, ",{Enter}", 0, "  0.00", 0},
    {"the third decimal is refused", kMoney6, "", {}, "12,345{Enter}", 0, " 12.34", 12.34},
    {"a second point is refused", kMoney6, "", {}, "1.2.{Enter}", 0, "  1.20", 1.2},
    {"nothing typed is 0", kMoney6, "", {}, "{Enter}", 0, "  0.00", 0},
    {"a blank is typed as 0", kMoney6, "", {}, "1 {Enter}", 0, " 10.00", 10},
    {"letters are refused", kMoney6, "", {}, "1a2{Enter}", 0, " 12.00", 12},
    {"minus refused without sign", kMoney6, "", {}, "-5{Enter}", 0, "  5.00", 5},
    {"ESC on an empty number field", kMoney6, "", {}, "{Esc}", 3, "  0.00", 0},
    {"a long number content is cut", kMoney6, "  123456789", {}, "{Esc}", 3, "123456", 123456},
    {"minus then comma", kSigned6, "", {}, "-,5{Enter}", 0, " -0.50", -0.5},
    {"minus only at the field start", kSigned6, "", {}, "1-2{Enter}", 0, " 12.00", 12},
    {"comma refused without decimals", kWhole6, "", {}, "1,5{Enter}", 0, "    15", 15},
    // Left-aligned.
    {"left-aligned 12", kLeft10, "", {}, "12{Enter}", 0, "12.00     ", 12},
    {"left-aligned entry value completed on Down", kLeft10, "123.4", {}, "{Down}", 1, "123.40    ", 123.4},
    {"left-aligned empty on ESC", kLeft10, "", {}, "{Esc}", 3, ".00       ", 0},
    {"End takes the old number over", kLeft10, "12.5", {}, "{End}0{Enter}", 0, "12.50     ", 12.5},
    // Range check.
    {"out of range starts again, ESC leaves", kMoney6, "", {.min = 1, .max = 100}, "500{Enter}{Esc}", 3,
     "500.00", 500},
    {"in range", kMoney6, "", {.min = 1, .max = 100}, "50{Enter}", 0, " 50.00", 50},
    {"no range check going back", kMoney6, "500", {.min = 1, .max = 100}, "{Up}", 2, "500", 500},
    {"Down with a value out of range starts again", kMoney6, "500", {.min = 1, .max = 100}, "{Down}7{Enter}",
     0, "  7.00", 7},
    {"the range applies to text fields too", kText8, "", {.min = 1, .max = 9}, "12{Enter}5{Enter}", 0,
     "5       ", 5},
    // Characters from a range.
    {"capitals: lower case raised, digits refused", kCaps5, "", {}, "ab1c{Enter}", 0, "ABC  ", 0, "ABC  "},
    {"Right over a blank is refused", kCaps5, "A B", {}, "{Right}{Right}{Enter}", 0, "A    ", 0},
    {"a long range content keeps its end", kCaps5, "ABCDEFG", {}, "{Esc}", 3, "CDEFG", 0},
    {"j is taken as J", kYesNo, "", {}, "j", 0, "J", 0, "J"},
    {"x is refused, n taken", kYesNo, "", {}, "xn", 0, "N", 0},
    {"digits class", kCaps5, "", {.low = "0", .high = "9"}, "1a2{Enter}", 0, "12   ", 12},
    {"other range", kCaps5, "", {.low = "a", .high = "m"}, "anz{Enter}", 0, "a    ", 0},
    {"either-or pair", kCaps5, "", {.low = "X", .high = "B"}, "abx{Enter}", 0, "BX   ", 0},
    // Number taking over a blank.
    {"Right over a blank types 0", "241005060007", "1 2", {}, "{Right}{Right}{Right}{Enter}", 0, "102   ", 102},
    // Editing routines.
    {"Home twice: Enter gives the entry value", kText8Empty, "Alt", {}, "{Home}{Home}{Enter}", 0, "Alt     ", 0},
    {"Home takes the typed part into the display copy", kText5, "abcde", {}, "XY{Home}{Right}{Right}{Right}{Enter}",
     0, "XYc  ", 0},
    {"Del in the middle", kText5, "abcde", {}, "ab{Del}{Right}{Right}{Right}", 0, "abde ", 0},
    {"Del on the last but one position", kText5, "abcde", {}, "abc{Del}{Right}{Right}", 0, "abcde", 0},
    {"Del on the last position", kText5, "abcde", {}, "abcd{Del}{Right}", 0, "abcde", 0},
    {"Del before typing", kText5, "abcde", {}, "{Del}{End}{Enter}", 0, "bcde ", 0},
    {"Ins opens a blank", kText5, "abcde", {}, "a{Ins}{Right}{Right}{Right}{Right}", 0, "a bcd", 0},
    {"End in free text", kText5, "abcde", {}, "{End}x", 0, "abcdx", 0},
    {"Ctrl+Right jumps to the next blank", "210103080007", "ab cd ef", {}, "{CtrlRight}X{Enter}", 0, "abX     ", 0},
    {"Ctrl+Left is Home", kText5, "abcde", {}, "XY{CtrlLeft}{Right}{Right}{Right}{Enter}", 0, "XYc  ", 0},
    // Selection.
    {"selection: Enter gives the entry value", "261005050007", "Wahl", {}, "x{Right}{Enter}", 0, "Wahl", 0},
    {"selection: Down", "261005050007", "Wahl", {}, "{Down}", 1, "Wahl", 0},
    // Extra keys.
    {"F10 ends a date field with what was typed", kDate, "", {}, "12.0{F10}", 4, "12.0", 0, "12.0......"},
    {"F2 in a date field is still the back key", kDate, "", {}, "12{F2}", 2, "          ", 0},
    {"F10 without extra keys has no effect", "112116100007", "", {}, "12{F10}{Enter}", 0, "12        ", 12},
    {"F10 with leave keys below 2 has no effect", "11211610000109", "", {}, "12{F10}{Enter}", 0, "12        ", 12},
    // Hidden entry.
    {"hidden yes/no", "5018010101021", "", {}, "j", 0, "J", 0, " "},
    // A field without positions takes no key.
    {"length 0 is given back", "211005000007", "keep", {}, "", 0, "keep", 0},
};

TEST(FieldCases, Table) {
  for (const FieldCase& c : kCases) {
    // A new Rig for each case, since cells, bounds and the engine's stored texts would otherwise
    // carry over.
    Rig rig;
    // A call that still waits for a key has no result to compare, so the assertion stops the whole
    // table here and prints the screen.
    ASSERT_TRUE(rig.call(c.descriptor, c.content, c.keys, c.bounds)) << c.what << "\n" << rig.dump();
    EXPECT_EQ(rig.block.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(rig.content(), c.result) << c.what;
    EXPECT_DOUBLE_EQ(rig.block.valueDouble, c.value) << c.what;
    // The cast is needed because values like 12.34 differ between float and double.
    EXPECT_EQ(rig.block.valueSingle, static_cast<float>(c.value)) << c.what;
    EXPECT_EQ(rig.test.terminal.keysLeft(), 0u) << c.what << ": keys left over";
    if (c.field) {
      // The cells still hold the parsed descriptor after the call, so row, column and length need
      // not be repeated in the table.
      const Field f = describedField(rig.block);
      EXPECT_EQ(rig.text(f.row, f.column, f.length), c.field) << c.what;
    }
  }
}

// These keys end the field with what was typed, unpadded, instead of giving the entry value back
// as Down and Up do.
TEST(FieldCases, FunctionKeysEndTheFieldWithTheirCodes) {
  struct Case {
    const char* key;
    int exitCode;
  } cases[] = {{"{F10}", 4}, {"{F2}", 6}, {"{F5}", 7}, {"{F6}", 8}, {"{F9}", 9}, {"{F4}", 10}};
  for (const Case& c : cases) {
    Rig rig;
    // With its soft key text in place F2 arrives as ^ and gives 2, as in the table; cleared, it
    // gives 6.
    rig.host.keyboard.softKeys[1].clear();  // F2 and F4 arrive as function keys
    rig.host.keyboard.softKeys[3].clear();
    ASSERT_TRUE(rig.call(kDate, "01.01.1990", std::string("3") + c.key));
    EXPECT_EQ(rig.block.exitCode, c.exitCode) << c.key;
    EXPECT_EQ(rig.content(), "3") << c.key;
    // The content "3" would read as 3, but these exits leave the value at 0.
    EXPECT_EQ(rig.block.valueDouble, 0) << c.key;
  }
}

// The 13th digit decides: 2 or 7 keeps the bounds, none or 1 sets them back. A 14th digit does not
// disturb this.
TEST(FieldCases, BoundsKeptOnlyWithOptionTwoOrSeven) {
  struct Case {
    const char* descriptor;
    bool kept;
  } cases[] = {{"221005060027", false}, {"2210050600272", true}, {"2210050600277", true},
               {"2210050600271", false}, {"22100506002729", true}};
  for (const Case& c : cases) {
    Rig rig;
    // 5 lies within 1 to 100, so Enter returns at once and the bounds seen afterwards are what the
    // call left behind.
    ASSERT_TRUE(rig.call(c.descriptor, "", "5{Enter}", {.low = "B", .high = "Y", .min = 1, .max = 100}));
    if (c.kept) {
      EXPECT_EQ(rig.block.minValue, 1) << c.descriptor;
      EXPECT_EQ(rig.block.maxValue, 100) << c.descriptor;
      EXPECT_EQ(rig.block.lowChar, "B") << c.descriptor;
    } else {
      // Set back means the start values, 0 to 0 and A to Z, not the values the caller passed in.
      EXPECT_EQ(rig.block.minValue, 0) << c.descriptor;
      EXPECT_EQ(rig.block.maxValue, 0) << c.descriptor;
      EXPECT_EQ(rig.block.lowChar, "A") << c.descriptor;
      EXPECT_EQ(rig.block.highChar, "Z") << c.descriptor;
    }
  }
  // The kept range is in force in the next field.
  Rig rig;
  ASSERT_TRUE(rig.call("2210050600272", "", "5{Enter}", {.min = 1, .max = 10}));
  rig.test.terminal.type("50{Enter}7{Enter}");
  // Filled in by hand because rig.call would overwrite the kept bounds. 50 is above the kept
  // maximum of 10 and starts the field again, then 7 passes.
  rig.block.descriptor = "221005060027";
  rig.block.content.clear();
  rig.engine.INPUT80C(rig.block);
  EXPECT_EQ(rig.content(), "  7.00");
  // The second descriptor has no option digit, so the kept range ends with this field.
  EXPECT_EQ(rig.block.maxValue, 0);
}

TEST(FieldCases, ShortDescriptorsKeepTheCellsTheyDoNotReach) {
  Rig rig;
  ASSERT_TRUE(rig.call("213219230005", "", "{Esc}"));  // cell 8 = 5: ESC allowed
  EXPECT_EQ(rig.block.exitCode, 3);
  // One digit short: cell 7 reads 7, cell 8 stays 5, so ESC still leaves.
  ASSERT_TRUE(rig.call("21321923007", "", "{Esc}"));
  EXPECT_EQ(rig.block.exitCode, 3);
  // With eleven digits the 7 meant for the leave keys lands in the decimals, and the leave keys
  // stay at 5 from the call before.
  EXPECT_EQ(rig.block.cell(BlockCell::Decimals), 7);
  EXPECT_EQ(rig.block.cell(BlockCell::LeaveKeys), 5);
  // A 14-digit descriptor, then a 12-digit one: cells 9 and 10 are 0 again.
  ASSERT_TRUE(rig.call(kDate, "", "{Esc}"));
  EXPECT_EQ(rig.block.cell(BlockCell::ExtraKeys), 9);
  // If the 9 were still in the extra keys cell, F10 would end the field before the x is typed.
  ASSERT_TRUE(rig.call(kText8, "", "{F10}x{Enter}"));
  EXPECT_EQ(rig.block.cell(BlockCell::Options), 0);
  EXPECT_EQ(rig.block.cell(BlockCell::ExtraKeys), 0);
  EXPECT_EQ(rig.content(), "x       ");
}

// A change screen writes the stored value where the field is and reads the
// field in display mode 2: Enter on what is shown, untyped, keeps it.
TEST(FieldCases, EnterConfirmsTheValueAKeptFieldShows) {
  struct Case {
    const char* what;
    const char* descriptor;
    const char* shown;  // what the screen shows at the field before the call
    const char* content;
    const char* keys;
    int exitCode;
    const char* result;
    double value;
    double max = 100000;
  } cases[] = {
      {"an amount", "225909090027", "  1000.00", " 1000", "{Enter}", 0, "  1000.00", 1000},
      {"an amount shown rounded to its decimals", "225817100027", " 246913.41", " 246913.4", "{Enter}", 0,
       " 246913.40", 246913.4, 999999},
      {"a post code of at least 4 digits", "243209040407", "8000", "8000", "{Enter}", 0, "8000", 8000},
      {"a date of at least 10 characters", "212607101007", "01.02.2027", "01.02.2027", "{Enter}", 0, "01.02.2027",
       1.02},
      {"a text longer than the field, shown cut", "212611190007", "B-2027-002", "B-2027-002          ", "{Enter}",
       0, "B-2027-002         ", 0},
      {"the range still applies", "225909090027", "200000.00", " 200000", "{Enter}50{Enter}", 0, "    50.00", 50},
      {"typed over and rubbed out: the screen shows another value", "243209040407", "8000", "8000",
       "9{Bksp}{Enter}{Esc}", 3, "8000", 8000},
      {"nothing shown: the minimum is asked for", "243209040407", "    ", "8000", "{Enter}{Esc}", 3, "8000", 8000},
      {"another value shown: a number is 0", "225909090027", "    12.00", " 1000", "{Enter}", 0, "     0.00", 0},
      {"dotted fields are not display mode 2", "143209040407", "8000", "8000", "{Enter}{Esc}", 3, "8000", 8000},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.block.descriptor = c.descriptor;
    parseDescriptor(rig.block);
    const Field f = describedField(rig.block);
    rig.host.video.writeAt(f.row, f.column, c.shown, makeAttr(15, 0));
    ASSERT_TRUE(rig.call(c.descriptor, c.content, c.keys, {.max = c.max})) << c.what << "\n" << rig.dump();
    EXPECT_EQ(rig.block.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(rig.content(), c.result) << c.what;
    EXPECT_DOUBLE_EQ(rig.block.valueDouble, c.value) << c.what;
    EXPECT_EQ(rig.test.terminal.keysLeft(), 0u) << c.what << ": keys left over";
  }
}

}  // namespace
}  // namespace finovar::enginetest
