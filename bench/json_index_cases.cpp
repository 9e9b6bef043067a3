// SPDX-License-Identifier: MIT
// 4 MiB shaped like a documentation site's search index: for each term, how
// many documents hold it and each one's term frequency, as JSON, with the
// terms numbered. Its bytes are digits, braces, quotes, commas, colons and
// the letters of its few keys ("df", "docs", "tf"): the bytes a typical-text
// ranking calls rare are everywhere, and a needle of them with one letter
// the text lacks is let by every anchor a filter of eight ranks first.
#include <iterator>
#include <string>

#include "case_builders.h"
#include "generated_text.h"

namespace bench {
namespace {

// Square roots of small counts as JavaScript prints them, and whole ones.
constexpr const char* kFrequencies[] = {"1.0",
                                        "2.0",
                                        "3.0",
                                        "1.4142135623730951",
                                        "1.7320508075688772",
                                        "2.23606797749979",
                                        "2.449489742783178",
                                        "2.6457513110645907",
                                        "2.8284271247461903",
                                        "3.1622776601683795",
                                        "3.3166247903554"};

std::string searchIndex() {
    ZooRandom random(29);
    std::string text = "{\"index\":{";
    for (unsigned term = 0; text.size() < kFourMiB; ++term) {
        const unsigned documents = 1 + random.draw() % 12;
        text.append("\"t").append(std::to_string(term)).append("\":{\"df\":");
        text.append(std::to_string(documents)).append(",\"docs\":{");
        unsigned document = random.draw() % 40;
        for (unsigned k = 0; k < documents; ++k) {
            document += 1 + random.draw() % 90;
            if (k != 0) text += ',';
            text.append("\"").append(std::to_string(document)).append("\":{\"tf\":");
            text.append(kFrequencies[random.draw() % std::size(kFrequencies)]).append("}");
        }
        text += "}},";
    }
    text += "}}";
    return text;
}

}  // namespace

void addJsonIndexCases(std::vector<Case>& cases) {
    const HaystackPtr text = makeHaystack("json-index", searchIndex());
    // Both absent: the text holds no m, and its terms are named t and a number.
    addForms(cases, "json-never-m16", text, "13562373m951}},\"");
    addForms(cases, "json-never-x24", text, "\":{\"tf\":2.0}},\"t1x\":{\"df\"");
}

}  // namespace bench
