// SPDX-License-Identifier: MIT
// Regions of 16 to 64 bytes cut from text and searched through a handle:
// lines of the English subtitles, and spans of the generated Russian and
// Chinese text, each with a needle of 2 to 16 bytes written into it or
// absent from it, both directions. Their time is the call's, not a scan's,
// and is held against the memchr crate's prebuilt Finder and FinderRev.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "case_builders.h"

namespace bench {
namespace {

constexpr std::size_t kShortest = 16;
constexpr std::size_t kLongest = 64;
// How many regions each text gives; the needles take theirs from them.
constexpr std::size_t kRegions = 64;

struct TinyNeedle {
    std::string_view row;
    std::string_view bytes;
};

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The character boundary at or below `at`.
std::size_t boundaryAtOrBelow(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && continuesCharacter(text[at])) --at;
    return at;
}

// The text's lines of kShortest to kLongest bytes, without their line ends.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size() && lines.size() < kRegions;) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (line.size() >= kShortest && line.size() <= kLongest) lines.emplace_back(line);
        at = end + 1;
    }
    return lines;
}

// Spans of 28 to 42 bytes of text without line breaks, each cut at character
// boundaries, from places spread over the text.
std::vector<std::string> spansOf(std::string_view text) {
    std::vector<std::string> spans;
    const std::size_t step = text.size() / (kRegions + 1);
    for (std::size_t k = 0; k < kRegions; ++k) {
        const std::size_t from = boundaryAtOrBelow(text, (k + 1) * step);
        const std::size_t to = boundaryAtOrBelow(text, from + 28 + k % 15);
        std::string span(text.substr(from, to - from));
        for (char& c : span) {
            if (c == '\n') c = ' ';
        }
        spans.push_back(std::move(span));
    }
    return spans;
}

// The first region that holds the needle's bytes once, written in at a
// character boundary near its middle, and the first that does not hold them.
std::string withNeedle(const std::vector<std::string>& regions, std::string_view needle) {
    for (const std::string& region : regions) {
        if (region.size() + needle.size() > kLongest || region.find(needle) != std::string::npos) continue;
        const std::size_t middle = boundaryAtOrBelow(region, region.size() / 2);
        return region.substr(0, middle) + std::string(needle) + region.substr(middle);
    }
    return {};
}

std::string withoutNeedle(const std::vector<std::string>& regions, std::string_view needle) {
    for (const std::string& region : regions) {
        if (region.size() >= needle.size() && region.find(needle) == std::string::npos) return region;
    }
    return {};
}

void addRows(std::vector<Case>& cases, const std::string& prefix, const std::vector<std::string>& regions,
             std::initializer_list<TinyNeedle> needles) {
    for (const TinyNeedle& needle : needles) {
        const std::string base = "tiny-" + prefix + "-" + std::string(needle.row);
        const std::pair<std::string, std::string> kinds[] = {{base + "-in", withNeedle(regions, needle.bytes)},
                                                             {base + "-never", withoutNeedle(regions, needle.bytes)}};
        for (const auto& [name, region] : kinds) {
            if (region.empty()) continue;
            const HaystackPtr haystack = makeHaystack(name, region);
            for (const Form& form : kForms) {
                if (form.fold != Fold::Exact) continue;
                Case c{name, haystack, std::string(needle.bytes), form};
                c.tiny = true;
                c.group = Group::TinyRegion;
                addCase(cases, std::move(c));
            }
        }
    }
}

}  // namespace

void addTinyRegionCases(std::vector<Case>& cases, const SourceTexts& texts) {
    if (texts.english) {
        const std::string_view english(texts.english->chars(), texts.english->size());
        addRows(cases, "en", linesOf(english),
                {{"two-space", "  "}, {"ti", "ti"}, {"the", "the"}, {"that", "that"}, {"would", "would"},
                 {"john-watson", "John Watson"}, {"sherlock-holmes", "Sherlock Holmes"}});
    }
    addRows(cases, "ru", spansOf(otherScriptText("ru")),
            {{"two-space", "  "}, {"ne", "не"}, {"chto", "что"}, {"olya-kim", "Оля Ким"}});
    addRows(cases, "zh", spansOf(otherScriptText("zh")),
            {{"bu", "不"}, {"nage", "那个"}, {"wang-fang-li-wei", "王芳 李伟"}});
}

}  // namespace bench
