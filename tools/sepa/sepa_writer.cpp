#include "tools/sepa/sepa_writer.h"

#include <cstdio>

#include "banking/euro.h"

namespace finovar {

std::string xmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string isoDate(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return buf;
}

SepaWriter::SepaWriter(std::ostream& out, const SepaVersion& version, DebitTerms terms)
    : out_(out), v_(version), terms_(std::move(terms)) {}

void SepaWriter::open(std::string_view element) {
  out_ << std::string(2 * depth_, ' ') << '<' << element << ">\n";
  ++depth_;
}

void SepaWriter::close(std::string_view element) {
  --depth_;
  out_ << std::string(2 * depth_, ' ') << "</" << element << ">\n";
}

void SepaWriter::leaf(std::string_view element, std::string_view text) {
  out_ << std::string(2 * depth_, ' ') << '<' << element << '>' << xmlEscaped(text) << "</" << element << ">\n";
}

void SepaWriter::leafIn(std::string_view outer, std::string_view element, std::string_view text) {
  open(outer);
  leaf(element, text);
  close(outer);
}

// A bank by its BIC; without one, a debtor's or creditor's agent is
// "NOTPROVIDED" (the SEPA rules' word for an IBAN-only payment).
void SepaWriter::agent(std::string_view element, const std::string& bic) {
  open(element);
  open("FinInstnId");
  if (!bic.empty()) leaf(v_.bicElement, bic);
  else leafIn("Othr", "Id", "NOTPROVIDED");
  close("FinInstnId");
  close(element);
}

// A party by its name, then its account by the IBAN: <Dbtr>, <DbtrAcct>.
void SepaWriter::partyAndAccount(std::string_view party, const std::string& name, const std::string& iban) {
  leafIn(party, "Nm", name);
  const std::string account = std::string(party) + "Acct";
  open(account);
  leafIn("Id", "IBAN", iban);
  close(account);
}

void SepaWriter::begin(const DocumentHead& head) {
  out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out_ << "<Document xmlns=\"" << kSepaNamespacePrefix << v_.message
       << "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
  depth_ = 1;
  open(v_.root);
  open("GrpHdr");
  leaf("MsgId", head.messageId);
  leaf("CreDtTm", head.created);
  leaf("NbOfTxs", std::to_string(head.count));
  leaf("CtrlSum", centsForBank(head.euroCents));
  leafIn("InitgPty", "Nm", head.initiator);
  close("GrpHdr");
}

void SepaWriter::beginGroup(const GroupHead& g) {
  const bool debit = v_.kind == PaymentKind::Debit;
  open("PmtInf");
  leaf("PmtInfId", g.id);
  leaf("PmtMtd", v_.method);
  leaf("NbOfTxs", std::to_string(g.count));
  leaf("CtrlSum", centsForBank(g.euroCents));
  open("PmtTpInf");
  leafIn("SvcLvl", "Cd", "SEPA");
  if (debit) {
    leafIn("LclInstrm", "Cd", "CORE");
    leaf("SeqTp", g.sequence);
  }
  close("PmtTpInf");
  if (v_.dateInDt) leafIn(v_.dateElement, "Dt", isoDate(g.date));
  else leaf(v_.dateElement, isoDate(g.date));
  partyAndAccount(v_.ownParty, g.ownName, g.ownIban);
  agent(std::string(v_.ownParty) + "Agt", g.ownBic);
  leaf("ChrgBr", "SLEV");
  if (debit) {
    open("CdtrSchmeId");
    open("Id");
    open("PrvtId");
    open("Othr");
    leaf("Id", terms_.creditorId);
    leafIn("SchmeNm", "Prtry", "SEPA");
    close("Othr");
    close("PrvtId");
    close("Id");
    close("CdtrSchmeId");
  }
}

void SepaWriter::payment(const Payment& p, std::string_view endToEndId) {
  const bool debit = v_.kind == PaymentKind::Debit;
  open(v_.transaction);
  leafIn("PmtId", "EndToEndId", endToEndId);
  if (v_.amountInAmt) open("Amt");
  out_ << std::string(2 * depth_, ' ') << "<InstdAmt Ccy=\"EUR\">" << centsForBank(p.euroCents) << "</InstdAmt>\n";
  if (v_.amountInAmt) close("Amt");
  if (debit) {
    open("DrctDbtTx");
    open("MndtRltdInf");
    leaf("MndtId", p.mandateId);
    leaf("DtOfSgntr", isoDate(p.mandateSigned));
    close("MndtRltdInf");
    close("DrctDbtTx");
  }
  // A transfer's creditor agent may be left out (IBAN only); a debtor's
  // agent must be named.
  if (debit || !p.otherBic.empty()) agent(std::string(v_.otherParty) + "Agt", p.otherBic);
  partyAndAccount(v_.otherParty, p.otherName, p.otherIban);
  if (!p.remittance.empty()) leafIn("RmtInf", "Ustrd", p.remittance);
  close(v_.transaction);
}

void SepaWriter::endGroup() { close("PmtInf"); }

void SepaWriter::end() {
  close(v_.root);
  out_ << "</Document>\n";
  depth_ = 0;
}

}  // namespace finovar
