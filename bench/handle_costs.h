// SPDX-License-Identifier: MIT
// What a handle costs before its first search: the bytes it holds on the C
// heap and the time CreateFindHandle takes, for patterns of 1 to 65536
// bytes of text and of random bytes, beside the Rust memchr crate's
// Finder::new(needle).into_owned() where the crate is built.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace bench {

struct HandleCost {
    std::size_t m;
    std::string_view pattern;  // "text" or "bytes"
    double bytes;              // the usable size of the blocks it holds
    double createNs;
    std::optional<double> crateBytes;
    std::optional<double> crateNewNs;
};

// One row for each pattern length and kind.
std::vector<HandleCost> measureHandleCosts();

void printHandleCosts(std::ostream& out, const std::vector<HandleCost>& costs);

}  // namespace bench
