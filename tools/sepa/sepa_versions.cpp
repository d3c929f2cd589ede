#include "tools/sepa/sepa_versions.h"

namespace finovar {

const std::vector<SepaVersion>& sepaVersions() {
  using K = PaymentKind;
  static const std::vector<SepaVersion> versions = {
      // code, message, kind, root, method, date, in Dt, BIC, own, other, transaction, Amt, name, remittance, id
      {"09", "pain.001.001.09", K::Transfer, "CstmrCdtTrfInitn", "TRF", "ReqdExctnDt", true, "BICFI", "Dbtr", "Cdtr",
       "CdtTrfTxInf", true, 70, 140, 35},
      {"03", "pain.001.001.03", K::Transfer, "CstmrCdtTrfInitn", "TRF", "ReqdExctnDt", false, "BIC", "Dbtr", "Cdtr",
       "CdtTrfTxInf", true, 70, 140, 35},
      {"08", "pain.008.001.08", K::Debit, "CstmrDrctDbtInitn", "DD", "ReqdColltnDt", false, "BICFI", "Cdtr", "Dbtr",
       "DrctDbtTxInf", false, 70, 140, 35},
      {"02", "pain.008.001.02", K::Debit, "CstmrDrctDbtInitn", "DD", "ReqdColltnDt", false, "BIC", "Cdtr", "Dbtr",
       "DrctDbtTxInf", false, 70, 140, 35},
  };
  return versions;
}

const SepaVersion& defaultSepaVersion(PaymentKind kind) {
  return *sepaVersionNamed(kind, kind == PaymentKind::Transfer ? "09" : "08");
}

const SepaVersion* sepaVersionNamed(PaymentKind kind, std::string_view code) {
  for (const SepaVersion& v : sepaVersions())
    if (v.kind == kind && (code == v.code || code == v.message || (code.size() == 1 && code == v.code.substr(1))))
      return &v;
  return nullptr;
}

}  // namespace finovar
