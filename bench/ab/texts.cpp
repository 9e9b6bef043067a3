// SPDX-License-Identifier: MIT
#include "texts.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "reference.h"

namespace ab {
namespace {

constexpr const char* kWords[] = {
    "the", "of", "and", "to", "a", "in", "is", "it", "you", "that", "he", "was", "for", "on", "are",
    "with", "as", "I", "his", "they", "be", "at", "one", "have", "this", "from", "or", "had", "by",
    "not", "word", "but", "what", "some", "we", "can", "out", "other", "were", "all", "there",
    "when", "up", "use", "your", "how", "said", "an", "each", "she", "which", "do", "their", "time",
    "if", "will", "way", "about", "many", "then", "them", "write", "would", "like", "so", "these",
    "her", "long", "make", "thing", "see", "him", "two", "has", "look", "more", "day", "could",
    "go", "come", "did", "number", "sound", "no", "most", "people", "my", "over", "know", "water",
    "than", "call", "first", "who", "may", "down", "side", "been", "now", "find", "any", "new",
    "work", "part", "take", "get", "place", "made", "live", "where", "after", "back", "little",
    "only", "round", "man", "year", "came", "show", "every", "good", "me", "give", "our", "under",
    "name", "very", "through", "just", "form", "sentence", "great", "think", "say", "help", "low",
    "line", "differ", "turn", "cause", "much", "mean", "before", "move", "right", "boy", "old",
    "too", "same", "tell", "does", "set", "three", "want", "air", "well", "also", "play", "small",
    "end", "put", "home", "read", "hand", "port", "large", "spell", "add", "even", "land", "here",
    "must", "big", "high", "such", "follow", "act", "why", "ask", "men", "change", "went", "light",
    "kind", "off", "need", "house", "picture", "try", "us", "again", "animal", "point", "mother",
    "world", "near", "build", "self", "earth", "father", "head", "stand", "own", "page", "should",
    "country", "found", "answer", "school", "grow", "study", "still", "learn", "plant", "cover"};

constexpr const char* kCodeWords[] = {
    "int", "char", "const", "return", "if", "else", "for", "while", "struct", "static", "void",
    "unsigned", "size_t", "sizeof", "NULL", "break", "buffer", "length", "count", "index", "node",
    "next", "value", "result", "error", "state", "data", "table", "entry", "offset", "flags", "i",
    "j", "n", "p", "q", "len", "ptr", "key", "hash", "list", "head", "tail", "config", "options"};

constexpr const char* kCodeOperators[] = {" = ", " == ", " != ", " < ", " <= ", " + ", " - ", " * ",
                                          " & ", " | ", " && ", " || ", "->", ".", " += ", " >> "};

void appendSentence(std::string& out, Random& random) {
    const std::size_t words = 4 + random.below(14);
    for (std::size_t w = 0; w < words; ++w) {
        std::string word = kWords[random.below(std::size(kWords))];
        if (w == 0 && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 0x20);
        out += word;
        if (w + 1 == words) break;
        out += random.below(9) == 0 ? ", " : " ";
    }
    constexpr std::string_view kEnds[] = {". ", ". ", ". ", "? ", "! ", ".\n", ".\n\n", "; "};
    out += kEnds[random.below(std::size(kEnds))];
}

void appendStatement(std::string& out, Random& random, int& depth) {
    const auto word = [&] { return std::string(kCodeWords[random.below(std::size(kCodeWords))]); };
    const std::string indent(static_cast<std::size_t>(depth) * 4, ' ');
    switch (random.below(8)) {
        case 0:
            out += indent + "if (" + word() + kCodeOperators[random.below(std::size(kCodeOperators))] +
                   word() + ") {\n";
            ++depth;
            break;
        case 1:
            out += indent + "for (" + word() + " = 0; " + word() + " < " + word() + "; ++" + word() +
                   ") {\n";
            ++depth;
            break;
        case 2:
            if (depth > 1) {
                --depth;
                out += std::string(static_cast<std::size_t>(depth) * 4, ' ') + "}\n";
            } else {
                out += indent + "return " + word() + ";\n";
            }
            break;
        case 3:
            out += indent + word() + "(" + word() + ", " + word() + "[" + std::to_string(random.below(64)) +
                   "]);\n";
            break;
        case 4:
            out += indent + "/* " + word() + " " + word() + " " + word() + " */\n";
            break;
        default:
            out += indent + word() + kCodeOperators[random.below(std::size(kCodeOperators))] + word() +
                   kCodeOperators[random.below(std::size(kCodeOperators))] + std::to_string(random.below(1000)) +
                   ";\n";
            break;
    }
}

std::string russianText(std::size_t length, std::uint64_t seed) {
    Random random(seed);
    std::string out;
    while (out.size() < length) {
        const std::size_t letters = 1 + random.below(10);
        for (std::size_t k = 0; k < letters; ++k) {
            const unsigned letter = static_cast<unsigned>(random.below(32));  // U+0430 .. U+044F
            const unsigned code = 0x430 + letter;
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        const std::size_t end = random.below(12);
        out += end == 0 ? ". " : end == 1 ? ", " : " ";
    }
    out.resize(length);
    return out;
}

std::string lettersText(std::size_t n, std::uint64_t s) { return randomText("abcdefghijklmnopqrstuvwxyz", n, s); }
std::string acgtText(std::size_t n, std::uint64_t s) { return randomText("ACGT", n, s); }
std::string binaryText(std::size_t n, std::uint64_t s) { return randomText("01", n, s); }
std::string hexText(std::size_t n, std::uint64_t s) { return randomText("0123456789abcdef", n, s); }
std::string bytesText(std::size_t n, std::uint64_t seed) {
    Random random(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(random.next() & 0xFF);
    return out;
}

std::array<bool, 256> bytesIn(std::string_view text) {
    std::array<bool, 256> present{};
    for (char c : text) present[static_cast<unsigned char>(c)] = true;
    return present;
}

// The next byte after b that the text holds, so that an edit keeps the
// text's alphabet.
char nextHeldByte(const std::array<bool, 256>& held, char b) {
    for (unsigned step = 1; step < 256; ++step) {
        const unsigned candidate = (static_cast<unsigned char>(b) + step) & 0xFF;
        if (held[candidate]) return static_cast<char>(candidate);
    }
    return b;
}

// A byte the text lacks, printable and no letter where one is, so that a
// case-insensitive search cannot find it either.
char lackedByte(const std::array<bool, 256>& held) {
    for (unsigned step = 0; step < 256; ++step) {
        const unsigned candidate = ('!' + step) & 0xFF;
        const bool letter = (candidate >= 'A' && candidate <= 'Z') || (candidate >= 'a' && candidate <= 'z');
        if (!held[candidate] && !letter) return static_cast<char>(candidate);
    }
    return '\0';
}

std::size_t occurrencesIgnoringCase(std::string_view text, std::string_view needle, std::size_t cap) {
    std::size_t found = 0;
    std::size_t from = 0;
    while (found < cap) {
        const auto at = seekra::test::referenceSearch(seekra::test::Kind::ForwardIC, needle, text.substr(from));
        if (!at) break;
        ++found;
        from += *at + 1;
    }
    return found;
}

}  // namespace

const std::vector<TextKind>& textKinds() {
    static const std::vector<TextKind> kinds = {
        {"english", englishText}, {"letters", lettersText}, {"acgt", acgtText},   {"binary", binaryText},
        {"hex", hexText},         {"russian", russianText}, {"bytes", bytesText}, {"code", codeText}};
    return kinds;
}

std::string englishText(std::size_t length, std::uint64_t seed) {
    Random random(seed);
    std::string out;
    while (out.size() < length) appendSentence(out, random);
    out.resize(length);
    return out;
}

std::string codeText(std::size_t length, std::uint64_t seed) {
    Random random(seed);
    std::string out;
    int depth = 1;
    while (out.size() < length) {
        if (random.below(40) == 0) {
            out += "}\n\nstatic int function_" + std::to_string(random.below(1000)) + "(const char* p, size_t n) {\n";
            depth = 1;
        }
        appendStatement(out, random, depth);
    }
    out.resize(length);
    return out;
}

std::string randomText(std::string_view alphabet, std::size_t length, std::uint64_t seed) {
    Random random(seed);
    std::string out(length, '\0');
    for (char& c : out) c = random.pick(alphabet);
    return out;
}

std::string periodicWithSwaps(std::string_view period, std::size_t length, std::uint64_t seed) {
    Random random(seed);
    std::string out(length, '\0');
    for (std::size_t i = 0; i < length; ++i) out[i] = period[i % period.size()];
    for (std::size_t i = 20 + random.below(41); i < length; i += 20 + random.below(41)) {
        out[i] = period[(i + 1) % period.size()];
    }
    return out;
}

bool occursIgnoringCase(std::string_view text, std::string_view needle) {
    return seekra::test::referenceSearch(seekra::test::Kind::ForwardIC, needle, text).has_value();
}

std::vector<std::string> absentNeedles(std::string& text, const std::vector<std::size_t>& lengths,
                                       std::uint64_t seed) {
    constexpr int kTries = 24;
    constexpr std::size_t kMostEdits = 256;
    Random random(seed);
    const auto held = bytesIn(text);
    std::vector<std::string> needles;
    std::vector<std::size_t> toEdit;
    for (std::size_t m : lengths) {
        std::string needle;
        bool absent = false;
        for (int attempt = 0; attempt < kTries && !absent; ++attempt) {
            needle = text.substr(random.below(text.size() - m), m);
            char& moved = needle[random.below(m)];
            moved = nextHeldByte(held, moved);
            absent = !occursIgnoringCase(text, needle);
        }
        if (!absent) {
            if (occurrencesIgnoringCase(text, needle, kMostEdits + 1) <= kMostEdits) {
                toEdit.push_back(needles.size());
            } else {
                needle.back() = lackedByte(held);
            }
        }
        needles.push_back(needle);
    }
    // An edit can complete another needle, so passes repeat until none edits.
    for (bool edited = !toEdit.empty(); edited;) {
        edited = false;
        for (const std::string& needle : needles) {
            std::size_t from = 0;
            while (const auto at = seekra::test::referenceSearch(seekra::test::Kind::ForwardIC, needle,
                                                                 std::string_view(text).substr(from))) {
                const std::size_t last = from + *at + needle.size() - 1;
                text[last] = nextHeldByte(held, text[last]);
                from = last + 1;
                edited = true;
            }
        }
    }
    return needles;
}

void editAwayExcept(std::string& region, std::string_view needle, std::size_t keepAt) {
    const auto held = bytesIn(region);
    for (int pass = 0; pass < 1000; ++pass) {
        bool edited = false;
        std::size_t from = 0;
        while (const auto at = seekra::test::referenceSearch(seekra::test::Kind::ForwardIC, needle,
                                                             std::string_view(region).substr(from))) {
            const std::size_t start = from + *at;
            from = start + 1;
            if (start == keepAt) continue;
            // The byte to move lies outside the kept occurrence.
            std::size_t pick = start + needle.size() - 1;
            // An occurrence that overlaps the kept one from the left ends in
            // it, and one from the right starts in it.
            if (pick >= keepAt && pick < keepAt + needle.size()) pick = start;
            region[pick] = nextHeldByte(held, region[pick]);
            edited = true;
        }
        if (!edited) return;
    }
    std::fprintf(stderr, "seekra_ab: cannot keep a needle out of a region\n");
    std::exit(2);
}

}  // namespace ab
