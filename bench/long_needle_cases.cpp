// SPDX-License-Identifier: MIT
// Absent needles of 64 bytes to 4 KiB, over random bytes and over English:
// long enough that a scan which skips by the needle's length can read a
// small part of the text, where a filter that reads every window cannot.
#include <string>
#include <string_view>

#include "case_builders.h"
#include "expected.h"
#include "generated_text.h"

namespace bench {
namespace {

constexpr std::size_t kLengths[] = {64, 256, 1024, 4096};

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

}  // namespace

void addLongNeedleCases(std::vector<Case>& cases, const SourceTexts& texts) {
    ZooRandom random(6);
    const HaystackPtr bytes = makeHaystack("random-bytes", random.bytes(kFourMiB));
    for (std::size_t length : kLengths)
        addForms(cases, "bytes-never-m" + std::to_string(length), bytes, random.bytes(length), Group::LongNeedle);

    if (!texts.english) return;
    const std::string_view english(texts.english->chars(), texts.english->size());
    for (std::size_t length : kLengths) {
        const std::string needle = absentPassage(english, length);
        if (!needle.empty())
            addForms(cases, "en-never-m" + std::to_string(length), texts.english, needle, Group::LongNeedle);
    }
}

}  // namespace bench
