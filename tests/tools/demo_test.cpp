#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tools/demo/demo_data.h"
#include "tools/export/record_kinds.h"

namespace finovar {
namespace {

TEST(Demo, FillsAnEmptyDirectoryWithWholeRecordsOfEveryKindForTheYear) {
  const auto dir = std::filesystem::temp_directory_path() / ("finovar-demo-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string why;
  ASSERT_TRUE(writeDemoData(dir, 1990, why)) << why;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const RecordKind* kind = kindOfFile(name);
    ASSERT_NE(kind, nullptr) << name;
    std::stringstream bytes, out, err;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    const std::string all = bytes.str();
    EXPECT_FALSE(all.empty()) << name;
    RecordSource in(all);
    EXPECT_EQ(kind->write(in, out, err, {}), 0) << name << ": " << err.str();
    ++files;
  }
  EXPECT_GE(files, 11);
  EXPECT_TRUE(std::filesystem::exists(dir / "NUEBER.90"));
  EXPECT_FALSE(writeDemoData(dir, 1990, why)) << "a directory with data is never overwritten";
  EXPECT_NE(why.find("nicht leer"), std::string::npos) << why;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace finovar
