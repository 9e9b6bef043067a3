// SPDX-License-Identifier: MIT
// The line ends in an erase-to-end-of-line, so a shorter name leaves no
// remains of a longer one; finish clears it before the results print.
#include "progress.h"

#include <unistd.h>

#include <cstdio>

namespace bench {

Progress::Progress(bool enabled) : shown_(enabled && isatty(STDERR_FILENO) == 1) {}

void Progress::finish() {
    if (shown_ && started_ > 0) std::fputs("\r\033[K", stderr);
    shown_ = false;
}

void Progress::starting(const std::string& name) {
    ++started_;
    if (!shown_) return;
    const auto slash = name.rfind('/');
    const std::string what = name.substr(0, slash);
    const std::string engine = slash == std::string::npos ? "" : name.substr(slash + 1);
    std::fprintf(stderr, "\r\033[Kcase %zu of %zu: %s, engine %s", started_, total_, what.c_str(), engine.c_str());
    std::fflush(stderr);
}

}  // namespace bench
