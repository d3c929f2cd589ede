#pragma once
// The file a tool may write at the user's word (-o NAME). Refused are: what
// is no regular file (a directory, a device, a pipe; links are followed to
// the file they finally name), the tool's own input, and every file the
// suite keeps for itself: the record files, the masks and the title
// pictures, the printer file, the lock and the year shift of the data
// directory. Names are compared without regard to upper and lower case, as
// the programs open them, and both the name given and the file behind its
// links count, so that no link, other folder or other spelling reaches one.
#include <string>
#include <string_view>
#include <vector>

namespace finovar {

// Whether `fileName` (the last part of a path) names one of the suite's
// own files in any case of letters ("konto.DAT", "NUEBER.27", "BANKBild.").
bool isSuiteFileName(std::string_view fileName);

// True with the file to replace in `target` (the name itself, or the file
// its links name) when `name` may be written; false with `why` (CP437,
// e.g. "ist eine Datei der Suite und wird nie überschrieben") otherwise.
// `inputs` are the paths the tool reads ("/dev/stdin" for its standard
// input): none of them is written over, by whatever name.
bool outputTarget(const std::string& name, const std::vector<std::string>& inputs, std::string& target,
                  std::string& why);

}  // namespace finovar
