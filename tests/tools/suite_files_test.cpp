// Every record file the export knows is one that no tool writes over.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/output_target.h"
#include "tools/export/record_kinds.h"

namespace finovar {
namespace {

TEST(SuiteFiles, EveryRecordFileIsOneOfTheSuites) {
  for (const RecordKind& k : recordKinds()) {
    std::string name = k.pattern;
    if (const std::size_t star = name.find('*'); star != std::string::npos) name.replace(star, 1, "27");
    EXPECT_TRUE(isSuiteFileName(name)) << name;
  }
}

}  // namespace
}  // namespace finovar
