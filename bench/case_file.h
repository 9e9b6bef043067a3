// SPDX-License-Identifier: MIT
// The cases listed in cases.tsv of the shared haystack directory.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "case.h"

namespace bench {

// Every line of <dir>/cases.tsv in all four forms, over the files it names.
// A missing directory gives no cases and a note on `log`; a malformed line, an
// unreadable haystack or a listed answer that the naive reference disagrees
// with throws std::runtime_error, since timing against a wrong answer would
// prove nothing.
std::vector<Case> loadCaseFile(const std::filesystem::path& dir, std::ostream& log);

}  // namespace bench
