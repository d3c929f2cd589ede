#include "tools/import/duplicate_index.h"

#include <functional>

namespace finovar {

std::uint64_t DuplicateIndex::hashOf(std::string_view key) {
  const std::uint64_t h = std::hash<std::string_view>{}(key);
  return h == 0 ? 1 : h;
}

std::optional<DuplicateIndex::Seen> DuplicateIndex::find(std::uint64_t hash) const {
  const std::size_t mask = hashes_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    if (hashes_[i] == 0) return std::nullopt;
    if (hashes_[i] == hash) return seen_[i];
  }
}

void DuplicateIndex::add(std::uint64_t hash, Seen seen) {
  if ((used_ + 1) * 10 > hashes_.size() * 7) grow(hashes_.size() * 2);
  const std::size_t mask = hashes_.size() - 1;
  std::size_t i = hash & mask;
  while (hashes_[i] != 0) {
    if (hashes_[i] == hash) return;  // the first time it was seen counts
    i = (i + 1) & mask;
  }
  hashes_[i] = hash;
  seen_[i] = seen;
  ++used_;
}

void DuplicateIndex::reserve(std::size_t n) {
  std::size_t slots = hashes_.size();
  while (n * 10 > slots * 7) slots *= 2;
  if (slots > hashes_.size()) grow(slots);
}

void DuplicateIndex::grow(std::size_t slots) {
  std::vector<std::uint64_t> hashes(slots, 0);
  std::vector<Seen> seen(hashes.size(), 0);
  const std::size_t mask = hashes.size() - 1;
  for (std::size_t j = 0; j < hashes_.size(); ++j) {
    if (hashes_[j] == 0) continue;
    std::size_t i = hashes_[j] & mask;
    while (hashes[i] != 0) i = (i + 1) & mask;
    hashes[i] = hashes_[j];
    seen[i] = seen_[j];
  }
  hashes_.swap(hashes);
  seen_.swap(seen);
}

}  // namespace finovar
