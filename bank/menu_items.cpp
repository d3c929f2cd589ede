#include "bank/menu_items.h"

#include "bank/functions.h"

namespace finovar {

const std::array<MenuItem, kMenuItems>& menuItems() {
  static const std::array<MenuItem, kMenuItems> items = {{
      {4, "ADRESSEN - VERWALTUNG...", "202604010007", startAddressManager},
      {5, "Bürgschaftsverwaltung...", "202605010007", startGuaranteeRegister},
      {6, "Benutzerkonto Anlegen...", "202606010007", createUserAccount},
      {7, "Benutzerkonto Anzeigen..", "202607010007", showUserAccount},
      {8, "Empfängerkonto Anlegen..", "202608010007", createPayeeAccount},
      {9, "Empfängerkonto Anzeigen.", "202609010007", showPayeeAccount},
      {10, "Informationen...........", "202610010007", runInformation},
      {11, "Überweisungen Anlegen...", "202611010007", enterTransfers},
      {12, "Überweisungen Anzeigen..", "202612010007", showTransfers},
      {13, "Lastschriften Anlegen...", "202613010007", enterDebits},
      {14, "Lastschriften Anzeigen..", "202614010007", showDebits},
      {15, "Kürzungen Anlegen.......", "202615010007", newDeduction},
      {16, "Kürzungen Anzeigen......", "202616010007", showDeductions},
      {17, "Scheckausgang Anlegen...", "202617010007", newCheque},
      {18, "Scheckausgang Anzeigen..", "202618010007", showCheques},
      {19, "Systemjahr Ändern.......", "202619010007", changeSystemYear},
      {20, "Zurück zu Dos...........", "202620010007", nullptr},
  }};
  return items;
}

}  // namespace finovar
