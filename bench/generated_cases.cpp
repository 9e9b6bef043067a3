// The generated haystacks and their needles. Expected answers come from the
// naive reference at setup; nothing here is timed.
#include "generated_cases.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "reference.h"

namespace bench {
namespace {

constexpr std::size_t kFourMiB = 4194304;

// The demonstration program's generator: state = state * 214013 + 2531011
// (mod 2^32), each draw bits 16..30 of the new state.
class ZooRandom {
public:
    explicit ZooRandom(std::uint32_t seed) : state_(seed) {}
    unsigned draw() {
        state_ = state_ * 214013u + 2531011u;
        return (state_ >> 16) & 0x7FFFu;
    }

private:
    std::uint32_t state_;
};

constexpr std::string_view kAnimals = "Tiger, Lion, Leopard, Jaguar, Puma, Wild Cat";

void addForms(std::vector<Case>& cases, const std::string& name, const HaystackPtr& haystack,
              const std::string& forwardNeedle, const std::string& backwardNeedle) {
    const std::string_view text(haystack->chars(), haystack->size());
    for (const Form& form : kForms) {
        const std::string& needle = form.direction == Direction::Forward ? forwardNeedle : backwardNeedle;
        cases.push_back({name, haystack, needle, form, referenceFind(text, needle, form.direction, form.fold)});
    }
}

void addForms(std::vector<Case>& cases, const std::string& name, const HaystackPtr& haystack,
              const std::string& needle) {
    addForms(cases, name, haystack, needle, needle);
}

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

// Random letters a..y with every needle's occurrences edited away, so that
// each search scans the whole 4 MiB. The one-byte needle is z, the one
// letter the text lacks; longer needles are drawn from the text's letters.
void addNeedleLengthCases(std::vector<Case>& cases) {
    constexpr unsigned kLetters = 25;
    ZooRandom random(2);
    std::string text(kFourMiB, ' ');
    for (char& c : text) c = static_cast<char>('a' + random.draw() % kLetters);

    const std::size_t lengths[] = {1, 2, 3, 4, 8, 16, 32, 64, 256};
    std::vector<std::string> needles;
    for (std::size_t length : lengths) {
        std::string needle(length, 'z');
        if (length > 1)
            for (char& c : needle) c = static_cast<char>('a' + random.draw() % kLetters);
        needles.push_back(needle);
    }

    // An edit can complete another needle; repeat until a pass edits nothing.
    for (bool edited = true; edited;) {
        edited = false;
        for (const std::string& needle : needles) {
            for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
                char& last = text[at + needle.size() - 1];
                last = static_cast<char>('a' + (last - 'a' + 1) % kLetters);
                edited = true;
            }
        }
    }

    const auto haystack =
        std::make_shared<const Haystack>("random-text", std::vector<unsigned char>(text.begin(), text.end()));
    for (const std::string& needle : needles)
        addForms(cases, "random-len-" + std::to_string(needle.size()), haystack, needle);
}

// Tiny haystacks with the needle at the far end from where each direction
// starts, so the whole region is read; at this size the one-shot calls pay
// mostly for compiling the pattern.
void addTinyCases(std::vector<Case>& cases) {
    constexpr std::string_view kFiller = "zebra, gnu, okapi, ibex, yak, eland, kudu, oryx, gazelle, hare, ";
    for (std::size_t size : {16u, 64u}) {
        const std::string filler(kFiller.substr(0, size - 4));
        const std::string name = "tiny-" + std::to_string(size);
        const std::string atEnd = filler + "Puma";
        const std::string atStart = "Puma" + filler;
        const auto forward = std::make_shared<const Haystack>(name, std::vector<unsigned char>(atEnd.begin(), atEnd.end()));
        const auto backward =
            std::make_shared<const Haystack>(name + "-bwd", std::vector<unsigned char>(atStart.begin(), atStart.end()));
        for (const Form& form : kForms) {
            const HaystackPtr& haystack = form.direction == Direction::Forward ? forward : backward;
            const std::string needle = form.fold == Fold::Exact ? "Puma" : "pUMA";
            const std::string_view text(haystack->chars(), haystack->size());
            cases.push_back({name, haystack, needle, form, referenceFind(text, needle, form.direction, form.fold), true});
        }
    }
}

}  // namespace

std::vector<Case> generatedCases() {
    std::vector<Case> cases;
    addZooCases(cases);
    const auto oneLetter = std::make_shared<const Haystack>("one-letter", std::vector<unsigned char>(kFourMiB, 'a'));
    addOneLetterCases(cases, oneLetter);
    addAdversarialCases(cases, oneLetter);
    addNeedleLengthCases(cases);
    addTinyCases(cases);
    return cases;
}

}  // namespace bench
