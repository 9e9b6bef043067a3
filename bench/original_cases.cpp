// SPDX-License-Identifier: MIT
// The first generated rows: the demonstration program's zoo, the one-letter
// buffer with its adversarial needles, a run of z under needles with an odd
// byte near one end, and absent needles of 1 to 256 bytes over random
// letters.
#include <string>
#include <string_view>
#include <utility>

#include "case_builders.h"
#include "generated_text.h"

namespace bench {
namespace {

constexpr std::string_view kAnimals = "Tiger, Lion, Leopard, Jaguar, Puma, Wild Cat";

// The zoo exactly as the demonstration program builds it, with a fixed seed
// in place of the clock: 4 MiB of draws, then the list with its zero byte at
// 128 times one more draw.
HaystackPtr makeZoo() {
    ZooRandom random(1);
    std::vector<unsigned char> zoo(kFourMiB);
    for (auto& byte : zoo) byte = static_cast<unsigned char>(random.draw() & 0xFFu);
    const std::size_t at = 128u * random.draw();
    for (std::size_t i = 0; i <= kAnimals.size(); ++i)
        zoo[at + i] = i < kAnimals.size() ? static_cast<unsigned char>(kAnimals[i]) : 0;
    return std::make_shared<const Haystack>("zoo", std::move(zoo));
}

void addZooCases(std::vector<Case>& cases) {
    const HaystackPtr zoo = makeZoo();
    std::string nearMiss(kAnimals);
    // Wrong in the middle, so that a scan reading from either end compares
    // half the list before it fails.
    nearMiss[28] = ';';
    addForms(cases, "zoo-Tiger", zoo, "Tiger");
    addForms(cases, "zoo-tiger", zoo, "tiger");
    addForms(cases, "zoo-Wild-Cat", zoo, "Wild Cat");
    addForms(cases, "zoo-Zebra", zoo, "Zebra");
    addForms(cases, "zoo-near-miss-44", zoo, nearMiss);
}

// Every byte matches the needle's last byte (first byte backwards), so a
// scan that compares from there before shifting by one does 64 comparisons
// at every one of the 4 Mi positions.
void addOneLetterCases(std::vector<Case>& cases, const HaystackPtr& haystack) {
    addForms(cases, "one-letter-a", haystack, "b" + std::string(63, 'a'), std::string(63, 'a') + "b");
}

// 4 MiB of a searched for a^k b a^k: without a bound on its work, a scan
// that compares most of the needle at every window and moves by one byte
// does about 4 Mi x k comparisons. The haystack holds no b, so the answer is
// known without the naive reference (which would take as long).
void addAdversarialCases(std::vector<Case>& cases, const HaystackPtr& haystack) {
    for (std::size_t k : {32u, 1024u, 32768u}) {
        const std::string needle = std::string(k, 'a') + "b" + std::string(k, 'a');
        for (const Form& form : kForms) {
            Case c{"adversarial-k" + std::to_string(k), haystack, needle, form, kNoMatch};
            c.adversarial = true;
            cases.push_back(std::move(c));
        }
    }
}

// 4 MiB of z searched for z^135 a z and z a z^135: the pattern's rarest byte
// (z, in typical text) is the text's only one, so every window passes the
// filter's first anchors, and a scan that verifies from the far end of the
// odd byte compares most of the pattern before it fails.
void addOddByteNearOneEndCases(std::vector<Case>& cases) {
    constexpr std::size_t k = 135;
    const auto haystack = std::make_shared<const Haystack>("z-run", std::vector<unsigned char>(kFourMiB, 'z'));
    const std::string nearEnd = std::string(k, 'z') + "az", nearStart = "za" + std::string(k, 'z');
    for (const auto& [name, needle] : {std::pair{"z-run-a-near-end", nearEnd}, std::pair{"z-run-a-near-start", nearStart}}) {
        for (const Form& form : kForms) {
            Case c{name, haystack, needle, form, kNoMatch};
            c.adversarial = true;
            cases.push_back(std::move(c));
        }
    }
}

// Random letters a..y with every needle's occurrences edited away, so that
// each search scans the whole 4 MiB. The one-byte needle is z, the one
// letter the text lacks; longer needles are drawn from the text's letters.
void addNeedleLengthCases(std::vector<Case>& cases) {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxy";
    ZooRandom random(2);
    std::string text = random.text(kLetters, kFourMiB);

    const std::size_t lengths[] = {1, 2, 3, 4, 8, 16, 32, 64, 256};
    std::vector<std::string> needles;
    for (std::size_t length : lengths) needles.push_back(length == 1 ? std::string("z") : random.text(kLetters, length));
    editAway(text, kLetters, needles);

    const HaystackPtr haystack = makeHaystack("random-text", text);
    for (const std::string& needle : needles)
        addForms(cases, "random-len-" + std::to_string(needle.size()), haystack, needle);
}

}  // namespace

void addOriginalCases(std::vector<Case>& cases) {
    addZooCases(cases);
    const auto oneLetter = std::make_shared<const Haystack>("one-letter", std::vector<unsigned char>(kFourMiB, 'a'));
    addOneLetterCases(cases, oneLetter);
    addAdversarialCases(cases, oneLetter);
    addOddByteNearOneEndCases(cases);
    addNeedleLengthCases(cases);
}

}  // namespace bench
