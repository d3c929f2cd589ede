// A run of the import: what is told, what is asked, and that the account
// file gets all the new records or none, whatever fails on the way.
#include <gtest/gtest.h>

#include <cstring>

#include "bank/accounts.h"
#include "platform/files/data_lock.h"
#include "tests/import/import_fixture.h"
#include "tests/reliability/failing_io.h"
#include "tools/import/csv_reader.h"
#include "tools/import/import_run.h"

namespace finovar {
namespace {

const std::string kTwoPayees =
    "Name;IBAN;Agreement\n"
    "Huber;DE89370400440532013000;Miete\n"
    "\"Maier; Bau\";DE89370400440532013000;\n";

PayeeAccount storedPayee() {
  PayeeAccount p;
  p.name = "Alt";
  p.accountNo = "4713";
  p.bankCode = "70150000";
  return p;
}

class ImportRun : public ImportDir {
 protected:
  struct Result {
    int status = -1;
    std::string told, asked;
  };
  enum Mode { Ask, Probe, Yes };
  Result run(Mode mode, std::optional<bool> answer = true, FileIo& io = systemFileIo()) {
    ImportOptions o;
    o.csvFile = path("in.csv").string();
    o.kind = &payeeAccountKind();
    o.probe = mode == Probe;
    o.yes = mode == Yes;
    Result r;
    std::ostringstream err;
    const auto confirm = [&](const std::string& question) {
      r.asked += question;
      return answer;
    };
    r.status = runImport(o, dir_, installedBanks(), io, confirm, err);
    r.told = err.str();
    return r;
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ImportRun, AskedOnTheTerminalStoredOnlyOnYes) {
  write("in.csv", kTwoPayees);
  const Result probe = run(Probe);
  EXPECT_EQ(probe.status, 0);
  EXPECT_EQ(probe.asked, "");
  EXPECT_NE(probe.told.find("2 Zeilen gelesen: 2 neu, 0 schon gespeichert, 0 fehlerhaft."), std::string::npos)
      << probe.told;
  EXPECT_EQ(files(), std::vector<std::string>{"in.csv"}) << "--probe creates nothing, not even the lock file";

  const Result no = run(Ask, false);
  EXPECT_EQ(no.status, 1);
  EXPECT_EQ(no.asked, "2 Sätze an Konto.dat anhängen? (J/N) ");
  EXPECT_FALSE(std::filesystem::exists(path(kPayeeAccountFile)));
  const Result noTerminal = run(Ask, std::nullopt);
  EXPECT_EQ(noTerminal.status, 1);
  EXPECT_NE(noTerminal.told.find("mit --ja ohne Rückfrage speichern"), std::string::npos) << noTerminal.told;
  EXPECT_FALSE(std::filesystem::exists(path(kPayeeAccountFile)));

  write(kPayeeAccountFile, payeeAccountLayout().encode(storedPayee()));
  const Result yes = run(Ask);
  EXPECT_EQ(yes.status, 0) << yes.told;
  EXPECT_NE(yes.told.find("2 Sätze in Konto.dat gespeichert (Satz 2 bis 3)."), std::string::npos) << yes.told;
  const std::string stored = read(kPayeeAccountFile);
  ASSERT_EQ(stored.size(), 3 * 180u);
  EXPECT_EQ(stored.substr(180, 26), "Huber" + std::string(21, ' '));
  EXPECT_EQ(stored.substr(360, 26), "Maier; Bau" + std::string(16, ' '));

  const Result again = run(Yes, std::nullopt);
  EXPECT_EQ(again.status, 0);
  EXPECT_NE(again.told.find("Zeile 2 (Huber): schon gespeichert als Satz 2, übergangen"), std::string::npos)
      << again.told;
  EXPECT_NE(again.told.find("Nichts Neues für Konto.dat."), std::string::npos) << again.told;
  EXPECT_EQ(read(kPayeeAccountFile), stored);
}

TEST_F(ImportRun, OneFaultyRowStoresNothingAndEachFaultHasItsLine) {
  write("in.csv", kTwoPayees + "Zu;DE89370400440532013001;\n" + "\"Offen;DE89370400440532013000;\n");
  const Result r = run(Yes);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.told.find("Zeile 4 (Zu): IBAN DE89370400440532013001: Länge oder Prüfziffern falsch\n"),
            std::string::npos)
      << r.told;
  EXPECT_NE(r.told.find("Zeile 5"), std::string::npos) << r.told;
  EXPECT_NE(r.told.find("4 Zeilen gelesen: 2 neu, 0 schon gespeichert, 2 fehlerhaft.\n"
                        "Nichts gespeichert: bitte erst die gemeldeten Zeilen berichtigen.\n"),
            std::string::npos)
      << r.told;
  EXPECT_FALSE(std::filesystem::exists(path(kPayeeAccountFile)));
}

// A spreadsheet's file in Windows-1252 is read as such and said so; a file
// that mixes two character sets or is no text stores nothing.
TEST_F(ImportRun, TheCharacterSetIsToldAndAMixedFileStoresNothing) {
  write("in.csv", "Name;Stra\xDF" "e;IBAN\nM\xFC" "ller;Hauptstra\xDF" "e 1;DE89370400440532013000\n");
  const Result windows = run(Yes);
  EXPECT_EQ(windows.status, 0) << windows.told;
  EXPECT_NE(windows.told.find("in.csv gelesen als Windows-1252.\n"), std::string::npos) << windows.told;
  EXPECT_EQ(read(kPayeeAccountFile).substr(0, 6), "M\x81ller");
  std::filesystem::remove(path(kPayeeAccountFile));

  const struct {
    std::string bytes;
    const char* told;
  } refused[] = {
      {"Name;IBAN\nM\xC3\xBCller;DE89370400440532013000\nM\x81ller;DE89370400440532013000\nS\xC3\xBC;x\n",
       "in.csv mischt zwei Zeichenkodierungen: Zeile 3 passt nicht zu UTF-8, in dem der Rest der Datei steht. "
       "Nichts gespeichert.\n"},
      {"Name;IBAN\nA;DE89370400440532013000\n" + std::string(1, '\0'), "in.csv ist keine Textdatei (Zeile 3"},
  };
  for (const auto& c : refused) {
    write("in.csv", c.bytes);
    const Result r = run(Yes);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.told.find(c.told), std::string::npos) << r.told;
    EXPECT_FALSE(std::filesystem::exists(path(kPayeeAccountFile)));
  }
}

TEST_F(ImportRun, WhileAnotherProgramHoldsTheDirectoryNothingIsStored) {
  write("in.csv", kTwoPayees);
  std::string refusal, notice;
  const std::optional<DataLock> held = DataLock::take(dir_, refusal, notice);
  ASSERT_TRUE(held) << refusal;
  const Result r = run(Yes);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(std::filesystem::exists(path(kPayeeAccountFile)));
  EXPECT_NE(r.told.find("finovar-import: "), std::string::npos);
  EXPECT_EQ(run(Probe).status, 0) << "checking alone needs no lock";
}

TEST_F(ImportRun, ADirectoryIsRefusedAndAHugeFieldIsToldShort) {
  std::filesystem::create_directory(path("in.csv"));
  EXPECT_EQ(run(Probe).status, 1);
  std::filesystem::remove(path("in.csv"));
  write("in.csv", "Name,IBAN\n" + std::string(10 << 20, 'x') + ",DE89370400440532013000\n");
  const Result big = run(Probe);
  EXPECT_EQ(big.status, 1);
  EXPECT_NE(big.told.find("Zeile 2 (" + std::string(40, 'x') + "…): ein Feld ist länger als 4096 Zeichen"),
            std::string::npos)
      << big.told.substr(0, 300);
  EXPECT_LT(big.told.size(), 1000u);
}

// More faulty rows than are worth reading: the first 50, then their number.
TEST_F(ImportRun, FiftyFaultyRowsAreToldThenTheirCount) {
  std::string csv = "Name;PLZ;IBAN\n";
  for (int i = 0; i < 120; ++i) csv += "Kunde " + std::to_string(i) + ";50667;DE89370400440532013000\n";
  write("in.csv", csv);
  const Result r = run(Probe);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.told.find("Zeile 51 (Kunde 49): Postleitzahl 50667 hat fünf Stellen; die Dateien halten vier\n"
                        "… und 70 weitere fehlerhafte Zeilen\n"
                        "120 Zeilen gelesen: 0 neu, 0 schon gespeichert, 120 fehlerhaft.\n"),
            std::string::npos)
      << r.told;
  EXPECT_EQ(r.told.find("Zeile 52"), std::string::npos) << r.told;
}

// Every call of a store failed in turn, with every error a disk gives and
// a short write: the file holds what it held, or that and all new records.
TEST_F(ImportRun, EveryFailedFileCallLeavesTheFileAsItWasOrStoresAll) {
  write("in.csv", kTwoPayees);
  // A stored record and half of one more, which the new records overwrite.
  const std::string before = payeeAccountLayout().encode(storedPayee()) + std::string(90, 'h');
  write(kPayeeAccountFile, before);
  FailingIo clean(0, 0);
  ASSERT_EQ(run(Yes, true, clean).status, 0);
  ASSERT_GE(clean.calls, 6) << "opening, reading, locking, writing and syncing";
  const std::string after = read(kPayeeAccountFile);
  ASSERT_EQ(after.size(), 3 * 180u);
  for (int err : {ENOSPC, EIO, EACCES, EROFS, 0 /* a short write */}) {
    for (int n = 1; n <= clean.calls; ++n) {
      write(kPayeeAccountFile, before);
      FailingIo io(n, err);
      const Result r = run(Yes, true, io);
      const std::string what = std::string(err ? std::strerror(err) : "short write") + " at call " + std::to_string(n);
      const std::string now = read(kPayeeAccountFile);
      EXPECT_TRUE(now == before || now == after) << what << ": " << now.size() << " bytes";
      EXPECT_EQ(r.status == 0, now == after) << what << ":\n" << r.told;
      if (r.status != 0) {
        const bool told = r.told.find("ist nicht zu lesen") != std::string::npos ||
                          r.told.find("Nichts gespeichert") != std::string::npos;
        EXPECT_TRUE(told) << what << ":\n" << r.told;
        if (err != 0) {
          EXPECT_EQ(r.told.find(std::strerror(err)), std::string::npos) << what << ": the system's words";
        }
      }
    }
  }
}

}  // namespace
}  // namespace finovar
