// SPDX-License-Identifier: MIT
// What the C++ layer promises beyond a single search: the finder's ownership,
// the byte sources it accepts (char arrays read within their extent),
// non-overlapping iteration that refuses texts about to be freed, the chunk
// size as each call's own, and the searcher protocol of std::search over
// contiguous byte sequences only.
#include <gtest/gtest.h>
#include <seekra.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <deque>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>
#if __cplusplus >= 202002L
#include <ranges>
#endif

#include "cpp_entries.h"
#include "guarded_region.h"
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

TEST(ByteView, ReadsACharArrayNoFurtherThanItsEnd) {
    // Eight letters and no zero byte, flush against an inaccessible page: a
    // read for the terminator that is not there faults.
    const GuardedRegion memory(8);
    ASSERT_TRUE(memory.valid());
    std::uint8_t* const bytes = memory.flushWithEnd(8);
    std::memcpy(bytes, "abcdefgh", 8);
    const char(&letters)[8] = *reinterpret_cast<const char(*)[8]>(bytes);

    EXPECT_EQ(byte_view(letters).size(), 8u);
    EXPECT_EQ(seekra::find(letters, "h"), 7u);
    EXPECT_EQ(seekra::rfind_ic(letters, "A"), 0u);
    EXPECT_EQ(finder(letters).find("xxabcdefgh"), 2u);
    EXPECT_EQ(seekra::find("xxabcdefgh", letters), 2u);
    EXPECT_EQ(finder("h").count(letters), 1u);

    // With a zero byte inside, the string ends there; a literal means its
    // characters without the final NUL; other byte arrays are data throughout.
    char terminated[8] = {'a', 'b', 0, 'c', 'd', 'e', 'f', 'g'};
    EXPECT_EQ(byte_view(terminated).size(), 2u);
    EXPECT_EQ(seekra::find(terminated, "c"), std::nullopt);
    EXPECT_EQ(byte_view("Lion").size(), 4u);
    const unsigned char data[4] = {'a', 0, 'b', 0};
    EXPECT_EQ(byte_view(data).size(), 4u);
}

// Whether a match range can be made over a Text: only when the bytes outlive it.
template <class Text, class = void>
inline constexpr bool kRangeOver = false;
template <class Text>
inline constexpr bool kRangeOver<Text, std::void_t<decltype(std::declval<const finder&>().matches(std::declval<Text>()))>> =
    true;
static_assert(!kRangeOver<std::string>, "a temporary string is freed before the range is walked");
static_assert(!kRangeOver<std::vector<unsigned char>>, "a temporary vector is freed before the range is walked");
static_assert(kRangeOver<const std::string&>);
static_assert(kRangeOver<std::string&>);
static_assert(kRangeOver<std::string_view>);
static_assert(kRangeOver<byte_view>);
static_assert(kRangeOver<const char*>);

TEST(MatchRange, RefusesTemporariesThatOwnTheirBytesAndKeepsViews) {
    const finder lion("lion");
    // A view's bytes belong to what it views, so a temporary view is fine.
    std::vector<std::size_t> found;
    for (const std::size_t at : lion.matches_ic(std::string_view(kAnimals))) found.push_back(at);
    EXPECT_EQ(found, std::vector<std::size_t>{7});
}

TEST(ChunkSize, IsEachCallsOwnAcrossThreads) {
    // Threads searching the same text at different chunk sizes at once: each
    // call is given its own, so none sees another's.
    const std::string text = std::string(200, 'a') + "Lion" + std::string(100, 'b') + "lion";
    std::vector<std::thread> threads;
    std::vector<int> wrong(std::size(kChunkSizes), 0);
    for (std::size_t t = 0; t < std::size(kChunkSizes); ++t) {
        threads.emplace_back([&, t] {
            const std::size_t chunk = kChunkSizes[t];
            for (int round = 0; round < 200; ++round) {
                wrong[t] += detail::search_once<detail::kind::forward>(text, byte_view("Lion"), chunk) != 200u;
                wrong[t] += detail::search_once<detail::kind::backward_ic>(text, byte_view("LION"), chunk) != 304u;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(std::size(kChunkSizes), 0));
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

TEST(MatchRange, WorksWithRangeAlgorithms) {
    const finder a("a");
    const match_range range = a.matches(kAnimals);
    EXPECT_EQ(std::ranges::distance(range), 5);
    EXPECT_EQ(std::ranges::count_if(range, [](std::size_t at) { return at > 30; }), 2);
    EXPECT_EQ(*std::ranges::find_if(range, [](std::size_t at) { return at > 20; }), 23u);
}

TEST(MatchRange, ComposesWithRangeAdaptors) {
#if defined(__clang__) && __clang_major__ < 15 && defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE >= 12
    // clang before 15 cannot check the constraints of libstdc++ 12's view
    // adaptors on any range at all (a std::vector included).
    GTEST_SKIP() << "clang " << __clang_major__ << " cannot compile libstdc++'s range adaptors";
#else
    const finder a("a");
    auto doubled = a.matches(kAnimals) | std::views::transform([](std::size_t at) { return 2 * at; });
    EXPECT_EQ(std::ranges::distance(doubled), 5);
    EXPECT_EQ(*std::ranges::begin(doubled), 34u);
    std::vector<std::size_t> lastTwo;
    for (const std::size_t at : a.rmatches(kAnimals) | std::views::take(2)) lastTwo.push_back(at);
    EXPECT_EQ(lastTwo, (std::vector<std::size_t>{42, 33}));
#endif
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

// Which iterators a searcher takes: only those it can read as one block.
template <class It>
constexpr bool takes() {
    return std::is_constructible_v<searcher, It, It> && std::is_invocable_v<const searcher&, It, It>;
}
static_assert(takes<const char*>() && takes<unsigned char*>() && takes<const std::byte*>());
static_assert(takes<std::string::iterator>() && takes<std::string::const_iterator>());
static_assert(takes<std::string_view::const_iterator>());
static_assert(takes<std::vector<char>::iterator>() && takes<std::vector<std::byte>::const_iterator>());
static_assert(takes<std::array<unsigned char, 4>::const_iterator>());
static_assert(!takes<std::deque<char>::iterator>(), "a deque is not one block of memory");
static_assert(!takes<std::deque<char>::const_iterator>());
static_assert(!takes<std::list<char>::iterator>());
static_assert(!takes<const int*>(), "seekra searches bytes");

TEST(Searcher, FindsAMatchFarIntoALargeContiguousText) {
    std::vector<char> text(200000, 'x');
    std::memcpy(text.data() + 100000, "Lion", 4);
    const std::string lion = "Lion";
    EXPECT_EQ(std::search(text.cbegin(), text.cend(), searcher(lion.begin(), lion.end())) - text.cbegin(), 100000);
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
