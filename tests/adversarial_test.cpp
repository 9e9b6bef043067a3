// Inputs that make a bad-character scan compare most of the pattern at every
// window while moving one byte: a run of one letter, searched for that letter
// with one other byte inside. Every scan path must give the reference's
// result here too, and must not take time proportional to n * m doing it.
#include <gtest/gtest.h>

#include "entry_points.h"
#include "reference.h"

namespace seekra::test {
namespace {

class Adversarial : public ::testing::TestWithParam<EntryPoint> {};

std::string around(std::size_t left, char middle, std::size_t right) {
    return std::string(left, 'a') + middle + std::string(right, 'a');
}

TEST_P(Adversarial, RunsOfOneLetter) {
    const EntryPoint& entry = GetParam();
    for (std::size_t k : {1, 2, 3, 7, 31, 64, 100}) {
        for (const std::string& pattern : {around(k, 'b', k), around(k, 'b', k / 2), around(k / 2, 'b', k),
                                           around(k, 'B', k), std::string(k, 'a') + 'b', 'b' + std::string(k, 'a')}) {
            for (std::size_t n : {pattern.size(), std::size_t{300}, std::size_t{5000}}) {
                // No occurrence, then one planted near either end, then both.
                std::string region(n, 'a');
                const std::size_t top = n - pattern.size();
                for (int plant = 0; plant < 4; ++plant) {
                    if (plant & 1) region.replace(std::min<std::size_t>(3, top), pattern.size(), pattern);
                    if (plant & 2) region.replace(top - std::min<std::size_t>(2, top), pattern.size(), pattern);
                    const auto* first = reinterpret_cast<const std::uint8_t*>(region.data());
                    const auto count = static_cast<std::uint32_t>(n);
                    for (Kind kind : kAllKinds) {
                        ASSERT_EQ(offsetInRegion(entry.search(kind, pattern, first, count), first, count,
                                                 pattern.size()),
                                  referenceSearch(kind, pattern, region))
                            << nameOf(kind) << " " << pattern << " in " << n << " bytes, planted " << plant;
                    }
                }
            }
        }
    }
}

// Without the bound this takes seconds per search; with it, milliseconds.
TEST_P(Adversarial, LongPatternOverAMegabyte) {
    const EntryPoint& entry = GetParam();
    const std::string pattern = around(1024, 'b', 1023);
    const std::string region(1 << 20, 'a');
    const auto* first = reinterpret_cast<const std::uint8_t*>(region.data());
    for (Kind kind : kAllKinds) {
        EXPECT_EQ(entry.search(kind, pattern, first, static_cast<std::uint32_t>(region.size())), nullptr)
            << nameOf(kind);
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntryPoints, Adversarial, ::testing::ValuesIn(allEntryPoints()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace seekra::test
