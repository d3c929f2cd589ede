#include "tools/girocode/girocode_run.h"

#include <stdexcept>
#include <vector>

#include "platform/host/clock.h"
#include "tools/druckvorschau/pdf_pages.h"
#include "tools/girocode/code_details.h"
#include "tools/girocode/code_image.h"
#include "tools/girocode/code_pdf.h"
#include "tools/girocode/code_screen.h"
#include "tools/girocode/output_check.h"
#include "tools/sepa/payment_source.h"
#include "tools/sepa/rule_banks.h"

namespace finovar {

namespace {

constexpr const char* kTag = "finovar-girocode: ";

class Run {
 public:
  Run(const GirocodeArguments& a, const BankData& banks, std::ostream& err)
      : a_(a), s_(a.selection), banks_(banks), err_(err) {}
  int go();

 private:
  // First reading: the records that get a code, the others told.
  void gather();
  // The code of record n, read again; nullopt with `problem` when it no
  // longer gets one.
  std::optional<TransferCode> codeAt(long long n, std::string& problem);
  std::string heading(const TransferCode& code, std::size_t index) const {
    return codeHeading(code, index, going_.size(), s_.input);
  }
  int show();
  int write(OutputFile& out);
  void summary(std::size_t done, bool written);

  const GirocodeArguments& a_;
  const SepaArguments& s_;
  const BankData& banks_;
  std::ostream& err_;
  std::unique_ptr<PaymentSource> source_;
  Conversion conversion_;
  std::vector<long long> going_;
  long long inSelection_ = 0, leftOut_ = 0, fromDm_ = 0, ruleRecords_ = 0;
  RuleBankRecords ruleBanks_;
};

void Run::gather() {
  const long long count = source_->count();
  if (const std::string partial = source_->partialRecordText(s_.lastRecord); !partial.empty()) {
    err_ << partial << ", kein Code\n";
    ++leftOut_;
  }
  const long long last = s_.lastRecord == 0 ? count : std::min(s_.lastRecord, count);
  for (long long n = s_.firstRecord; n <= last; ++n) {
    const std::optional<StoredPayment> stored = source_->read(n);
    if (!stored) {
      err_ << "Satz " << n << ": nicht zu lesen, kein Code\n";
      ++leftOut_;
      continue;
    }
    if (!inDateSpan(s_, stored->date)) continue;
    ++inSelection_;
    const CodeOrReason c = transferCodeOf(*stored, n, conversion_, banks_);
    for (const std::string& note : c.notes) err_ << "Satz " << n << ": " << note << "\n";
    if (!c.code) {
      err_ << "Satz " << n << ": " << c.reason << ", kein Code\n";
      ++leftOut_;
      continue;
    }
    going_.push_back(n);
    if (c.code->payment.currency == Currency::DM) ++fromDm_;
    if (!c.ruleBanks.empty()) {
      ++ruleRecords_;
      ruleBanks_.add(c.ruleBanks, n);
    }
  }
  ruleBanks_.tell(err_);
}

std::optional<TransferCode> Run::codeAt(long long n, std::string& problem) {
  const std::optional<StoredPayment> stored = source_->read(n);
  CodeOrReason c;
  if (stored) c = transferCodeOf(*stored, n, conversion_, banks_);
  if (!c.code) problem = s_.input + " hat sich beim Lesen geändert (Satz " + std::to_string(n) + ")";
  return std::move(c.code);
}

int Run::go() {
  const std::optional<SourceKind> kind = sourceKindOf(s_.input, s_.kind);
  if (!kind || kind->kind != PaymentKind::Transfer) {
    err_ << kTag
         << (s_.kind.empty() ? s_.input + " ist keine Überweisungsdatei (UEBER.*, NUEBER.*); sonst --art nennen"
                             : "--art " + s_.kind + " ist keine Überweisungsart")
         << "\n";
    return 2;
  }
  err_ << banks_.sourceText(SystemClock(".").today());
  conversion_ = conversionOf(s_.currency);
  std::string problem;
  source_ = PaymentSource::open(s_.input, *kind, problem);
  if (!source_) {
    err_ << kTag << problem << ". Nichts geschrieben.\n";
    return 1;
  }
  std::unique_ptr<OutputFile> out;
  if (a_.output != CodeOutput::Terminal) {
    out = openToolOutput(s_.output, s_.input, problem);
    if (!out) {
      err_ << kTag << problem << "\n";
      return 1;
    }
  }
  gather();
  if (going_.empty()) {
    err_ << kTag
         << (source_->count() == 0 ? s_.input + " enthält keine Sätze"
             : inSelection_ == 0   ? std::string("kein Satz in der Auswahl (--saetze, --von, --bis)")
                                   : std::string("kein Satz kann zur Bank"))
         << (out ? ". Nichts geschrieben.\n" : ".\n");
    return 1;
  }
  if ((a_.output == CodeOutput::Png || a_.output == CodeOutput::Svg) && going_.size() > 1) {
    err_ << kTag << "ein PNG oder SVG nimmt einen Code auf, in der Auswahl sind " << going_.size()
         << " Überweisungen: bitte eine mit --saetze NUMMER wählen, oder alle als PDF (-o "
            "ueberweisungen.pdf). Nichts geschrieben.\n";
    return 2;
  }
  return out ? write(*out) : show();
}

int Run::show() {
  std::unique_ptr<PageTerminal> terminal;
  try {
    terminal = std::make_unique<PageTerminal>();
  } catch (const std::runtime_error& e) {
    err_ << kTag << e.what() << " Ohne Terminal die Codes als PDF: finovar-girocode " << s_.input
         << " -o ueberweisungen.pdf\n";
    return 1;
  }
  std::size_t shown = 0;
  for (std::size_t i = 0; i < going_.size();) {
    std::string problem;
    const std::optional<TransferCode> code = codeAt(going_[i], problem);
    const auto page = [&] {
      return code ? codeScreen(*code, heading(*code, i), s_.input, terminal->size())
                  : messageScreen("Satz " + std::to_string(going_[i]), problem + "; kein Code.", terminal->size());
    };
    terminal->show(page());
    shown = std::max(shown, i + 1);
    PageTerminal::Input in = terminal->next();
    while (in.event == PageTerminal::Event::Redraw) {
      terminal->show(page());
      in = terminal->next();
    }
    if (in.event == PageTerminal::Event::End || in.key == keys::Esc) break;
    ++i;
  }
  terminal->finish();
  if (const int sig = terminal->endSignal(); sig != 0) return 128 + sig;
  summary(shown, false);
  return leftOut_ > 0 ? 1 : 0;
}

int Run::write(OutputFile& out) {
  std::string problem;
  const auto sink = [&out](std::string_view bytes) {
    return static_cast<bool>(out.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
  };
  bool drawn = true;
  if (a_.output == CodeOutput::Pdf) {
    CodePdf pdf(sink);
    for (std::size_t i = 0; i < going_.size(); ++i) {
      const std::optional<TransferCode> code = codeAt(going_[i], problem);
      if (!code) {
        err_ << kTag << problem << ". Nichts geschrieben.\n";
        return 1;
      }
      pdf.addPage(*code, heading(*code, i));
    }
    drawn = pdf.finish(problem);
    releaseFonts();
  } else {
    const std::optional<TransferCode> code = codeAt(going_.front(), problem);
    if (!code) {
      err_ << kTag << problem << ". Nichts geschrieben.\n";
      return 1;
    }
    if (a_.output == CodeOutput::Png)
      drawn = writeCodePng(code->symbol, sink, problem);
    else
      drawn = sink(codeSvg(code->symbol, "Überweisung an " + code->payment.otherName));
  }
  if (!drawn) {
    err_ << kTag << s_.output << " konnte nicht gezeichnet werden (" << problem << "). Nichts geschrieben.\n";
    return 1;
  }
  if (!out.commit(problem)) {
    err_ << kTag << problem << "\n";
    return 1;
  }
  summary(going_.size(), true);
  return leftOut_ > 0 ? 1 : 0;
}

void Run::summary(std::size_t done, bool written) {
  if (leftOut_ > 0) err_ << leftOut_ << (leftOut_ == 1 ? " Satz" : " Sätze") << " ohne Code (siehe oben).\n";
  const std::string what = done == 1 ? "1 Überweisung" : std::to_string(done) + " Überweisungen";
  if (written)
    err_ << what << " als Code in " << s_.output << " geschrieben"
         << (a_.output == CodeOutput::Pdf ? " (eine Seite je Überweisung).\n" : ".\n");
  else
    err_ << what << " von " << going_.size() << " als Code gezeigt.\n";
  if (fromDm_ > 0)
    err_ << fromDm_ << (fromDm_ == 1 ? " davon ist" : " davon sind")
         << " in DM gespeichert, zum festen Kurs 1,95583 DM = 1 EUR in Euro umgerechnet und auf den Cent gerundet.\n";
  tellRuleRecordCount(err_, ruleRecords_, false);
  if (!banks_.holdsIbanRules()) err_ << kIbanRuleNote << "\n";
}

}  // namespace

int runGirocode(const GirocodeArguments& args, const BankData& banks, std::ostream& err) {
  return Run(args, banks, err).go();
}

}  // namespace finovar
