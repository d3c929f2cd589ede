#pragma once
// The settings of the suite (environment variables), read in one place. A
// setting that is there but cannot be read is never guessed at: the program
// stops before its screen with a German message naming the setting and the
// form it expects.
#include <optional>
#include <string>

#include "platform/host/clock.h"
#include "platform/host/currency.h"

namespace finovar {

// The edition of the bank program that started this program (FINOVAR_EDITION),
// as the name of its program file.
enum class EditionSetting { Standard, Extended };
std::string editionProgram(EditionSetting e);  // "tambro1" / "kestil1"

// Tells the programs this one starts (in place or as children) the edition
// of the bank program they belong to.
void shareEdition(EditionSetting e);

// The message for the first setting that is there and cannot be read, or
// nullopt when every setting is readable (or unset).
std::optional<std::string> settingsProblem();

// Checks every setting; on a problem writes the message to standard error and
// ends the process with status 2. Called before the terminal is taken.
void requireReadableSettings();

// The values (only meaningful once the settings were checked).
std::optional<Date> dateSetting();         // FINOVAR_DATE
double pauseScaleSetting();                // FINOVAR_PAUSE_SCALE, 1 when unset
EditionSetting editionSetting();           // FINOVAR_EDITION, Standard when unset
// FINOVAR_EDITION only when a bank program set it (nullopt: started on its own).
std::optional<EditionSetting> editionSettingGiven();
// FINOVAR_MWST: the VAT rate of the deductions in hundredths of a percent
// (14 % is 1400), kDefaultVatRate when unset.
int vatRateSetting();
inline constexpr int kDefaultVatRate = 1400;

// FINOVAR_WAEHRUNG: the currency the user keeps his amounts in, whatever
// the year (nullopt when unset).
std::optional<Currency> currencySetting();
// The currency the screens, lists and printouts name for the amounts of
// `year` (four digits): the setting, else DM before 2002 and EUR from then on.
Currency shownCurrency(int year);

// FINOVAR_GLAEUBIGER_ID as given (nullopt when unset); the tool that writes
// direct debits checks its form.
std::optional<std::string> creditorIdSetting();

// FINOVAR_BANKDATEN as given (nullopt when unset): the Bundesbank's
// bank-code file; the setting is readable when it names a readable file.
std::optional<std::string> bankDataSetting();

// The readers themselves, for a text that is there.
std::optional<double> readPauseScale(const std::string& text);  // decimal, 0 to 100
std::optional<EditionSetting> readEdition(const std::string& text);
// A percentage from 0 to 100, whole or with up to two decimals after a point
// or comma ("14", "7,5", "16.25"), in hundredths of a percent.
std::optional<int> readVatRate(const std::string& text);
// "DM" or "EUR", upper or lower case, blanks around it not minding.
std::optional<Currency> readCurrency(const std::string& text);

inline constexpr double kMaxPauseScale = 100;

}  // namespace finovar
