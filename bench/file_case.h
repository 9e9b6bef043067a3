// SPDX-License-Identifier: MIT
// A user's own search: one needle in one file, in the chosen form, timed
// against the peers like any other case.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "case.h"

namespace bench {

struct FileSearch {
    std::filesystem::path file;
    std::string needle;
    Direction direction = Direction::Forward;
    Fold fold = Fold::Exact;
};

// The case, its answer from the naive reference; throws std::runtime_error
// when the file cannot be read, is empty or is 4 GiB or more (beyond one
// call's 32-bit count), or the needle is empty.
std::vector<Case> fileCases(const FileSearch& search);

}  // namespace bench
