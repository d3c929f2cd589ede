#pragma once
// The two editions of the bank program, built from one code base: the
// standard edition (tambro1) and the extended one (kestil1), whose transfer
// and direct-debit records and forms carry more text.
#include <string>

namespace finovar {

enum class Edition { Standard, Extended };

inline const char* programName(Edition e) { return e == Edition::Standard ? "tambro1" : "kestil1"; }
// Prefixes of the yearly files, followed by the two-digit year.
inline std::string transferFilePrefix(Edition e) { return e == Edition::Standard ? "NUEBER." : "UEBER."; }
inline std::string debitFilePrefix(Edition e) { return e == Edition::Standard ? "NLAST." : "LAST."; }
inline std::string transferMaskName(Edition e) { return e == Edition::Standard ? "neingabe.msk" : "EINGABE.msk"; }

}  // namespace finovar
