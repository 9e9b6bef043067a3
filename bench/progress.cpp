// SPDX-License-Identifier: MIT
// The in-place line ends in an erase-to-end-of-line, so a shorter label
// leaves no remains of a longer one; finish clears it before the results
// print.
#include "progress.h"

#include <unistd.h>

#include <cstdio>

namespace bench {

Progress::Progress(bool enabled) : shown_(enabled), inPlace_(isatty(STDERR_FILENO) == 1) {}

void Progress::finish() {
    if (shown_ && inPlace_ && started_ > 0) std::fputs("\r\033[K", stderr);
    shown_ = false;
}

void Progress::starting(const std::string& what) {
    ++started_;
    if (!shown_) return;
    if (inPlace_) {
        std::fprintf(stderr, "\r\033[Kbenchmark run %zu of %zu: %s", started_, total_, what.c_str());
        std::fflush(stderr);
        return;
    }
    // The benchmark that starts has not run yet: the count done is one less.
    const std::size_t done = started_ - 1;
    if (total_ == 0 || done * 10 < (tenthsReported_ + 1) * total_) return;
    tenthsReported_ = done * 10 / total_;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start_).count();
    std::fprintf(stderr, "seekra_bench: %zu%% done, %zu of %zu benchmark runs, %lld:%02lld elapsed\n", tenthsReported_ * 10, done,
                 total_, static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
    std::fflush(stderr);
}

}  // namespace bench
