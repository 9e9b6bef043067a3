// SPDX-License-Identifier: MIT
// The generator and the zoo it fills, from fixed seeds. The expected values
// were worked out apart from this code, in Python:
//   s = (s * 214013 + 2531011) % 2**32; draw = (s >> 16) & 0x7FFF
// Seed 1 gives the well-known first values of the classic C library rand().
// The last two seeds were solved for (the generator is affine, so its
// 4194305th state is too) to make the draw after the fill 32767 and 0: the
// highest and the lowest place the animal list can land.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "zoo.h"

namespace prowlr::test {
namespace {

struct SeedCase {
    std::uint32_t seed;
    std::array<std::uint32_t, 5> firstDraws;
    std::uint32_t animalsOffset;
};

void PrintTo(const SeedCase& c, std::ostream* os) { *os << "seed " << c.seed; }

const SeedCase kSeeds[] = {
    {1u, {41, 18467, 6334, 26500, 19169}, 8809u * 128u},
    // State arithmetic wraps at once, and bit 31 of the state is dropped.
    {0xFFFFFFFFu, {35, 29739, 3374, 11141, 31308}, 4195u * 128u},
    {0x90DBF641u, {7615, 25321, 16862, 977, 8948}, 32767u * 128u},
    {0x4230F641u, {7616, 9958, 10727, 12214, 29509}, 0u},
};

class ZooFromSeed : public ::testing::TestWithParam<SeedCase> {};

TEST_P(ZooFromSeed, FirstDrawsFollowTheGenerator) {
    seedRandom(GetParam().seed);
    for (const std::uint32_t expected : GetParam().firstDraws) EXPECT_EQ(drawRandom(), expected);
}

// One draw for each of the 4194304 bytes, then one for the offset: a draw
// too many or too few in the fill would move the list.
TEST_P(ZooFromSeed, FillTakesOneDrawPerByteAndPlantsTheListAtTheNextDraw) {
    const SeedCase& c = GetParam();
    const auto build = [&](bool plant) {
        std::vector<unsigned char> zoo(ZOO_SIZE);
        seedRandom(c.seed);
        fillZoo(zoo.data());
        if (plant) {
            EXPECT_EQ(plantAnimals(zoo.data()), c.animalsOffset);
        }
        return zoo;
    };
    const std::vector<unsigned char> planted = build(true);
    EXPECT_EQ(planted, build(true)) << "two zoos from one seed differ";

    const std::vector<unsigned char> unplanted = build(false);
    for (std::size_t i = 0; i < c.firstDraws.size(); ++i) EXPECT_EQ(unplanted[i], c.firstDraws[i] & 0xFFu);

    // The 45 bytes at the offset are the list and its zero; all the others,
    // the 83 past the highest possible list included, are the fill's.
    const std::size_t listEnd = c.animalsOffset + sizeof animals;
    ASSERT_LE(listEnd, planted.size());
    EXPECT_EQ(std::memcmp(planted.data() + c.animalsOffset, "Tiger, Lion, Leopard, Jaguar, Puma, Wild Cat", 45), 0);
    EXPECT_TRUE(std::equal(planted.begin(), planted.begin() + c.animalsOffset, unplanted.begin()));
    EXPECT_TRUE(std::equal(planted.begin() + listEnd, planted.end(), unplanted.begin() + listEnd));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ZooFromSeed, ::testing::ValuesIn(kSeeds));

}  // namespace
}  // namespace prowlr::test
