// The accounts seen kept as hashes: every one found again with what it was
// first seen as, through the table's growth, and nothing else found.
#include <gtest/gtest.h>

#include <random>

#include "tools/import/duplicate_index.h"

namespace finovar {
namespace {

TEST(DuplicateIndex, EveryHashIsFoundWithItsFirstSightingThroughGrowth) {
  for (const bool reserved : {false, true}) {
    DuplicateIndex index;
    if (reserved) index.reserve(50000);
    std::mt19937_64 random(7);
    std::vector<std::uint64_t> hashes;
    for (int i = 0; i < 50000; ++i) hashes.push_back(random() | 1);
    for (std::size_t i = 0; i < hashes.size(); ++i) index.add(hashes[i], static_cast<DuplicateIndex::Seen>(i + 1));
    index.add(hashes[3], -99);  // seen again: the first sighting stays
    for (std::size_t i = 0; i < hashes.size(); ++i)
      ASSERT_EQ(index.find(hashes[i]), static_cast<DuplicateIndex::Seen>(i + 1)) << i << " reserved " << reserved;
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(index.find(random() & ~std::uint64_t{1}), std::nullopt);
  }
  EXPECT_EQ(DuplicateIndex::hashOf("Huber\n37040044/532013000"), DuplicateIndex::hashOf("Huber\n37040044/532013000"));
  EXPECT_NE(DuplicateIndex::hashOf("Huber\n37040044/532013000"), DuplicateIndex::hashOf("huber\n37040044/532013000"));
}

}  // namespace
}  // namespace finovar
