#pragma once
// The programs of the suite with a script of stores each, for the crash tests.
#include <string>
#include <vector>

#include "bank/accounts.h"
#include "addresses/dormix_program.h"
#include "bank/bank_program.h"
#include "guarantee/garvel_program.h"
#include "tests/reliability/crash_harness.h"

namespace finovar::crash {

inline std::string times(int n, const std::string& keys) {
  std::string all;
  for (int i = 0; i < n; ++i) all += keys;
  return all;
}

// An own account 42 and the payee Huber, for the payments.
inline std::vector<std::pair<std::string, std::string>> accountsAndPayees() {
  return {{"benutzer.dat", userAccountLayout().encode({"Meyer, Hans", "Hauptstr. 1", "5300", "Bonn", "Sparkasse Bonn",
                                                       "Bonn", "12", "42", "38050000", "J"})},
          {"Konto.dat", payeeAccountLayout().encode({"Huber", "Weg 1", "8000", "Muenchen", "1", "Volksbank",
                                                     "Muenchen", "1", "777", "70090100", "Kd.-Nr. 5"})}};
}

inline std::vector<Program> storingPrograms(int stores) {
  const auto bank = [](Host& h) { runBankProgram(h, Edition::Standard); };
  const std::string down = "{Down}";
  return {
      {"payees", "Konto.dat", 180,
       times(stores, "{Down}{Down}{Down}{Down}{Enter}Kunde{Enter}{F1}1000{F1}1{F1}{F1}{F1}5{Enter}70090100text{Enter}s"),
       bank},
      {"accounts", "benutzer.dat", 150,
       times(stores, "{Down}{Down}{Enter}Meyer, Hans{Enter}Hauptstr. 1{Enter}5300Bonn{Enter}Sparkasse{Enter}"
                     "Bonn{Enter}12{Enter}42{Enter}37050198j"),
       bank},
      {"guarantees", "GARVEL.DAT", 252,
       "{Enter}01.02.199031.12.1991Vermerk{Enter}1234.56{Enter}4711-A-1234567890XY123456789012Bauherr "
       "Meier{Enter}Neubau Halle{Enter}Dachdecker{Enter}24690.5{Enter}5{Enter}Gew\xc3\xa4hrleistung{Enter}J" +
           times(stores - 1, times(12, "{F1}") + "J"),
       [](Host& h) { runGarvel(h); }},
      {"transfers", "NUEBER.90", 412,
       times(7, down) + "{Enter}" + times(stores, "42{Enter}Huber{Enter}nText{Enter}{Enter}5{Enter}15.06.1990sn"),
       bank, accountsAndPayees()},
      {"debits", "NLAST.90", 490,
       times(9, down) + "{Enter}" +
           times(stores, "42{Enter}Huber{Enter}n15.06.1990Zeile 1{Enter}Zeile 2{Enter}12,5{Enter}sn"),
       bank, accountsAndPayees()},
      {"addresses", "dormix.dat", 465,
       "{Enter}" + times(stores, "{Enter}Meier{Enter}" + times(12, "{Enter}") + "sn"),
       [](Host& h) { runDormix(h); }},
      {"appointments", "TERMIN.90", 190,
       times(5, down) + "{Enter}" + times(stores, "20.06.199009:3001:30Sch{Enter}Angebot{Enter}Berlin{Enter}"
                                                  "Unterlagen{Enter}sn"),
       [](Host& h) { runDormix(h); }},
      {"deductions", "KUERZ.90", 600,
       times(stores, times(11, down) + "{Enter}0815{Enter}15.06.1990Huber{Enter}1{Enter}2{Enter}A-77{Enter}10{Enter}"
                                       "10{Enter}{F10}Zu teuer{Enter}"),
       bank},
      {"cheques", "SCHECK.90", 300,
       times(stores, times(13, down) + "{Enter}x000123{Enter}15.06.19904711{Enter}Sparkasse{Enter}Huber{Enter}"
                                       "Bonn{Enter}250,5{Enter}Miete Juni{Enter}{Enter}{Enter}{Enter}{Esc}"),
       bank},
  };
}

}  // namespace finovar::crash
