// SPDX-License-Identifier: MIT
// Counting every match of a frequent needle, forwards and backwards: each
// search resumes past the last match, so the cost of a call counts as much as
// the scan. Over English ("that" matches every ~700 bytes of the subtitles)
// and over Rust source code, whose punctuation gives the one-byte rows.
#include <string>
#include <string_view>

#include "case_builders.h"

namespace bench {
namespace {

void addCounts(std::vector<Case>& cases, const std::string& prefix, const HaystackPtr& haystack,
               std::initializer_list<std::string_view> needles) {
    for (std::string_view needle : needles) {
        for (const Form& form : kForms) {
            if (form.fold != Fold::Exact) continue;
            std::string name = prefix + "-count-";
            name += needle == "(" ? "paren" : needle == "." ? "dot" : std::string(needle);
            Case c{name, haystack, std::string(needle), form};
            c.task = Task::Count;
            c.group = Group::Count;
            addCase(cases, std::move(c));
        }
    }
}

}  // namespace

void addCountCases(std::vector<Case>& cases, const SourceTexts& texts) {
    if (texts.english) addCounts(cases, "en", texts.english, {"that", "you", "the", "."});
    addCounts(cases, "rust", texts.code, {"fn", "let", "("});
}

}  // namespace bench
