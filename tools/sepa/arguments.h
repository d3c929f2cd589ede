#pragma once
// The command line of finovar-sepa.
#include <optional>
#include <string>
#include <vector>

#include "banking/euro.h"
#include "platform/host/clock.h"

namespace finovar {

struct SepaArguments {
  std::string input, output;
  std::string kind;     // --art, as the export names the kinds
  std::string version;  // --version 03 / 09 / 08 / 02; empty: the kind's default
  std::optional<Currency> currency;
  long long firstRecord = 1, lastRecord = 0;  // 0: to the end
  std::optional<Date> from, to;
  bool checkOnly = false;
  std::optional<Date> mandateDate;
  std::string sequence = "RCUR";
  std::optional<Date> execution;  // --ausfuehrung: one requested date for every record
  std::string mandatesFile;       // --mandate DATEI.csv
  bool standardRuleOnly = false;  // --nur-standardregel
};

// The arguments, or nullopt with a German `problem`. `--version` followed
// by a message version ("03", "09", "pain.001.001.03") chooses it; alone it
// is the program's version and answered before this.
std::optional<SepaArguments> parseSepaArguments(const std::vector<std::string>& args, std::string& problem);

// The arguments as a command line that gives them again (file names quoted
// for the shell where they need it); a debit run without a mandate date or
// mandates file gets "--mandatsdatum TT.MM.JJJJ" for the user to fill in.
std::string commandLineOf(const SepaArguments& a, bool debit);

// Whether a record of this date is in the date span of --von and --bis; a
// record whose date cannot be read is in it (and told when it is checked).
bool inDateSpan(const SepaArguments& a, const std::string& dateText);

// Whether `--version` at this place chooses a message version.
bool namesMessageVersion(const std::vector<std::string>& args, std::size_t at);

}  // namespace finovar
