// What the C++ layer promises beyond a single search: the finder's ownership,
// the byte sources it accepts, non-overlapping iteration, and the searcher
// protocol of std::search over the usual byte containers.
#include <gtest/gtest.h>
#include <seekra.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#if __cplusplus >= 202002L
#include <ranges>
#endif

#include "reference.h"

namespace seekra::test {
namespace {

const std::string kAnimals = "Tiger, Lion, Leopard, Jaguar, Puma, Wild Cat";

TEST(Finder, MovingTransfersTheHandleAndLeavesAFinderThatMatchesNothing) {
    finder lion("Lion");
    const FindHandle handle = lion.handle();
    finder moved(std::move(lion));
    EXPECT_EQ(moved.handle(), handle);
    EXPECT_EQ(moved.find(kAnimals), 7u);
    EXPECT_EQ(lion.handle(), nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(lion.find(kAnimals), std::nullopt);
    EXPECT_EQ(lion.rfind_ic(kAnimals), std::nullopt);
    EXPECT_EQ(lion.matches(kAnimals).begin(), lion.matches(kAnimals).end());

    finder puma("Puma");
    puma = std::move(moved);  // releases Puma's handle: the leak checker holds this
    EXPECT_EQ(puma.find(kAnimals), 7u);
    lion = finder("Cat");
    EXPECT_EQ(lion.rfind(kAnimals), 41u);
}

TEST(Finder, ItsHandleServesTheCInterface) {
    const finder jaguar("jaguar");
    EXPECT_EQ(FindIC(jaguar.handle(), kAnimals.data(), static_cast<std::uint32_t>(kAnimals.size())),
              kAnimals.data() + 22);
}

TEST(Finder, TakesItsPatternFromEveryByteSource) {
    // A zero byte in the pattern, so that a source that stopped there would miss.
    const std::string text("xa\0b", 4);
    const std::array<unsigned char, 3> array = {'a', 0, 'b'};
    const std::vector<std::byte> vector = {std::byte{'a'}, std::byte{0}, std::byte{'b'}};
    EXPECT_EQ(finder(array).find(text), 1u);
    EXPECT_EQ(finder(vector).find(text), 1u);
    EXPECT_EQ(finder(std::string("a\0b", 3)).find(text), 1u);
    EXPECT_EQ(finder(text.data() + 1, 3).find(text), 1u);
    // A char array or pointer stops at its first zero byte, as std::string_view does.
    const char terminated[] = "a\0b";
    EXPECT_EQ(finder(terminated).size(), 1u);
    EXPECT_EQ(finder(static_cast<const char*>(nullptr)).size(), 0u);
}

TEST(Finder, RefusesAPatternLongerThanTheCInterfaceTakes) {
    if (sizeof(std::size_t) < 8) GTEST_SKIP() << "no pattern that long fits a 32-bit address space";
    const char byte = 'x';  // never read: the length is refused first
    EXPECT_THROW(finder(&byte, std::size_t{UINT32_MAX} + 1), std::length_error);
    EXPECT_EQ(seekra::find(kAnimals, byte_view(&byte, std::size_t{UINT32_MAX} + 1)), std::nullopt);
}

struct RangeCase {
    std::string_view pattern, text;
    Kind kind;
    std::vector<std::size_t> offsets;
};

TEST(MatchRange, MatchesDoNotOverlapAndBackwardPairsFromTheEnd) {
    const RangeCase cases[] = {
        {"aa", "aaaaa", Kind::Forward, {0, 2}},
        {"aa", "aaaaa", Kind::Backward, {3, 1}},
        {"aba", "abababa", Kind::Forward, {0, 4}},
        {"aba", "abababa", Kind::Backward, {4, 0}},
        {"Ab", "abAB.ab", Kind::ForwardIC, {0, 2, 5}},
        {"Ab", "abAB.ab", Kind::BackwardIC, {5, 2, 0}},
        {"Ab", "abAB.ab", Kind::Forward, {}},
        {"", "aaaa", Kind::Forward, {}},
        {"", "aaaa", Kind::Backward, {}},
    };
    for (const RangeCase& c : cases) {
        const finder f(c.pattern);
        const match_range range = c.kind == Kind::Forward     ? f.matches(c.text)
                                  : c.kind == Kind::ForwardIC ? f.matches_ic(c.text)
                                  : c.kind == Kind::Backward  ? f.rmatches(c.text)
                                                              : f.rmatches_ic(c.text);
        EXPECT_EQ(std::vector<std::size_t>(range.begin(), range.end()), c.offsets)
            << nameOf(c.kind) << " '" << c.pattern << "' in '" << c.text << "'";
        // Multi-pass: a copy walks the same matches, whatever the original did.
        auto original = range.begin();
        const auto copy = original;
        if (original != range.end()) ++original;
        EXPECT_EQ(std::vector<std::size_t>(copy, range.end()), c.offsets);
    }
}

#if __cplusplus >= 202002L
static_assert(std::ranges::forward_range<match_range>);

TEST(MatchRange, ComposesWithRanges) {
    const finder a("a");
    auto doubled = a.matches(kAnimals) | std::views::transform([](std::size_t at) { return 2 * at; });
    EXPECT_EQ(std::ranges::distance(doubled), 5);
    EXPECT_EQ(*std::ranges::begin(doubled), 34u);
}
#endif

template <class Container>
void expectSearcherFinds(const Container& text, std::string_view pattern, std::ptrdiff_t at) {
    const auto first = std::begin(text), last = std::end(text);
    const auto [from, to] = searcher_ic(pattern.begin(), pattern.end())(first, last);
    if (at < 0) {
        EXPECT_EQ(from, last);
        EXPECT_EQ(to, last);
    } else {
        EXPECT_EQ(from - first, at);
        EXPECT_EQ(to - first, at + static_cast<std::ptrdiff_t>(pattern.size()));
    }
    EXPECT_EQ(std::search(first, last, searcher_ic(pattern.begin(), pattern.end())) - first, at < 0 ? last - first : at);
}

TEST(Searcher, BoundsTheFirstMatchInEveryByteContainer) {
    const std::vector<std::byte> bytes = {std::byte{'x'}, std::byte{'L'}, std::byte{'i'}, std::byte{0}, std::byte{'L'}};
    const std::array<unsigned char, 4> array = {0x80, 'O', 'n', 'O'};
    for (const std::string_view pattern : {std::string_view("lion"), std::string_view("on")}) {
        const std::ptrdiff_t inAnimals = pattern == "lion" ? 7 : 9;
        expectSearcherFinds(kAnimals, pattern, inAnimals);
        expectSearcherFinds(std::string_view(kAnimals), pattern, inAnimals);
        expectSearcherFinds(std::vector<char>(kAnimals.begin(), kAnimals.end()), pattern, inAnimals);
        expectSearcherFinds(array, pattern, pattern == "on" ? 1 : -1);
    }
    expectSearcherFinds(bytes, std::string_view("i\0l", 3), 2);
    // As everywhere in seekra, an empty pattern matches nothing.
    expectSearcherFinds(kAnimals, "", -1);
}

}  // namespace
}  // namespace seekra::test
