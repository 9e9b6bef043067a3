// SPDX-License-Identifier: MIT
// Progress on stderr, so that it never mixes with the table on stdout. On a
// terminal one line says which benchmark runs now, rewritten in place; into
// a pipe or a log it is one line at each tenth of the run.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace bench {

class Progress {
public:
    // Shows nothing unless enabled.
    explicit Progress(bool enabled);
    ~Progress() { finish(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void setTotal(std::size_t total) { total_ = total; }
    // A benchmark starts; what says which, as "fwd sherlock-holmes, seekra".
    void starting(const std::string& what);
    // Ends the progress display for good, before the results print.
    void finish();

private:
    bool shown_;
    bool inPlace_;
    std::size_t total_ = 0;
    std::size_t started_ = 0;
    std::size_t tenthsReported_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace bench
