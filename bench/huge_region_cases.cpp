// SPDX-License-Identifier: MIT
// 64 MiB of source code, the code haystack end to end: twice the last-level
// cache of the machines measured, so that a scan reads it from memory, where
// what a scan's loads cost is not what it is over text the caches hold.
#include <string>
#include <string_view>

#include "case_builders.h"
#include "expected.h"

namespace bench {
namespace {

constexpr std::size_t kSixtyFourMiB = std::size_t{64} << 20;

std::string endToEnd(std::string_view text, std::size_t length) {
    std::string out;
    out.reserve(length);
    while (out.size() + text.size() <= length) out.append(text);
    out.append(text.substr(0, length - out.size()));
    return out;
}

}  // namespace

void addHugeRegionCases(std::vector<Case>& cases, const SourceTexts& texts) {
    const std::string_view code(texts.code->chars(), texts.code->size());
    if (code.empty()) return;
    // Names no crate uses, of identifier bytes and punctuation that code is
    // full of: the first one the code lacks.
    for (const char* needle : {"fn sixty_four_mib(&self)", "let streamed_from = 64;"}) {
        if (expectedFind(code, needle, Direction::Forward, Fold::IgnoreCase) != kNoMatch) continue;
        addForms(cases, "code-64m-never", makeHaystack("rust-source-64m", endToEnd(code, kSixtyFourMiB)), needle);
        return;
    }
}

}  // namespace bench
