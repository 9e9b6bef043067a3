// SPDX-License-Identifier: MIT
// The rows over public texts that a user downloads (--data DIR): the files
// the directory must hold, and the searches over them. Everything else the
// benchmark generates itself.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "case.h"

namespace bench {

// One file of the data directory, named as the directory holds it.
struct DataFile {
    std::string_view name;
    std::size_t bytes;  // the size of the version the tables were measured on
};

// The layout --data expects: these files, flat in one directory. Where each
// comes from is told in bench/README.md ("The data directory").
inline constexpr std::array<DataFile, 8> kDataFiles{{
    {"opensubtitles-en-huge.txt", 613345},
    {"sherlock-huge.txt", 594933},
    {"pathological-repeated-rare-huge.txt", 500100},
    {"pathological-defeat-simple-vector.txt", 550004},
    {"pathological-defeat-simple-vector-freq.txt", 720057},
    {"pathological-defeat-simple-vector-repeated.txt", 720057},
    {"pathological-md5-huge.txt", 151305},
    {"pathological-random-huge.txt", 650000},
}};

// Every data row in all four forms, answers from the naive reference.
// Throws std::runtime_error, naming the path, when the directory or one of
// its files cannot be read.
std::vector<Case> dataCases(const std::filesystem::path& dir);

}  // namespace bench
