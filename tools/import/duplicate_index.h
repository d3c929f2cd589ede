#pragma once
// The accounts an import has seen (stored records and earlier rows), kept
// as a 64-bit hash of the name and the connection each, so that memory
// grows by a few bytes a row however long the rows are.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace finovar {

class DuplicateIndex {
 public:
  // What an account was seen as: record n of the file (n > 0) or line -n of
  // the CSV file (n < 0); numbers beyond 32 bits are kept as the largest.
  using Seen = std::int32_t;

  static std::uint64_t hashOf(std::string_view key);
  // nullopt when the hash is not known yet, else what it was first seen as.
  std::optional<Seen> find(std::uint64_t hash) const;
  void add(std::uint64_t hash, Seen seen);
  // Room for `n` accounts in all, made at once (growing on the way would
  // hold the old table and the new one at the same time).
  void reserve(std::size_t n);

 private:
  void grow(std::size_t slots);
  // Open addressing, linear probing: a hash of 0 marks a free slot (a real
  // 0 is kept as 1).
  std::vector<std::uint64_t> hashes_ = std::vector<std::uint64_t>(1024, 0);
  std::vector<Seen> seen_ = std::vector<Seen>(1024, 0);
  std::size_t used_ = 0;
};

}  // namespace finovar
