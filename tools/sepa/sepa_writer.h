#pragma once
// Writes a SEPA payment file (ISO 20022 XML, UTF-8) piece by piece, so that
// a file of any size goes out without being held: the head with the totals,
// then each payment group with its payments. What differs between versions
// comes from the version's row (sepa_versions.h).
#include <ostream>
#include <string>
#include <string_view>

#include "platform/host/clock.h"
#include "tools/sepa/payment.h"
#include "tools/sepa/sepa_versions.h"

namespace finovar {

// The text with &, <, >, " and ' as XML writes them.
std::string xmlEscaped(std::string_view text);

struct DocumentHead {
  std::string messageId;  // at most the version's id length
  std::string created;    // "2026-12-31T10:15:00"
  long long count = 0, euroCents = 0;
  std::string initiator;  // SEPA text
};

struct GroupHead {
  std::string id;
  Date date;
  std::string ownName, ownIban, ownBic;
  long long count = 0, euroCents = 0;
  std::string sequence;  // debits: FRST, RCUR, OOFF, FNAL
};

// What a direct-debit file says of the creditor.
struct DebitTerms {
  std::string creditorId;
};

class SepaWriter {
 public:
  // `terms` is needed for a debit version and ignored for transfers.
  SepaWriter(std::ostream& out, const SepaVersion& version, DebitTerms terms = {});
  void begin(const DocumentHead& head);
  void beginGroup(const GroupHead& group);
  void payment(const Payment& p, std::string_view endToEndId);
  void endGroup();
  void end();

 private:
  // An element's name may come in two parts: "Dbtr" and "Acct".
  void open(std::string_view element, std::string_view suffix = {});
  void close(std::string_view element, std::string_view suffix = {});
  void leaf(std::string_view element, std::string_view text);
  // <outer><element>text</element></outer>
  void leafIn(std::string_view outer, std::string_view element, std::string_view text);
  // <PartyAgt> for party "Dbtr" or "Cdtr"
  void agent(std::string_view party, const std::string& bic);
  void partyAndAccount(std::string_view party, const std::string& name, const std::string& iban);
  void indent() { text_.append(2 * static_cast<std::size_t>(depth_), ' '); }
  // Hands the text to the stream when a block has gathered, or all of it.
  void pass(bool all);

  std::ostream& out_;
  const SepaVersion& v_;
  DebitTerms terms_;
  int depth_ = 0;
  // The file is built here and passed on in blocks.
  std::string text_;
};

// "2026-12-31"
std::string isoDate(const Date& d);

}  // namespace finovar
