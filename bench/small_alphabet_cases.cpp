// SPDX-License-Identifier: MIT
// 4 MiB of pseudo-random text over 4 letters (the shape of genomic data) and
// over 2 (binary formats with few distinct bytes): every byte of a needle is
// common, so single-byte filters pass most windows. Each needle is searched
// for absent, and planted once at the far end of the search (the text's end
// forwards, its start backwards) so that the whole text is read either way.
// The case-insensitive needles mix both cases where the letters have them.
#include <cstdint>
#include <string>
#include <string_view>

#include "case_builders.h"
#include "generated_text.h"

namespace bench {
namespace {

struct Alphabet {
    std::string_view name;
    std::string_view letters;
    std::uint32_t seed;
};

constexpr Alphabet kAlphabets[] = {{"acgt", "ACGT", 4}, {"bits", "01", 5}};
constexpr std::size_t kLengths[] = {8, 12, 16, 32, 64, 256};

void addAlphabetCases(std::vector<Case>& cases, const Alphabet& alphabet) {
    ZooRandom random(alphabet.seed);
    std::string text = random.text(alphabet.letters, kFourMiB);
    std::vector<std::string> needles;
    for (std::size_t length : kLengths) needles.push_back(random.text(alphabet.letters, length));
    editAway(text, alphabet.letters, needles);

    const std::string name(alphabet.name);
    const HaystackPtr absent = makeHaystack(name, text);
    for (const std::string& needle : needles) {
        const std::string m = "-m" + std::to_string(needle.size());
        const HaystackPtr plantedEnd = makeHaystack(name + m + "-at-end", plantedAtFarEnd(text, needle, true));
        const HaystackPtr plantedStart = makeHaystack(name + m + "-at-start", plantedAtFarEnd(text, needle, false));
        for (const Form& form : kForms) {
            const std::string formNeedle = form.fold == Fold::IgnoreCase ? mixedCase(needle) : needle;
            Case never{name + "-never" + m, absent, formNeedle, form};
            never.group = Group::SmallAlphabet;
            addCase(cases, never);
            Case planted{name + "-last" + m, form.direction == Direction::Forward ? plantedEnd : plantedStart,
                         formNeedle, form};
            planted.group = Group::SmallAlphabet;
            addCase(cases, planted);
        }
    }
}

}  // namespace

void addSmallAlphabetCases(std::vector<Case>& cases) {
    for (const Alphabet& alphabet : kAlphabets) addAlphabetCases(cases, alphabet);
}

}  // namespace bench
