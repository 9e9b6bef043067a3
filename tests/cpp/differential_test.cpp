// Every C++ entry point, and every match range, against the naive reference
// over fixed-seed random texts in tiny alphabets, at every chunk size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpp_entries.h"
#include "random_text.h"

namespace seekra::test {
namespace {

constexpr int kTrialsPerAlphabet = 150;
constexpr std::size_t kMaxText = 48;
constexpr std::size_t kMaxPattern = 6;

class CppDifferential : public ::testing::TestWithParam<CppEntry> {};

TEST_P(CppDifferential, AgreesWithTheReference) {
    const CppEntry& entry = GetParam();
    RandomText random(20240611);
    for (const std::string_view alphabet : kAlphabets) {
        for (int trial = 0; trial < kTrialsPerAlphabet; ++trial) {
            const std::string text = random.text(alphabet, random.below(kMaxText + 1));
            const std::string pattern = random.pattern(alphabet, text, 1 + random.below(kMaxPattern));
            for (const std::size_t chunkSize : kChunkSizes) {
                const ChunkSize chunks(chunkSize);
                for (const Kind kind : kAllKinds) {
                    if (!entry.accepts(kind, pattern)) continue;
                    const auto expected = referenceSearch(kind, pattern, text);
                    EXPECT_EQ(entry.search(kind, pattern, text),
                              expected ? std::optional<std::size_t>(*expected) : std::nullopt)
                        << nameOf(kind) << " pattern '" << pattern << "' text '" << text << "' chunks of "
                        << chunkSize;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllEntries, CppDifferential, ::testing::ValuesIn(cppEntries()),
                         [](const auto& info) { return std::string(info.param.name); });

// All non-overlapping matches, the naive way: each search resumes past the
// previous match (forwards) or before it (backwards).
std::vector<std::size_t> referenceMatches(Kind kind, std::string_view pattern, std::string_view text) {
    std::vector<std::size_t> all;
    if (isBackward(kind)) {
        std::size_t end = text.size();
        while (const auto at = referenceSearch(kind, pattern, text.substr(0, end))) {
            all.push_back(*at);
            end = *at;
        }
    } else {
        std::size_t from = 0;
        while (const auto at = referenceSearch(kind, pattern, text.substr(from))) {
            all.push_back(from + *at);
            from += *at + pattern.size();
        }
    }
    return all;
}

std::vector<std::size_t> allMatches(const finder& f, Kind kind, std::string_view text) {
    const match_range range = kind == Kind::Forward     ? f.matches(text)
                              : kind == Kind::ForwardIC ? f.matches_ic(text)
                              : kind == Kind::Backward  ? f.rmatches(text)
                                                        : f.rmatches_ic(text);
    return {range.begin(), range.end()};
}

TEST(MatchRange, AgreesWithTheReference) {
    RandomText random(7);
    for (const std::string_view alphabet : kAlphabets) {
        for (int trial = 0; trial < kTrialsPerAlphabet; ++trial) {
            const std::string text = random.text(alphabet, random.below(kMaxText + 1));
            const std::string pattern = random.pattern(alphabet, text, 1 + random.below(kMaxPattern));
            const finder f(pattern);
            for (const std::size_t chunkSize : kChunkSizes) {
                const ChunkSize chunks(chunkSize);
                for (const Kind kind : kAllKinds) {
                    EXPECT_EQ(allMatches(f, kind, text), referenceMatches(kind, pattern, text))
                        << nameOf(kind) << " pattern '" << pattern << "' text '" << text << "' chunks of "
                        << chunkSize;
                }
            }
        }
    }
}

}  // namespace
}  // namespace seekra::test
