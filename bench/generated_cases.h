// SPDX-License-Identifier: MIT
// Cases built in memory with fixed seeds, so every run searches the same bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "case.h"

namespace bench {

struct GeneratedCases {
    std::vector<Case> cases;
    std::string codeOrigin;  // where the source-code haystack came from
};

// Every generated row: the demonstration program's zoo, the one-letter
// adversarial buffer, absent needles of many lengths, small alphabets, long
// needles, other scripts, a JSON search index, frequent-match counts and
// short regions. Rows over English text need the data directory (with its
// subtitles); without one they are left out.
GeneratedCases generatedCases(const std::optional<std::filesystem::path>& dataDir);

}  // namespace bench
