// SPDX-License-Identifier: MIT
// One line on stderr that says which benchmark runs now, "case k of n" with
// the engine, rewritten in place; only for a terminal, so that logs and
// pipes get nothing.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

class Progress {
public:
    // Shows nothing unless enabled and stderr is a terminal.
    explicit Progress(bool enabled);
    ~Progress() { finish(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void setTotal(std::size_t total) { total_ = total; }
    // A benchmark starts; name is "<form>/<case>/<engine>".
    void starting(const std::string& name);
    // Clears the line for good, before the results print.
    void finish();

private:
    bool shown_;
    std::size_t total_ = 0;
    std::size_t started_ = 0;
};

}  // namespace bench
