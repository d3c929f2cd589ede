#include "tools/sepa/sepa_writer.h"

#include <cstdio>

#include "banking/euro.h"

namespace finovar {

namespace {

std::string_view escapeOf(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&apos;";
    default: return {};
  }
}

// The runs without a character to escape are appended whole.
void appendEscaped(std::string& out, std::string_view text) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view escape = escapeOf(text[i]);
    if (escape.empty()) continue;
    out.append(text.substr(run, i - run));
    out += escape;
    run = i + 1;
  }
  out.append(text.substr(run));
}

}  // namespace

std::string xmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

std::string isoDate(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year % 10000, d.month % 100, d.day % 100);
  return buf;
}

SepaWriter::SepaWriter(std::ostream& out, const SepaVersion& version, DebitTerms terms)
    : out_(out), v_(version), terms_(std::move(terms)) {}

void SepaWriter::pass(bool all) {
  if (!all && text_.size() < 32 * 1024) return;
  out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
  text_.clear();
}

void SepaWriter::open(std::string_view element, std::string_view suffix) {
  indent();
  text_ += '<';
  text_ += element;
  text_ += suffix;
  text_ += ">\n";
  ++depth_;
}

void SepaWriter::close(std::string_view element, std::string_view suffix) {
  --depth_;
  indent();
  text_ += "</";
  text_ += element;
  text_ += suffix;
  text_ += ">\n";
}

void SepaWriter::leaf(std::string_view element, std::string_view text) {
  indent();
  text_ += '<';
  text_ += element;
  text_ += '>';
  appendEscaped(text_, text);
  text_ += "</";
  text_ += element;
  text_ += ">\n";
}

void SepaWriter::leafIn(std::string_view outer, std::string_view element, std::string_view text) {
  open(outer);
  leaf(element, text);
  close(outer);
}

// A bank by its BIC; without one, a debtor's or creditor's agent is
// "NOTPROVIDED" (the SEPA rules' word for an IBAN-only payment).
void SepaWriter::agent(std::string_view party, const std::string& bic) {
  open(party, "Agt");
  open("FinInstnId");
  if (!bic.empty()) leaf(v_.bicElement, bic);
  else leafIn("Othr", "Id", "NOTPROVIDED");
  close("FinInstnId");
  close(party, "Agt");
}

// A party by its name, then its account by the IBAN: <Dbtr>, <DbtrAcct>.
void SepaWriter::partyAndAccount(std::string_view party, const std::string& name, const std::string& iban) {
  leafIn(party, "Nm", name);
  open(party, "Acct");
  leafIn("Id", "IBAN", iban);
  close(party, "Acct");
}

void SepaWriter::begin(const DocumentHead& head) {
  text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"";
  text_ += kSepaNamespacePrefix;
  text_ += v_.message;
  text_ += "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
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
  agent(v_.ownParty, g.ownBic);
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
  indent();
  text_ += "<InstdAmt Ccy=\"EUR\">";
  text_ += centsForBank(p.euroCents);
  text_ += "</InstdAmt>\n";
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
  if (debit || !p.otherBic.empty()) agent(v_.otherParty, p.otherBic);
  partyAndAccount(v_.otherParty, p.otherName, p.otherIban);
  if (!p.remittance.empty()) leafIn("RmtInf", "Ustrd", p.remittance);
  close(v_.transaction);
  pass(false);
}

void SepaWriter::endGroup() { close("PmtInf"); }

void SepaWriter::end() {
  close(v_.root);
  text_ += "</Document>\n";
  depth_ = 0;
  pass(true);
}

}  // namespace finovar
