// SPDX-License-Identifier: MIT
// Counting every match of a frequent needle, forwards and backwards: each
// search resumes past the last match, so the cost of a call counts as much as
// the scan. Over English ("that" matches every ~700 bytes of the subtitles)
// over Rust source code, whose punctuation gives the one-byte rows, and over
// the generated Russian and Chinese text ("что", "не"; "那", "不").
#include <string>
#include <string_view>

#include "case_builders.h"

namespace bench {
namespace {

struct Counted {
    std::string_view row;
    std::string_view needle;
};

void addCounts(std::vector<Case>& cases, const std::string& prefix, const HaystackPtr& haystack,
               std::initializer_list<Counted> needles) {
    for (const Counted& needle : needles) {
        for (const Form& form : kForms) {
            if (form.fold != Fold::Exact) continue;
            Case c{prefix + "-count-" + std::string(needle.row), haystack, std::string(needle.needle), form};
            c.task = Task::Count;
            c.group = Group::Count;
            addCase(cases, std::move(c));
        }
    }
}

}  // namespace

void addCountCases(std::vector<Case>& cases, const SourceTexts& texts) {
    if (texts.english) {
        addCounts(cases, "en", texts.english, {{"that", "that"}, {"you", "you"}, {"the", "the"}, {"dot", "."}});
    }
    addCounts(cases, "rust", texts.code, {{"fn", "fn"}, {"let", "let"}, {"paren", "("}});
    addCounts(cases, "ru", makeHaystack("ru-count-text", otherScriptText("ru")),
              {{"chto", "что"}, {"ne", "не"}, {"to", "то"}});
    addCounts(cases, "zh", makeHaystack("zh-count-text", otherScriptText("zh")), {{"na", "那"}, {"bu", "不"}});
}

}  // namespace bench
