#include "tools/import/duplicate_index.h"

#include <functional>

namespace finovar {

namespace {

// The home slot of a hash among `slots` (the table need not be a power of
// two, so that it can be made just as large as a file needs).
std::size_t homeOf(std::uint64_t hash, std::size_t slots) { return static_cast<std::size_t>(hash % slots); }

// At most three quarters of the slots are used.
bool tooFull(std::size_t used, std::size_t slots) { return used * 4 > slots * 3; }

}  // namespace

std::uint64_t DuplicateIndex::hashOf(std::string_view key) {
  const std::uint64_t h = std::hash<std::string_view>{}(key);
  return h == 0 ? 1 : h;
}

std::optional<DuplicateIndex::Seen> DuplicateIndex::find(std::uint64_t hash) const {
  const std::size_t slots = hashes_.size();
  for (std::size_t i = homeOf(hash, slots);; i = i + 1 == slots ? 0 : i + 1) {
    if (hashes_[i] == 0) return std::nullopt;
    if (hashes_[i] == hash) return seen_[i];
  }
}

void DuplicateIndex::add(std::uint64_t hash, Seen seen) {
  if (tooFull(used_ + 1, hashes_.size())) grow(hashes_.size() + hashes_.size() / 2);
  const std::size_t slots = hashes_.size();
  std::size_t i = homeOf(hash, slots);
  while (hashes_[i] != 0) {
    if (hashes_[i] == hash) return;  // the first time it was seen counts
    i = i + 1 == slots ? 0 : i + 1;
  }
  hashes_[i] = hash;
  seen_[i] = seen;
  ++used_;
}

void DuplicateIndex::reserve(std::size_t n) {
  const std::size_t slots = n / 3 * 4 + 8;
  if (slots > hashes_.size()) grow(slots);
}

void DuplicateIndex::grow(std::size_t slots) {
  std::vector<std::uint64_t> hashes(slots, 0);
  std::vector<Seen> seen(slots, 0);
  for (std::size_t j = 0; j < hashes_.size(); ++j) {
    if (hashes_[j] == 0) continue;
    std::size_t i = homeOf(hashes_[j], slots);
    while (hashes[i] != 0) i = i + 1 == slots ? 0 : i + 1;
    hashes[i] = hashes_[j];
    seen[i] = seen_[j];
  }
  hashes_.swap(hashes);
  seen_.swap(seen);
}

}  // namespace finovar
