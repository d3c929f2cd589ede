#include "tools/sepa/sepa_run.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "banking/creditor_id.h"
#include "banking/sepa_text.h"
#include "tools/export/record_kinds.h"
#include "tools/sepa/output_file.h"
#include "engine/start_values.h"
#include "tools/sepa/payment_dates.h"
#include "tools/sepa/payment_source.h"
#include "tools/sepa/rule_banks.h"
#include "tools/sepa/sepa_writer.h"

namespace finovar {

namespace {

// One payment group: an own account on one requested date (debits: with
// one sequence), its records in file order.
struct Group {
  std::string ownIban;
  Date date;
  std::string sequence;
  std::string ownName, ownBic;
  long long euroCents = 0;
  std::vector<std::uint32_t> records;
};

struct Totals {
  long long count = 0, euroCents = 0, dmCents = 0;
  long long fromDmCount = 0, fromDmStored = 0;
  bool overflow = false;
  void add(const Payment& p) {
    ++count;
    overflow = overflow || __builtin_add_overflow(euroCents, p.euroCents, &euroCents);
    const long long dm = p.currency == Currency::DM ? p.storedCents : dmCentsFromEuro(p.euroCents);
    overflow = overflow || __builtin_add_overflow(dmCents, dm, &dmCents);
    if (p.currency == Currency::DM) {
      ++fromDmCount;
      fromDmStored += p.storedCents;
    }
  }
};

// The file's name as a reference: a record's end-to-end id is "NUEBER.90-17".
std::string endToEndId(const std::string& file, long long n, std::size_t length) {
  const std::size_t slash = file.find_last_of('/');
  const std::string number = "-" + std::to_string(n);
  const std::string base = sepaReference(slash == std::string::npos ? file : file.substr(slash + 1),
                                         length > number.size() ? length - number.size() : 0);
  return base + number;
}

class Run {
 public:
  Run(const SepaArguments& a, const SepaContext& c, std::ostream& err) : a_(a), c_(c), err_(err) {}
  int go();

 private:
  // The record as a payment, or nullopt after telling why it does not go
  // (`tell` false: the second reading, when only the result matters).
  std::optional<Payment> paymentOf(long long n, bool tell);
  // Fills a debit's mandate; the reason it cannot go, empty when it can.
  std::string takeMandate(Payment& p);
  // The day a record of `wanted` goes to the bank and, when moved, what is
  // told after the record's number; the same for every record of that day.
  struct DayMove {
    RequestedDate when;
    std::string told;
  };
  const DayMove& dayMoveOf(const Date& wanted);
  bool write(OutputFile& out, std::string& problem);
  void summary(bool written);

  const SepaArguments& a_;
  const SepaContext& c_;
  std::ostream& err_;
  std::unique_ptr<PaymentSource> source_;
  const SepaVersion* version_ = nullptr;
  DebitTerms terms_;
  MandateBook mandates_;
  Conversion conversion_;
  SideCache sides_;
  std::vector<Group> groups_;
  Totals totals_;
  long long leftOut_ = 0, inSelection_ = 0, moved_ = 0, ruleRecords_ = 0;
  RuleBankRecords ruleBanks_;
  Date earliest_;
  std::map<Date, DayMove> dayMoves_;  // for a few thousand days at most
  std::optional<RequestedDate> runDate_;  // --ausfuehrung, moved where it must
  std::string programTag_ = "finovar-sepa: ";
};

std::optional<Payment> Run::paymentOf(long long n, bool tell) {
  const std::optional<StoredPayment> stored = source_->read(n);
  if (!stored) {
    if (tell) err_ << "Satz " << n << ": nicht zu lesen, nicht übernommen\n";
    if (tell) ++leftOut_;
    return std::nullopt;
  }
  if (!inDateSpan(a_, stored->date)) return std::nullopt;
  if (tell) ++inSelection_;
  Checked c = checkPayment(*stored, n, conversion_, c_.banks, *version_, &sides_);
  RequestedDate when;
  if (c.payment) {
    when = runDate_ ? *runDate_ : dayMoveOf(c.payment->date).when;
    c.payment->requested = when.date;
  }
  if (c.payment && source_->kind().kind == PaymentKind::Debit) c.reason = takeMandate(*c.payment);
  if (c.payment && c.reason.empty() && !c.ruleBanks.empty()) {
    if (tell) ++ruleRecords_;
    if (a_.standardRuleOnly)
      c.reason = "die Bank " + c.ruleBanks.front().bankCode + " bildet manche IBANs nach eigener Regel " +
                 c.ruleBanks.front().rule + " (--nur-standardregel)";
    else if (tell)
      ruleBanks_.add(c.ruleBanks, n);
  }
  if (!c.reason.empty()) c.payment.reset();
  if (tell) {
    for (const std::string& note : c.notes) err_ << "Satz " << n << ": " << note << "\n";
    if (!c.payment) err_ << "Satz " << n << ": " << c.reason << ", nicht übernommen\n";
  }
  if (!c.payment) {
    if (tell) ++leftOut_;
    return std::nullopt;
  }
  if (tell && !runDate_ && !when.why.empty()) {
    err_ << "Satz " << n << dayMoveOf(c.payment->date).told << "\n";
    ++moved_;
  }
  return c.payment;
}

const Run::DayMove& Run::dayMoveOf(const Date& wanted) {
  if (const auto it = dayMoves_.find(wanted); it != dayMoves_.end()) return it->second;
  if (dayMoves_.size() >= 4096) dayMoves_.clear();
  const RequestedDate when = requestedDate(wanted, earliest_, c_.today);
  // movedDateText's "who: …" without the who.
  std::string told = when.why.empty() ? std::string() : movedDateText("", wanted, when, version_->kind);
  return dayMoves_.emplace(wanted, DayMove{when, std::move(told)}).first->second;
}

std::string Run::takeMandate(Payment& p) {
  const std::optional<Mandate> m = mandates_.mandateFor(source_->lastDebit(), version_->idLength);
  if (!m)
    return "der Zahlungspflichtige steht nicht mit diesem Namen, dieser Kontonummer und Bankleitzahl in Konto.dat" +
           (a_.mandatesFile.empty() ? std::string() : " oder " + a_.mandatesFile) + "; ohne ihn kein Mandat";
  if (m->refusedLine > 0)
    return "die Zeile " + std::to_string(m->refusedLine) + " des Zahlungspflichtigen in " + a_.mandatesFile +
           " gilt nicht; ohne sie kein Mandat";
  p.mandateId = m->reference;
  p.sequence = m->sequence.empty() ? a_.sequence : m->sequence;
  const std::optional<Date> signedOn = m->signedOn ? m->signedOn : a_.mandateDate;
  if (!signedOn) {
    if (a_.checkOnly) {
      p.mandateSigned = c_.today;
      return "";
    }
    return "der Zahlungspflichtige steht nicht in " + a_.mandatesFile +
           ", und ohne --mandatsdatum ist der Tag seines Mandats unbekannt";
  }
  p.mandateSigned = *signedOn;
  const std::string signedText = "das Mandat (" + m->source + ") ist am " + displayDate(*signedOn) + " unterschrieben";
  if (*signedOn > c_.today) return signedText + ", nach heute (" + displayDate(c_.today) + ")";
  if (*signedOn > p.requested) return signedText + ", nach dem Einzug am " + displayDate(p.requested);
  return "";
}

int Run::go() {
  std::string problem;
  const std::optional<SourceKind> kind = sourceKindOf(a_.input, a_.kind);
  if (!kind) {
    err_ << programTag_ << (a_.kind.empty() ? a_.input + " ist keine Überweisungs- oder Lastschriftdatei (UEBER.*, "
                                                         "NUEBER.*, LAST.*, NLAST.*); sonst --art nennen"
                                            : "--art " + a_.kind + " ist keine Überweisungs- oder Lastschriftart")
         << "\n";
    return 2;
  }
  version_ = a_.version.empty() ? &defaultSepaVersion(kind->kind) : sepaVersionNamed(kind->kind, a_.version);
  if (!version_) {
    err_ << programTag_ << "--version " << a_.version << " gibt es für "
         << (kind->kind == PaymentKind::Transfer ? "Überweisungen nicht (09 oder 03)"
                                                 : "Lastschriften nicht (08 oder 02)")
         << "\n";
    return 2;
  }
  if (kind->kind == PaymentKind::Debit) {
    if (!c_.creditorIdSetting) {
      err_ << programTag_ << "Lastschriften brauchen die Gläubiger-Identifikationsnummer. Sie wird in der "
              "Einstellung FINOVAR_GLAEUBIGER_ID angegeben, zum Beispiel\n"
              "  FINOVAR_GLAEUBIGER_ID=DE98ZZZ09999999999 finovar-sepa "
           << commandLineOf(a_, true) << "\n"
              "Die Nummer teilt die Deutsche Bundesbank auf Antrag zu. Nichts geschrieben.\n";
      return 2;
    }
    const std::optional<std::string> id = checkCreditorId(*c_.creditorIdSetting, problem);
    if (!id) {
      err_ << programTag_ << "FINOVAR_GLAEUBIGER_ID=\"" << *c_.creditorIdSetting << "\" " << problem
           << ". Nichts geschrieben.\n";
      return 2;
    }
    if (!a_.mandateDate && !a_.checkOnly && a_.mandatesFile.empty()) {
      err_ << programTag_ << "Lastschriften brauchen das Datum, an dem die Mandate unterschrieben wurden: "
              "--mandatsdatum TT.MM.JJJJ für alle, oder je Zahlungspflichtigen in einer Mandatsliste "
              "(--mandate DATEI.csv). Nichts geschrieben.\n";
      return 2;
    }
    if (a_.mandateDate && *a_.mandateDate > c_.today) {
      err_ << programTag_ << "--mandatsdatum " << displayDate(*a_.mandateDate) << " liegt nach heute ("
           << displayDate(c_.today) << "): ein Mandat wird unterschrieben, bevor eingezogen wird. Nichts "
              "geschrieben.\n";
      return 2;
    }
    terms_ = {*id};
    const std::filesystem::path dir = std::filesystem::path(a_.input).has_parent_path()
                                          ? std::filesystem::path(a_.input).parent_path()
                                          : std::filesystem::path(".");
    mandates_ = MandateBook::read(dir);
    if (!a_.mandatesFile.empty() && !mandates_.readFile(a_.mandatesFile, err_, problem)) {
      err_ << programTag_ << problem << ". Nichts geschrieben.\n";
      return 2;
    }
  }
  err_ << c_.banks.sourceText(c_.today);
  earliest_ = earliestPaymentDate(kind->kind, c_.today);
  if (a_.execution) {
    runDate_ = requestedDate(*a_.execution, earliest_, c_.today);
    if (!runDate_->why.empty())
      err_ << movedDateText("--ausfuehrung", *a_.execution, *runDate_, kind->kind) << "\n";
  }
  conversion_ = conversionOf(a_.currency);
  source_ = PaymentSource::open(a_.input, *kind, problem);
  if (!source_) {
    err_ << programTag_ << problem << ". Nichts geschrieben.\n";
    return 1;
  }
  std::unique_ptr<OutputFile> out;
  if (!a_.checkOnly) {
    out = OutputFile::create(a_.output, a_.input, problem);
    if (!out) {
      err_ << programTag_ << problem << " Nichts geschrieben.\n";
      return 1;
    }
  }

  // First reading: check every record, gather the groups and the totals.
  const long long count = source_->count();
  if (const std::string partial = source_->partialRecordText(a_.lastRecord); !partial.empty()) {
    err_ << partial << ", nicht übernommen\n";
    ++leftOut_;
  }
  if (count > UINT32_MAX) {
    err_ << programTag_ << a_.input << " hat mehr Sätze, als eine Datei für die Bank tragen kann. Nichts "
         << "geschrieben.\n";
    return 1;
  }
  const long long last = a_.lastRecord == 0 ? count : std::min(a_.lastRecord, count);
  std::map<std::tuple<Date, std::string, std::string>, std::size_t> order;
  for (long long n = a_.firstRecord; n <= last; ++n) {
    const std::optional<Payment> p = paymentOf(n, true);
    if (!p) continue;
    auto [it, added] = order.try_emplace({p->requested, p->ownIban, p->sequence}, groups_.size());
    if (added) groups_.push_back(Group{p->ownIban, p->requested, p->sequence, p->ownName, p->ownBic, 0, {}});
    Group& g = groups_[it->second];
    g.euroCents += p->euroCents;
    g.records.push_back(static_cast<std::uint32_t>(n));
    totals_.add(*p);
  }
  ruleBanks_.tell(err_);
  if (totals_.overflow) {
    err_ << programTag_ << "die Summe der Beträge ist zu groß für eine Datei. Nichts geschrieben.\n";
    return 1;
  }
  if (totals_.count == 0) {
    err_ << programTag_
         << (count == 0           ? a_.input + " enthält keine Sätze"
             : inSelection_ == 0 ? "kein Satz in der Auswahl (--saetze, --von, --bis)"
                                 : "kein Satz kann zur Bank")
         << ". Nichts geschrieben.\n";
    summary(false);
    return 1;
  }
  if (a_.checkOnly) {
    summary(false);
    return leftOut_ > 0 ? 1 : 0;
  }
  if (!write(*out, problem)) {
    err_ << programTag_ << problem << "\n";
    return 1;
  }
  summary(true);
  return leftOut_ > 0 ? 1 : 0;
}

bool Run::write(OutputFile& out, std::string& problem) {
  SepaWriter w(out.stream(), *version_, terms_);
  const std::string created = isoDate(c_.today) + "T" + c_.timeOfDay;
  std::string stamp;
  for (char ch : created)
    if (ch >= '0' && ch <= '9') stamp += ch;
  // New for every file: the second it was made, then a part from the
  // system's random source that another run in the same second does not
  // share. A group's id is the message id and its number.
  const std::string messageId = stamp + "-" + c_.uniquePart.substr(0, 8);
  w.begin({messageId, created, totals_.count, totals_.euroCents, groups_.front().ownName});
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    const Group& g = groups_[i];
    w.beginGroup({messageId + "-" + std::to_string(i + 1), g.date, g.ownName, g.ownIban, g.ownBic,
                  static_cast<long long>(g.records.size()), g.euroCents, g.sequence});
    for (const std::uint32_t n : g.records) {
      // Read again: what goes out is what was checked, or nothing.
      const std::optional<Payment> p = paymentOf(n, false);
      if (!p || p->ownIban != g.ownIban || !(p->requested == g.date) || p->sequence != g.sequence) {
        problem = a_.input + " hat sich beim Lesen geändert (Satz " + std::to_string(n) + "). Nichts geschrieben.";
        return false;
      }
      w.payment(*p, endToEndId(a_.input, n, version_->idLength));
    }
    w.endGroup();
  }
  w.end();
  return out.commit(problem);
}

void Run::summary(bool written) {
  const bool transfer = version_->kind == PaymentKind::Transfer;
  // "1 Überweisung", "2 Überweisungen"
  const auto what = [transfer](long long n) {
    return std::string(transfer ? "Überweisung" : "Lastschrift") + (n == 1 ? "" : "en");
  };
  if (leftOut_ > 0) err_ << leftOut_ << (leftOut_ == 1 ? " Satz" : " Sätze") << " nicht übernommen (siehe oben).\n";
  if (totals_.count == 0) {
    err_ << "0 " << what(0) << ", Summe 0,00 EUR = 0,00 DM\n";
    return;
  }
  if (written)
    err_ << totals_.count << " " << what(totals_.count) << " in " << a_.output << " geschrieben (" << version_->message << ", "
         << groups_.size() << (groups_.size() == 1 ? " Sammelauftrag" : " Sammelaufträge") << ").\n";
  else
    err_ << "Geprüft, nichts geschrieben: " << totals_.count << " " << what(totals_.count)
         << (totals_.count == 1 ? " kann" : " können") << " zur Bank"
         << (moved_ > 0 ? ", " + std::to_string(moved_) + " davon an einem anderen Tag als gespeichert (siehe oben)"
                        : std::string())
         << ".\n";
  if (written && moved_ > 0)
    err_ << moved_ << " davon " << (transfer ? "ausgeführt" : "eingezogen")
         << " an einem anderen Tag als gespeichert (siehe oben).\n";
  if (totals_.fromDmCount > 0)
    err_ << totals_.fromDmCount << " davon in DM gespeichert (" << centsForPeople(totals_.fromDmStored)
         << " DM), zum festen Kurs 1,95583 DM = 1 EUR in Euro umgerechnet und auf den Cent gerundet.\n";
  tellRuleRecordCount(err_, ruleRecords_, a_.standardRuleOnly);
  if (!c_.banks.holdsIbanRules()) err_ << kIbanRuleNote << "\n";
  err_ << totals_.count << " " << what(totals_.count) << ", Summe " << centsForPeople(totals_.euroCents)
       << " EUR = " << centsForPeople(totals_.dmCents) << " DM\n";
}

}  // namespace

int runSepa(const SepaArguments& args, const SepaContext& context, std::ostream& err) {
  return Run(args, context, err).go();
}

}  // namespace finovar
