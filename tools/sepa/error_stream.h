#pragma once
// Standard error a block at a time: a run over a large file tells a line
// for many records (moved dates, records left out), and std::cerr makes a
// system call of every piece of every line. The bytes are the same; they
// go out when the block is full, on flush() and at the end.
#include <unistd.h>

#include <array>
#include <ostream>
#include <streambuf>

namespace finovar {

class ErrorStream : public std::ostream {
 public:
  ErrorStream() : std::ostream(&blocks_) {}
  ~ErrorStream() override { flush(); }
  ErrorStream(const ErrorStream&) = delete;
  ErrorStream& operator=(const ErrorStream&) = delete;

 private:
  class Blocks : public std::streambuf {
   public:
    Blocks() { setp(block_.data(), block_.data() + block_.size()); }

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    std::array<char, 16 * 1024> block_;
  };

  Blocks blocks_;
};

}  // namespace finovar
