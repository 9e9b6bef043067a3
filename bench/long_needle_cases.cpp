// SPDX-License-Identifier: MIT
// Absent needles of 64 bytes to 4 KiB, over random bytes and over English:
// long enough that a scan which skips by the needle's length can read a
// small part of the text, where a filter that reads every window cannot.
// Over English also needles of 8 and 16 KiB, and passages of 4 to 16 KiB
// found only late in the text (early, backwards): a one-shot search builds
// for each, and its build must stay small against a scan that skips.
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "case_builders.h"
#include "expected.h"
#include "generated_text.h"

namespace bench {
namespace {

constexpr std::size_t kLengths[] = {64, 256, 1024, 4096};
constexpr std::size_t kEnglishOnlyLengths[] = {8192, 16384};
constexpr std::size_t kLateLengths[] = {4096, 8192, 16384};

// A passage of the text with one letter changed in its middle: English all
// through, so that no byte of it is rare, but found nowhere.
std::string absentPassage(std::string_view text, std::size_t length) {
    for (std::size_t from = text.size() / 3; from + length <= text.size(); from += 4099) {
        std::string passage(text.substr(from, length));
        char& middle = passage[length / 2];
        middle = middle == 'e' ? 'a' : 'e';
        if (expectedFind(text, passage, Direction::Forward, Fold::IgnoreCase) == kNoMatch) return passage;
    }
    return {};
}

// A passage of the text that first occurs (forwards) past 95% of it, or
// last occurs (backwards) before its 5%, where it is taken from; the same
// ignoring case.
std::string latePassage(std::string_view text, std::size_t length, bool forward) {
    const std::size_t edge = text.size() / 20;
    if (edge < length) return {};
    const auto late = [&](std::size_t from) {
        const std::string_view passage = text.substr(from, length);
        const std::ptrdiff_t found = expectedFind(text, std::string(passage),
                                                  forward ? Direction::Forward : Direction::Backward, Fold::IgnoreCase);
        return forward ? static_cast<std::size_t>(found) >= text.size() - edge
                       : static_cast<std::size_t>(found) + length <= edge;
    };
    constexpr std::size_t kStep = 997;
    if (forward) {
        for (std::size_t from = text.size() - edge; from + length <= text.size(); from += kStep)
            if (late(from)) return std::string(text.substr(from, length));
    } else {
        for (std::size_t from = edge - length;; from -= kStep) {
            if (late(from)) return std::string(text.substr(from, length));
            if (from < kStep) break;
        }
    }
    return {};
}

}  // namespace

void addLongNeedleCases(std::vector<Case>& cases, const SourceTexts& texts) {
    ZooRandom random(6);
    const HaystackPtr bytes = makeHaystack("random-bytes", random.bytes(kFourMiB));
    for (std::size_t length : kLengths)
        addForms(cases, "bytes-never-m" + std::to_string(length), bytes, random.bytes(length), Group::LongNeedle);

    if (!texts.english) return;
    const std::string_view english(texts.english->chars(), texts.english->size());
    std::vector<std::size_t> absentLengths(std::begin(kLengths), std::end(kLengths));
    absentLengths.insert(absentLengths.end(), std::begin(kEnglishOnlyLengths), std::end(kEnglishOnlyLengths));
    for (std::size_t length : absentLengths) {
        const std::string needle = absentPassage(english, length);
        if (!needle.empty())
            addForms(cases, "en-never-m" + std::to_string(length), texts.english, needle, Group::LongNeedle);
    }
    for (std::size_t length : kLateLengths) {
        const std::string forward = latePassage(english, length, true);
        const std::string backward = latePassage(english, length, false);
        if (!forward.empty() && !backward.empty())
            addForms(cases, "en-late-m" + std::to_string(length), texts.english, forward, backward, Group::LongNeedle);
    }
}

}  // namespace bench
