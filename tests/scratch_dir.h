#pragma once
// A test with a scratch directory of its own, made before and removed after
// each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/platform/scratch.h"

namespace finovar {

using testing::readFile;

class ScratchDirTest : public ::testing::Test {
 protected:
  // The directory's name begins with `prefix` ("finovar-sepa").
  explicit ScratchDirTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    scratch_.emplace(prefix_);
    dir_ = scratch_->path();
  }
  void TearDown() override { scratch_.reset(); }

  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const { return readFile(path(name)); }

  std::filesystem::path dir_;

 private:
  std::string prefix_;
  std::optional<testing::ScratchDir> scratch_;
};

}  // namespace finovar
