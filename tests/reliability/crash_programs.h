#pragma once
// The programs of the suite with a script of stores each, for the crash tests.
#include <string>
#include <vector>

#include "bank/bank_program.h"
#include "guarantee/garvel_program.h"
#include "tests/reliability/crash_harness.h"

namespace finovar::crash {

inline std::string times(int n, const std::string& keys) {
  std::string all;
  for (int i = 0; i < n; ++i) all += keys;
  return all;
}

inline std::vector<Program> storingPrograms(int stores) {
  const auto bank = [](Host& h) { runBankProgram(h, Edition::Standard); };
  return {
      {"payees", "Konto.dat", 180,
       times(stores, "{Down}{Down}{Down}{Down}{Enter}Kunde{Enter}{F1}1000{F1}1{F1}{F1}{F1}5{Enter}{F1}text{Enter}s"),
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
  };
}

}  // namespace finovar::crash
