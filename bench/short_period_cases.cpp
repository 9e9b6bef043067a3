// SPDX-License-Identifier: MIT
// Text that keeps a filter's candidates failing after a few bytes each, at
// every few windows, for as long as it lasts: the inputs a bound on a scan's
// work is for.
//
// Short periods: 4 MiB of a period of 2, 3 or 5 letters with one letter
// every 16 to 64 bytes swapped for the period's next one, searched for the
// period repeated over 24 to 2000 bytes. Every window in the period's phase
// agrees with the pattern up to the next swap, and every anchor a filter can
// pick is a byte the text holds at one window in the period.
//
// Few letters: 4 MiB of pseudo-random text over 2, 3 or 4 letters under
// needles of 47 to 2000 bytes of the same letters, where a candidate agrees
// for as many bytes as the letters' odds allow and the portable scan's moves
// stay short.
//
// Every needle is absent (edited away as the small alphabets' are), so the
// whole text is read; the case-insensitive needles mix both cases.
#include <cstdint>
#include <string>
#include <string_view>

#include "case_builders.h"
#include "generated_text.h"

namespace bench {
namespace {

constexpr std::size_t kMinGap = 16, kMaxGap = 64;
constexpr std::size_t kPeriodLengths[] = {24, 64, 256, 2000};
constexpr std::size_t kFewLetterLengths[] = {47, 128, 512, 2000};

void addRows(std::vector<Case>& cases, const std::string& name, std::string text, std::string_view letters,
             const std::vector<std::string>& needles) {
    editAway(text, letters, needles);
    const HaystackPtr haystack = makeHaystack(name, text);
    for (const std::string& needle : needles) {
        for (const Form& form : kForms) {
            Case c{name + "-never-m" + std::to_string(needle.size()), haystack,
                   form.fold == Fold::IgnoreCase ? mixedCase(needle) : needle, form};
            c.adversarial = true;
            addCase(cases, std::move(c));
        }
    }
}

void addShortPeriodRows(std::vector<Case>& cases, std::string_view period, std::uint32_t seed) {
    ZooRandom random(seed);
    std::vector<std::string> needles;
    for (std::size_t m : kPeriodLengths) {
        std::string needle(m, ' ');
        for (std::size_t k = 0; k < m; ++k) needle[k] = period[k % period.size()];
        needles.push_back(needle);
    }
    addRows(cases, "period" + std::to_string(period.size()), random.periodic(period, kFourMiB, kMinGap, kMaxGap),
            period, needles);
}

void addFewLetterRows(std::vector<Case>& cases, std::string_view letters, std::uint32_t seed) {
    ZooRandom random(seed);
    const std::string text = random.text(letters, kFourMiB);
    std::vector<std::string> needles;
    for (std::size_t m : kFewLetterLengths) needles.push_back(random.text(letters, m));
    addRows(cases, "letters" + std::to_string(letters.size()), text, letters, needles);
}

}  // namespace

void addShortPeriodCases(std::vector<Case>& cases) {
    addShortPeriodRows(cases, "ab", 21);
    addShortPeriodRows(cases, "abc", 22);
    addShortPeriodRows(cases, "abcde", 23);
    addFewLetterRows(cases, "ab", 24);
    addFewLetterRows(cases, "abc", 25);
    addFewLetterRows(cases, "abcd", 26);
}

}  // namespace bench
