// SPDX-License-Identifier: MIT
#include "cases.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "texts.h"

namespace ab {
namespace {

constexpr std::size_t kLargeRegion = std::size_t{1} << 20;
constexpr Search kHandleSearches[] = {Search::Find, Search::FindIC, Search::FindBackward, Search::FindBackwardIC};
constexpr Search kOneShotSearches[] = {Search::Find2, Search::FindIC2, Search::FindBackward2};

using Text = std::shared_ptr<const std::string>;

Text share(std::string text) { return std::make_shared<const std::string>(std::move(text)); }

void addWholeText(std::vector<Case>& cases, const std::string& stem, const Text& text, const std::string& needle,
                  Figure figure) {
    for (Search search : kHandleSearches) {
        cases.push_back({stem + "/" + nameOf(search), search, figure, text, {{0, text->size()}}, needle,
                         figure == Figure::CountGBps});
    }
}

void addLargeRegions(std::vector<Case>& cases) {
    const std::vector<std::size_t> lengths = {2, 3, 4, 5, 8, 9, 12, 16, 24, 32, 48, 64, 100, 256, 1024, 4096};
    std::uint64_t seed = 1;
    for (const TextKind& kind : textKinds()) {
        std::string bytes = kind.generate(kLargeRegion, seed);
        const std::vector<std::string> needles = absentNeedles(bytes, lengths, seed * 7919);
        const Text text = share(std::move(bytes));
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            addWholeText(cases, std::string(kind.name) + "/absent" + std::to_string(lengths[k]), text, needles[k],
                         Figure::RegionGBps);
        }
        ++seed;
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Real English: needles absent (a slice with one letter moved) and present
// only late in the text, so that a search reads most of it.
void addDataTexts(std::vector<Case>& cases, const std::string& directory) {
    const std::pair<const char*, const char*> files[] = {{"sherlock", "sherlock-huge.txt"},
                                                         {"subtitles", "opensubtitles-en-huge.txt"}};
    std::uint64_t seed = 101;
    for (const auto& [stem, file] : files) {
        std::string bytes = readFile(directory + "/" + file);
        if (bytes.size() < 65536) {
            std::fprintf(stderr, "seekra_ab: %s/%s missing or short; its rows are left out\n", directory.c_str(), file);
            continue;
        }
        const std::vector<std::size_t> absentLengths = {4, 8, 16, 32, 64};
        const std::vector<std::string> absent = absentNeedles(bytes, absentLengths, seed++);
        const Text text = share(std::move(bytes));
        for (std::size_t k = 0; k < absent.size(); ++k) {
            addWholeText(cases, std::string(stem) + "/absent" + std::to_string(absentLengths[k]), text, absent[k],
                         Figure::RegionGBps);
        }
        for (std::size_t m : {8, 24}) {
            // Forwards it first occurs past 95% of the text, backwards
            // before its 5%, where the slice is taken from.
            for (bool forward : {true, false}) {
                const std::string_view all(*text);
                std::size_t at = forward ? all.size() - all.size() / 50 : all.size() / 50;
                std::string needle;
                for (; at + m < all.size(); at += 97) {
                    needle = std::string(all.substr(at, m));
                    const std::size_t first = all.find(needle);
                    const std::size_t last = all.rfind(needle);
                    if (forward ? first > all.size() * 19 / 20 : last < all.size() / 20) break;
                }
                for (Search search : kHandleSearches) {
                    if (isBackward(search) == forward) continue;
                    cases.push_back({std::string(stem) + "/late" + std::to_string(m) + "/" + nameOf(search), search,
                                     Figure::RegionGBps, text, {{0, text->size()}}, needle});
                }
            }
        }
    }
}

// Many short records, each searched once a pass: the needle at the far end
// of each (its last bytes forwards, its first backwards), or in none.
void addTinyRegions(std::vector<Case>& cases) {
    constexpr std::size_t kRecords = 64;
    const std::string english = englishText(kLargeRegion, 901);
    for (std::size_t n : {16, 32, 48, 64}) {
        for (std::size_t m = 2; m <= 12; ++m) {
            const std::string needle = english.substr(5000 + 131 * m + n, m);
            for (bool present : {true, false}) {
                for (Search search : kHandleSearches) {
                    std::string records;
                    std::vector<Region> regions;
                    for (std::size_t r = 0; r < kRecords; ++r) {
                        std::string record = english.substr(20000 + r * 977 + n * 13, n);
                        std::size_t keepAt = std::string::npos;
                        if (present) {
                            keepAt = isBackward(search) ? 0 : n - m;
                            record.replace(keepAt, m, needle);
                        }
                        editAwayExcept(record, needle, keepAt);
                        regions.push_back({records.size(), n});
                        records += record;
                    }
                    cases.push_back({"tiny" + std::to_string(n) + "/m" + std::to_string(m) +
                                         (present ? "/end/" : "/absent/") + nameOf(search),
                                     search, Figure::NsPerCall, share(std::move(records)), std::move(regions), needle});
                }
            }
        }
    }
}

void addOneShot(std::vector<Case>& cases) {
    std::uint64_t seed = 301;
    for (std::size_t n : {64, 4096}) {
        const std::size_t records = n == 64 ? 64 : 16;
        for (std::size_t m : {4, 16, 64, 256, 1024}) {
            if (m > n) continue;
            std::string bytes = randomText("abcdefghijklmnopqrstuvwxyz", records * n, seed++);
            const std::string needle = randomText("abcdefghijklmnopqrstuvwxyz", m, seed++);
            std::vector<Region> regions;
            for (std::size_t r = 0; r < records; ++r) {
                std::string record = bytes.substr(r * n, n);
                editAwayExcept(record, needle, std::string::npos);
                bytes.replace(r * n, n, record);
                regions.push_back({r * n, n});
            }
            const Text text = share(std::move(bytes));
            for (Search search : kOneShotSearches) {
                cases.push_back({"oneshot" + std::to_string(n) + "/absent" + std::to_string(m) + "/" + nameOf(search),
                                 search, Figure::NsPerCall, text, regions, needle});
            }
        }
    }
}

std::string shownNeedle(std::string_view needle) {
    std::string shown = "'";
    for (char c : needle) shown += c == ' ' ? '_' : c;
    return shown + "'";
}

void addCounting(std::vector<Case>& cases) {
    const std::pair<const char*, Text> texts[] = {{"english", share(englishText(kLargeRegion, 1))},
                                                  {"code", share(codeText(kLargeRegion, 8))}};
    for (const auto& [stem, text] : texts) {
        for (const char* needle : {"the", "that", "e", " ", "("}) {
            addWholeText(cases, std::string("count-") + stem + "/" + shownNeedle(needle), text, needle,
                         Figure::CountGBps);
        }
    }
}

// Inputs built to defeat a filter: each window passes it and fails late.
// Counted, so that every byte is searched whether the pattern occurs or not.
void addAdversarial(std::vector<Case>& cases) {
    constexpr std::string_view kPeriod = "abcde";
    std::uint64_t seed = 501;
    for (std::size_t p = 2; p <= 5; ++p) {
        const std::string_view period = kPeriod.substr(0, p);
        const Text text = share(periodicWithSwaps(period, kLargeRegion, seed++));
        for (std::size_t m : {24, 100, 500, 2000}) {
            std::string pattern(m, '\0');
            for (std::size_t k = 0; k < m; ++k) pattern[k] = period[k % p];
            addWholeText(cases, "swapped-period" + std::to_string(p) + "/m" + std::to_string(m), text, pattern,
                         Figure::CountGBps);
        }
    }
    for (std::size_t letters = 2; letters <= 4; ++letters) {
        const std::string_view alphabet = kPeriod.substr(0, letters);
        const Text text = share(randomText(alphabet, kLargeRegion, seed++));
        for (std::size_t m : {47, 100, 500}) {
            addWholeText(cases, "letters" + std::to_string(letters) + "/m" + std::to_string(m), text,
                         randomText(alphabet, m, seed++), Figure::CountGBps);
        }
    }
}

}  // namespace

const char* nameOf(Search search) {
    switch (search) {
        case Search::Find: return "Find";
        case Search::FindIC: return "FindIC";
        case Search::FindBackward: return "FindBackward";
        case Search::FindBackwardIC: return "FindBackwardIC";
        case Search::Find2: return "Find2";
        case Search::FindIC2: return "FindIC2";
        case Search::FindBackward2: return "FindBackward2";
    }
    return "?";
}

std::vector<Case> allCases(const std::string& dataDirectory) {
    std::vector<Case> cases;
    addLargeRegions(cases);
    if (!dataDirectory.empty()) addDataTexts(cases, dataDirectory);
    addTinyRegions(cases);
    addOneShot(cases);
    addCounting(cases);
    addAdversarial(cases);
    return cases;
}

}  // namespace ab
