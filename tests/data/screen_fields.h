#pragma once
// Where the programs write on each delivered mask: the fields it reads
// through the field entry engine, the values it writes into the mask, its
// message line and the cells it blanks while a screen is in use. Rows and
// columns count from 1; `len` is the number of cells.
//
// This is the reference for the people who draw the masks and for those who
// build the screens. A mask must leave all these cells blank (a label there
// would stand in a field or under a value), except for Cleared: there the
// mask may hold text, but that row must hold nothing outside the cleared
// cells, or the rest of the text would stay behind alone.
//
// Not listed: what ShowMask itself writes over a mask (title bar, headings,
// "Bankverbindungen", bottom bars) and the headings that the display
// functions write over those; such cells may hold anything.
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace finovar::screens {

enum class Use {
  Field,    // read through the field entry engine
  Value,    // written by the program: a value, a number, a prompt text
  Message,  // the message line of the engine (columns 1 to 79 of its row)
  Cleared,  // blanked by the program while the screen is in use
};

struct Cells {
  int row;
  int col;
  int len;
  Use use;
  std::string_view what;
  // A field's label: the mask shows it on the field's row, ending one to
  // three columns before the field (empty: not checked).
  std::string_view label = {};
};

struct MaskScreen {
  std::string_view file;    // as the program opens it (and as it lands in bin/)
  std::string_view source;  // under data/masks/
  int firstRow;             // the records that ShowMask draws
  int lastRow;
  std::span<const Cells> cells;
  int column = 1;  // the first `width` characters of each record are shown from `column`
  int width = 80;
};

// Two tables as one.
template <std::size_t A, std::size_t B>
constexpr std::array<Cells, A + B> join(const Cells (&a)[A], const Cells (&b)[B]) {
  std::array<Cells, A + B> all{};
  for (std::size_t i = 0; i < A; ++i) all[i] = a[i];
  for (std::size_t i = 0; i < B; ++i) all[A + i] = b[i];
  return all;
}

// ---------------------------------------------------------------- main menu

// The 17 item texts at rows 4 to 20 from column 26, as the program writes
// them when the highlighted bar passes; the mask shows the same texts.
inline constexpr int kMenuFirstRow = 4;
inline constexpr int kMenuColumn = 26;
inline constexpr std::array<std::string_view, 17> kMenuItemTexts = {
    "ADRESSEN - VERWALTUNG...", "Bürgschaftsverwaltung...", "Benutzerkonto Anlegen...",
    "Benutzerkonto Anzeigen..", "Empfängerkonto Anlegen..", "Empfängerkonto Anzeigen.",
    "Informationen...........", "Überweisungen Anlegen...", "Überweisungen Anzeigen..",
    "Lastschriften Anlegen...", "Lastschriften Anzeigen..", "Kürzungen Anlegen.......",
    "Kürzungen Anzeigen......", "Scheckausgang Anlegen...", "Scheckausgang Anzeigen..",
    "Systemjahr Ändern.......", "Zurück zu Dos...........",
};

inline constexpr Cells kMenuCells[] = {
    {1, 12, 4, Use::Field, "new system year, typed over the year of the title bar date"},
};

// ------------------------------------------------------------ user accounts

inline constexpr Cells kUserAccountCells[] = {
    {7, 32, 26, Use::Field, "Name"},
    {7, 63, 7, Use::Value, "record number of the account"},
    {8, 32, 26, Use::Field, "Street"},
    {9, 32, 4, Use::Field, "PostCode"},
    {10, 32, 26, Use::Field, "City"},
    {14, 32, 20, Use::Field, "BankName"},
    {15, 32, 20, Use::Field, "BankPlace"},
    {16, 32, 4, Use::Field, "ExtraNumber"},
    {17, 32, 10, Use::Field, "AccountNo; also the account number asked for by the display"},
    {18, 32, 8, Use::Field, "BankCode"},
    {19, 53, 1, Use::Field, "PrintOwnAccount (J/N)"},
    {19, 53, 4, Use::Value, "PrintOwnAccount as stored (four characters)"},
    {23, 1, 79, Use::Message, "message line"},
};

// ----------------------------------------------------------- payee accounts

inline constexpr Cells kPayeeAccountCells[] = {
    {7, 32, 26, Use::Field, "Name; also the name asked for by the display"},
    {7, 63, 7, Use::Value, "record number of the payee"},
    {8, 32, 26, Use::Field, "Street"},
    {9, 32, 4, Use::Field, "PostCode"},
    {10, 32, 18, Use::Field, "City"},
    {10, 65, 1, Use::Field, "ExtraDigit (1 or 2)"},
    {10, 65, 4, Use::Value, "ExtraDigit as stored (four characters)"},
    {14, 32, 20, Use::Field, "BankName"},
    {15, 32, 20, Use::Field, "BankPlace"},
    {16, 32, 4, Use::Field, "ExtraNumber"},
    {17, 32, 10, Use::Field, "AccountNo"},
    {18, 32, 8, Use::Field, "BankCode"},
    {19, 32, 23, Use::Field, "Agreement"},
    {23, 1, 79, Use::Message, "message line"},
    {24, 1, 80, Use::Cleared, "row 24, cleared once Name has been entered"},
};

// ---------------------------------------------------------------- transfers
// Both editions: entry (EnterTransfers) and display (ShowTransfers) on the
// same mask. "payee" and "user account" are the chosen master records.

inline constexpr Cells kTransferCommon[] = {
    {2, 20, 43, Use::Value, "print range prompt \" Drucke Überweisung-Nr.  von: ... bis: ... \""},
    {2, 50, 3, Use::Field, "first running number to print"},
    {2, 59, 3, Use::Field, "last running number to print"},
    {7, 11, 26, Use::Field, "payee name to look up; its first 20 cells: name for the payee list"},
    {7, 11, 42, Use::Value, "payee Name (23), a blank, City; display: PayeeName (24), PayeeCity (15)"},
    {7, 58, 12, Use::Value, "payee BankCode (8); display: PayeeBankCode (12)"},
    {10, 11, 10, Use::Value, "payee AccountNo; display: PayeeAccountNo"},
    {15, 57, 10, Use::Field, "Amount (display: ######.##)"},
    {18, 30, 23, Use::Value, "Agreement (22) from column 31; display: PayeeAgreement from column 30"},
    {20, 22, 11, Use::Field, "number of the own account to transfer from"},
    {20, 22, 12, Use::Value, "user account AccountNo (10); display: SenderAccountNo (12)"},
    {20, 42, 30, Use::Value, "BankName (17) and City (13) of the user account; display: of the sender"},
    {23, 77, 3, Use::Field, "running number to show; afterwards \"▒▒▒\""},
    {24, 1, 79, Use::Message, "message line"},
    {25, 10, 61, Use::Cleared, "row 25, columns 10 to 70, cleared when a change starts"},
};

inline constexpr Cells kTransferExtendedOnly[] = {
    {10, 27, 35, Use::Value, "payee BankName (20) and BankPlace (15)"},
    {12, 21, 15, Use::Field, "DocumentNo1"},
    {12, 42, 10, Use::Field, "DocumentExtra1"},
    {13, 21, 15, Use::Field, "DocumentNo2"},
    {13, 42, 10, Use::Field, "DocumentExtra2"},
    {14, 21, 15, Use::Field, "DocumentNo3"},
    {14, 42, 10, Use::Field, "DocumentExtra3"},
    {16, 21, 10, Use::Field, "TransferDate"},
    {17, 21, 26, Use::Field, "Remark"},
};

inline constexpr Cells kTransferStandardOnly[] = {
    {10, 27, 35, Use::Value, "payee BankName (20) and BankPlace (15); display: PayeeCity (15) after the bank"},
    {14, 13, 40, Use::Field, "TextLine1"},
    {15, 13, 40, Use::Field, "TextLine2"},
    {17, 17, 10, Use::Field, "TransferDate"},
};

inline constexpr auto kTransferExtendedCells = join(kTransferCommon, kTransferExtendedOnly);
inline constexpr auto kTransferStandardCells = join(kTransferCommon, kTransferStandardOnly);

// ------------------------------------------------------------- direct debits
// Both editions, entry and display. The extended edition has four text lines
// at rows 14 to 17, the standard edition two at rows 15 and 16.

inline constexpr Cells kDebitCells[] = {
    {2, 20, 43, Use::Value, "print range prompt \" Drucke Lastschrift-Nr.  von: ... bis: ... \""},
    {2, 50, 3, Use::Field, "first running number to print"},
    {2, 59, 3, Use::Field, "last running number to print"},
    {7, 11, 26, Use::Field, "payer name to look up; its first 20 cells: name for the payer list"},
    {7, 11, 42, Use::Value, "payer Name (23), a blank, City; display: PayerName (24), PayerCity (15)"},
    {7, 58, 12, Use::Value, "payer BankCode (8); display: PayerBankCode (12)"},
    {10, 11, 10, Use::Value, "payer AccountNo; display: PayerAccountNo"},
    {10, 27, 35, Use::Value, "payer BankName (20) and BankPlace (15)"},
    {12, 40, 10, Use::Field, "DebitDate"},
    {14, 10, 40, Use::Field, "TextLine1 (extended)"},
    {15, 10, 40, Use::Field, "TextLine2 (extended); TextLine1 (standard)"},
    {15, 57, 10, Use::Field, "Amount (display: ######.##)"},
    {16, 10, 40, Use::Field, "TextLine3 (extended); TextLine2 (standard)"},
    {17, 10, 40, Use::Field, "TextLine4 (extended)"},
    {20, 10, 11, Use::Field, "number of the own account to be credited"},
    {20, 10, 12, Use::Value, "user account AccountNo (10); display: CreditorAccountNo (12)"},
    {20, 26, 46, Use::Value, "user Name (23), PostCode, a blank, City (18); display: CreditorName (22), "
                             "CreditorPlace (13)"},
    {23, 77, 3, Use::Field, "running number to show; afterwards \"▒▒▒\""},
    {24, 1, 79, Use::Message, "message line"},
    {25, 10, 61, Use::Cleared, "row 25, columns 10 to 70, cleared when a change starts"},
};

// ---------------------------------------------------------- invoice deductions
// Positions k = 1 to 10 stand on row 10 + k.

inline constexpr Cells kDeductionHead[] = {
    {6, 20, 13, Use::Field, "InvoiceNo; also the invoice number asked for by the display"},
    {6, 63, 10, Use::Field, "TransferDate"},
    {7, 20, 13, Use::Field, "PayeeName"},
    {7, 60, 13, Use::Value, "NetTotal (entry: #######.## DM from column 60; display: ######.## DM from 61)"},
    {22, 28, 45, Use::Field, "Reason"},
    {25, 1, 79, Use::Message, "message line"},
};

inline constexpr Cells kDeductionPosition[] = {
    {0, 9, 4, Use::Field, "PositionNo"},
    {0, 17, 4, Use::Field, "Page"},
    {0, 26, 12, Use::Field, "ArticleNo"},
    {0, 41, 6, Use::Field, "Quantity (display: ###.##)"},
    {0, 49, 10, Use::Field, "UnitPrice (display: #####.##)"},
    {0, 60, 13, Use::Value, "NetAmount (entry: #######.## DM from column 60; display: ######.## DM from 61)"},
};

inline constexpr auto kDeductionCells = [] {
  constexpr std::size_t head = std::size(kDeductionHead);
  constexpr std::size_t perPosition = std::size(kDeductionPosition);
  std::array<Cells, head + 10 * perPosition> all{};
  for (std::size_t i = 0; i < head; ++i) all[i] = kDeductionHead[i];
  for (int k = 1; k <= 10; ++k)
    for (std::size_t i = 0; i < perPosition; ++i) {
      Cells c = kDeductionPosition[i];
      c.row = 10 + k;
      all[head + (k - 1) * perPosition + i] = c;
    }
  return all;
}();

// ---------------------------------------------------------------- cheques
// All fields and values stand in black on light grey on this screen.

inline constexpr Cells kChequeCells[] = {
    {7, 24, 1, Use::Field, "EuroChequeMark (X)"},
    {7, 24, 4, Use::Value, "EuroChequeMark as stored (four characters)"},
    {7, 41, 1, Use::Field, "CashChequeMark (X)"},
    {7, 41, 4, Use::Value, "CashChequeMark as stored (four characters)"},
    {7, 60, 1, Use::Field, "VrChequeMark (X)"},
    {7, 60, 4, Use::Value, "VrChequeMark as stored (four characters)"},
    {9, 24, 13, Use::Field, "ChequeNo; also the cheque number asked for by the display"},
    {9, 60, 10, Use::Field, "IssueDate"},
    {11, 24, 12, Use::Field, "AccountNo"},
    {11, 52, 20, Use::Field, "Bank"},
    {13, 24, 20, Use::Field, "PayeeName"},
    {13, 52, 20, Use::Field, "Place"},
    {15, 53, 9, Use::Field, "Amount"},
    {15, 52, 11, Use::Value, "Amount shown as \"######.##  \""},
    {17, 29, 43, Use::Field, "ReasonLine1"},
    {18, 29, 43, Use::Field, "ReasonLine2"},
    {19, 29, 43, Use::Field, "ReasonLine3"},
    {20, 29, 43, Use::Field, "ReasonLine4"},
    {24, 1, 79, Use::Message, "message line (row 24 is not drawn from the mask)"},
};

// ------------------------------------------------------- guarantee register

// The four item texts at rows 8 to 11 from column 22; the menu field of
// each item is its one position at column 26.
inline constexpr int kGuaranteeMenuFirstRow = 8;
inline constexpr int kGuaranteeMenuColumn = 22;
inline constexpr std::array<std::string_view, 4> kGuaranteeMenuTexts = {
    "Bürgschaften - Anlegen.............", "Bürgschaften - Anzeigen / Ändern...",
    "Drucke nach Terminjahren...........", "Zurück zum Bankmenü................",
};

inline constexpr Cells kGuaranteeMenuCells[] = {
    {20, 67, 7, Use::Value, "the due-year frame of the printout by due year (rows 20 to 22)"},
    {21, 67, 7, Use::Value, "the due-year frame"},
    {22, 67, 7, Use::Value, "the due-year frame"},
    {24, 1, 79, Use::Message, "message line"},
};

// Entry, change and display of one guarantee. The display writes the
// amounts as "########.##" from column 57.
inline constexpr Cells kGuaranteeFormCells[] = {
    {7, 26, 10, Use::Field, "IssueDate", "Ausgabedatum  :"},
    {7, 59, 10, Use::Field, "ReturnDate", "Rückkommdatum:"},
    {9, 26, 19, Use::Field, "ExtraText", "Vermerk       :"},
    {9, 59, 9, Use::Field, "SecurityAmount (entry and change)", "Sicherheit:"},
    {9, 57, 11, Use::Value, "SecurityAmount shown"},
    {11, 26, 19, Use::Field, "CertificateNo", "Urkundennummer:"},
    {11, 26, 20, Use::Field, "certificate number asked for by the display"},
    {11, 59, 12, Use::Field, "AccountNumber", "Konto-Nr. :"},
    {13, 35, 36, Use::Field, "Principal", "Auftraggeber ..........:"},
    {14, 35, 36, Use::Field, "BuildingProject", "Bauvorhaben ...........:"},
    {15, 35, 36, Use::Field, "WorkDone", "Art der Arbeiten ......:"},
    {17, 58, 10, Use::Field, "SecondAmount (entry and change)", "Auftragssumme ...............................:"},
    {17, 57, 11, Use::Value, "SecondAmount shown"},
    {18, 62, 6, Use::Field, "ThirdAmount (entry)"},
    {18, 58, 10, Use::Field, "ThirdAmount (change)", "Sicherheit in Prozent der Auftragssumme .....:"},
    {18, 57, 11, Use::Value, "ThirdAmount shown"},
    {20, 35, 36, Use::Field, "GuaranteeKind", "Bürgschaftsart ........:"},
    {24, 1, 79, Use::Message, "message line"},
};

// ---------------------------------------------------------------- the masks

inline constexpr MaskScreen kMaskScreens[] = {
    {"Bankmenu.msk", "Bankmenu.msk.txt", 1, 25, kMenuCells},
    {"Benutzer.msk", "Benutzer.msk.txt", 2, 25, kUserAccountCells},
    {"konto.msk", "konto.msk.txt", 2, 25, kPayeeAccountCells},
    {"EINGABE.msk", "EINGABE.msk.txt", 2, 25, kTransferExtendedCells},
    {"neingabe.msk", "neingabe.msk.txt", 2, 25, kTransferStandardCells},
    {"lastkto.cp2", "lastkto.cp2.txt", 2, 25, kDebitCells},
    {"kuerz.msk", "kuerz.msk.txt", 2, 25, kDeductionCells},
    {"scheck.msk", "scheck.msk.txt", 2, 23, kChequeCells},
    {"bgmaske.CP2", "bgmaske.CP2.txt", 3, 22, kGuaranteeMenuCells, 18, 43},
    {"burgsch.CP2", "burgsch.CP2.txt", 2, 23, kGuaranteeFormCells, 8, 65},
};

}  // namespace finovar::screens
