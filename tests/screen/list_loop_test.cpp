#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/terminal/cp437.h"
#include "platform/host/host.h"
#include "screen/list_loop.h"

namespace finovar {
namespace {

namespace fs = std::filesystem;

// Records larger than the read-ahead block, so that each is its own read;
// the read numbered `failAt` (1-based) fails with EIO.
constexpr int kLength = 70000;

class FailingReads : public FileIo {
 public:
  explicit FailingReads(int failAt) : failAt_(failAt) {}
  int open(const fs::path& p, bool create) override { return real_.open(p, create); }
  long long size(int fd) override { return real_.size(fd); }
  long long pread(int fd, void* b, std::size_t n, long long o) override {
    return ++reads_ == failAt_ ? -EIO : real_.pread(fd, b, n, o);
  }
  long long pwrite(int fd, const void* b, std::size_t n, long long o) override { return real_.pwrite(fd, b, n, o); }
  int sync(int fd) override { return real_.sync(fd); }
  void close(int fd) override { real_.close(fd); }

 private:
  FileIo& real_ = systemFileIo();
  int failAt_;
  int reads_ = 0;
};

class RecordList : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("finovar-list-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream out(dir / "list.dat", std::ios::binary);
    for (char c : {'A', 'B', 'C'}) out << std::string(kLength, c);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Lists the file with the keys of `script`; the records shown, in order.
  IoStatus list(TestHost& t, std::vector<long long>& shown) {
    t.terminal.type(script);
    Host& host = t.host();
    auto file = host.files.open("list.dat", kLength);
    return listRecords(host, *file, "Kopf", [&](long long n, std::string_view bytes) {
      shown.push_back(n);
      host.video.writeAt(kListLineRow, 1, std::string(1, bytes[0]) + std::to_string(n), host.video.attribute());
    });
  }

  fs::path dir;
  std::string script;
};

TEST_F(RecordList, EveryRecordALineAKeyAndNoKeyAfterTheLast) {
  TestHost t(dir);
  script = "xxx";
  std::vector<long long> shown;
  EXPECT_TRUE(list(t, shown).ok());
  EXPECT_EQ(shown, (std::vector<long long>{1, 2, 3}));
  EXPECT_EQ(t.terminal.keysLeft(), 0u);
  const VideoMemory& v = t.host().video;
  EXPECT_EQ(v.text(1, 1, 4), "Kopf");
  EXPECT_EQ(v.cell(1, 1).attr, 0x70);
  EXPECT_EQ(v.text(17, 1, 2), "A1");
  EXPECT_EQ(v.text(18, 1, 2), "B2");
  EXPECT_EQ(v.text(19, 1, 2), "C3");
  EXPECT_EQ(v.cell(19, 1).attr, 0x0F);
  EXPECT_EQ(v.text(20), std::string(80, ' '));
  EXPECT_EQ(v.windowBottom(), 25) << "the scrolling window is whole again";
}

TEST_F(RecordList, EscEndsItEarly) {
  TestHost t(dir);
  script = "x{Esc}x";
  std::vector<long long> shown;
  EXPECT_TRUE(list(t, shown).ok());
  EXPECT_EQ(shown, (std::vector<long long>{1, 2}));
  EXPECT_EQ(t.terminal.keysLeft(), 1u);
  EXPECT_EQ(t.host().video.windowBottom(), 25);
}

TEST_F(RecordList, AnUnreadableRecordEndsItWithItsStatus) {
  FailingReads io(2);
  TestHost t(dir, {1990, 6, 15}, {}, io);
  script = "xxx";
  std::vector<long long> shown;
  const IoStatus status = list(t, shown);
  EXPECT_EQ(status.error, IoError::Other);
  EXPECT_EQ(status.sysErrno, EIO);
  EXPECT_EQ(shown, (std::vector<long long>{1}));
  EXPECT_EQ(t.terminal.keysLeft(), 2u);
  EXPECT_EQ(t.host().video.windowBottom(), 25);
}

}  // namespace
}  // namespace finovar
