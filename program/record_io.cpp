#include "program/record_io.h"

#include <cerrno>

#include "platform/terminal/cp437.h"
#include "program/torn_record.h"
#include "screen/direct_video.h"
#include "screen/list_loop.h"

namespace finovar {

std::string ioErrorText(const IoStatus& status, ErrorContext context) {
  if (status.ok()) return "";
  return errorText(status.sysErrno != 0 ? status.sysErrno : EIO, context);
}

namespace {

void tell(EntrySession& p, const std::string& text) {
  if (p.eb.cell(BlockCell::MessageRow) == 0) p.setMessageRow(23);
  p.say("*" + text);
  p.host.pause(6000);
}

}  // namespace

std::shared_ptr<RecordFile> openDataFile(EntrySession& p, std::string_view name, int recordLength) {
  IoStatus status;
  auto file = p.host.files.open(name, recordLength, &status);
  if (!file) tell(p, cp437("Datei ") + std::string(name) + cp437(" nicht zu öffnen: ") +
                         ioErrorText(status, ErrorContext::OpeningFile));
  else
    tellTornRecord(p, *file);
  return file;
}

bool tellReadError(EntrySession& p, const IoStatus& status) {
  if (status.ok()) return false;
  tell(p, cp437("Nicht lesbar: ") + ioErrorText(status));
  return true;
}

long long newRecordNumber(EntrySession& p, RecordFile& file) {
  const long long count = file.count();
  if (tellReadError(p, file.lastStatus())) return 0;
  return count + 1;
}

long long appendRecord(EntrySession& p, RecordFile& file, std::string_view bytes) {
  long long n = 0;
  IoStatus status = file.append(bytes, n);
  if (status.ok()) return n;
  tell(p, cp437("Nicht gespeichert: ") + ioErrorText(status));
  return 0;
}

bool storeRecord(EntrySession& p, RecordFile& file, long long n, std::string_view bytes) {
  IoStatus status = file.write(n, bytes);
  if (status.ok()) return true;
  tell(p, cp437("Nicht gespeichert: ") + ioErrorText(status));
  return false;
}

void listAllRecords(EntrySession& p, RecordFile& file, std::string_view heading, const std::string& closing,
                    const std::function<void(long long n, std::string_view bytes)>& showLine) {
  p.host.video.clear();
  p.setMessageRow(25);
  p.say(cp437(" Zum Auflisten der Daten bitte eine beliebige Taste drücken."));
  const IoStatus status = listRecords(p.host, file, heading, showLine);
  tellReadError(p, status);
  p.say(closing);
  readKey(p.host);
}

}  // namespace finovar
