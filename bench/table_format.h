// SPDX-License-Identifier: MIT
// Cells and Markdown tables, shared by every part of the report, so that the
// output can be pasted as it is.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// The value through a printf pattern, or "-" when there is none.
std::string format(std::optional<double> value, const char* pattern);

// The first row is the heading; the first column is left-aligned, the rest
// right-aligned.
using Rows = std::vector<std::vector<std::string>>;
void printMarkdown(std::ostream& out, const Rows& rows);

}  // namespace bench
