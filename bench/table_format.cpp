// SPDX-License-Identifier: MIT
#include "table_format.h"

#include <algorithm>
#include <cstdio>

namespace bench {

std::string format(std::optional<double> value, const char* pattern) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, pattern, *value);
    return text;
}


void printMarkdown(std::ostream& out, const Rows& rows) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    auto line = [&](const std::vector<std::string>& row) {
        out << '|';
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string pad(widths[i] - row[i].size(), ' ');
            out << ' ' << (i == 0 ? row[i] + pad : pad + row[i]) << " |";
        }
        out << '\n';
    };
    line(rows.front());
    out << '|';
    for (std::size_t i = 0; i < widths.size(); ++i)
        out << (i == 0 ? ":" : "") << std::string(widths[i] + 1, '-') << (i == 0 ? "" : ":") << '|';
    out << '\n';
    for (std::size_t r = 1; r < rows.size(); ++r) line(rows[r]);
}

}  // namespace bench
