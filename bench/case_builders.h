// SPDX-License-Identifier: MIT
// The builders of the generated cases, one file for each kind of row, and
// the helpers they share. Every answer comes from the naive reference when
// the case is built; nothing here is timed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "case.h"

namespace bench {

// Haystacks the builders take from outside the program, when there are any.
struct SourceTexts {
    HaystackPtr english;  // subtitles from the data directory, or null
    HaystackPtr code;     // Rust source files, or generated text of that shape
};

// Fills in the case's answer with the naive reference and adds it.
void addCase(std::vector<Case>& cases, Case c);

// The case in each of the four forms over one haystack.
void addForms(std::vector<Case>& cases, const std::string& name, const HaystackPtr& haystack,
              const std::string& forwardNeedle, const std::string& backwardNeedle, Group group = Group::General);
inline void addForms(std::vector<Case>& cases, const std::string& name, const HaystackPtr& haystack,
                     const std::string& needle, Group group = Group::General) {
    addForms(cases, name, haystack, needle, needle, group);
}

HaystackPtr makeHaystack(std::string name, std::string_view bytes);

void addOriginalCases(std::vector<Case>& cases);
void addSmallAlphabetCases(std::vector<Case>& cases);
void addShortPeriodCases(std::vector<Case>& cases);
void addLongNeedleCases(std::vector<Case>& cases, const SourceTexts& texts);
void addCountCases(std::vector<Case>& cases, const SourceTexts& texts);
void addShortRegionCases(std::vector<Case>& cases);
void addOtherScriptCases(std::vector<Case>& cases);
// The generated text of one script, "ja", "ru" or "zh", as its rows search it.
std::string otherScriptText(std::string_view name);
void addTinyRegionCases(std::vector<Case>& cases, const SourceTexts& texts);
void addJsonIndexCases(std::vector<Case>& cases);
void addHugeRegionCases(std::vector<Case>& cases, const SourceTexts& texts);

}  // namespace bench
