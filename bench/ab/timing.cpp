// SPDX-License-Identifier: MIT
#include "timing.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ab {
namespace {

void fold(Digest& digest, std::uint64_t offsetPlusOne) {
    if (offsetPlusOne != 0) ++digest.matches;
    digest.hash = (digest.hash ^ offsetPlusOne) * 0x100000001B3ull;
}

// The backward searches are given a region's last byte.
template <Search S>
const char* call(const Library& lib, FindHandle handle, const std::string& needle, const char* text,
                 std::size_t count) {
    const auto n = static_cast<std::uint32_t>(count);
    const auto m = static_cast<std::uint32_t>(needle.size());
    const char* last = text + count - 1;
    void* found = nullptr;
    if constexpr (S == Search::Find) found = lib.Find(handle, text, n);
    if constexpr (S == Search::FindIC) found = lib.FindIC(handle, text, n);
    if constexpr (S == Search::FindBackward) found = lib.FindBackward(handle, last, n);
    if constexpr (S == Search::FindBackwardIC) found = lib.FindBackwardIC(handle, last, n);
    if constexpr (S == Search::Find2) found = lib.Find2(needle.data(), m, text, n);
    if constexpr (S == Search::FindIC2) found = lib.FindIC2(needle.data(), m, text, n);
    if constexpr (S == Search::FindBackward2) found = lib.FindBackward2(needle.data(), m, last, n);
    return static_cast<const char*>(found);
}

// Each search resumes past the last match forwards, before it backwards.
template <Search S>
void countAll(const Library& lib, FindHandle handle, const Case& c, const char* base, Region region, Digest& digest) {
    const char* begin = base + region.offset;
    std::size_t from = 0;
    std::size_t end = region.length;
    while (from < end) {
        const char* found = call<S>(lib, handle, c.needle, begin + from, end - from);
        if (found == nullptr) return;
        const auto at = static_cast<std::size_t>(found - begin);
        fold(digest, at + 1);
        if constexpr (isBackward(S)) {
            end = at;
        } else {
            from = at + c.needle.size();
        }
    }
}

template <Search S>
Digest passOf(const Library& lib, FindHandle handle, const Case& c) {
    Digest digest;
    const char* base = c.text->data();
    for (const Region& region : c.regions) {
        if (c.counting) {
            countAll<S>(lib, handle, c, base, region, digest);
        } else {
            const char* begin = base + region.offset;
            const char* found = call<S>(lib, handle, c.needle, begin, region.length);
            fold(digest, found == nullptr ? 0 : static_cast<std::uint64_t>(found - begin) + 1);
        }
    }
    return digest;
}

Bound::Pass passFor(Search search) {
    switch (search) {
        case Search::Find: return passOf<Search::Find>;
        case Search::FindIC: return passOf<Search::FindIC>;
        case Search::FindBackward: return passOf<Search::FindBackward>;
        case Search::FindBackwardIC: return passOf<Search::FindBackwardIC>;
        case Search::Find2: return passOf<Search::Find2>;
        case Search::FindIC2: return passOf<Search::FindIC2>;
        case Search::FindBackward2: return passOf<Search::FindBackward2>;
    }
    return nullptr;
}

// The thread's own CPU time, not the wall clock: on a shared machine another
// process pinned to the same core takes turns with this one, and its slices
// would fall on one library's trials more than the other's, phase-locked to
// the alternation.
double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

[[noreturn]] void reportMismatch(const Case& c, const Library& lib, const Digest& found, const Digest& expected) {
    std::fprintf(stderr, "seekra_ab: %s: %s found %llu matches (hash %016llx), the other library %llu (hash %016llx)\n",
                 c.name.c_str(), lib.path.c_str(), static_cast<unsigned long long>(found.matches),
                 static_cast<unsigned long long>(found.hash), static_cast<unsigned long long>(expected.matches),
                 static_cast<unsigned long long>(expected.hash));
    std::exit(1);
}

// Seconds per pass over a trial of the given passes; every pass must find
// what the first pass of A found.
double secondsPerPass(const Bound& bound, long passes, const Digest& expected, const Case& c) {
    const double start = cpuSeconds();
    Digest last;
    for (long k = 0; k < passes; ++k) last = bound.pass();
    const double seconds = cpuSeconds() - start;
    if (!(last == expected)) reportMismatch(c, bound.library(), last, expected);
    return seconds / static_cast<double>(passes);
}

}  // namespace

Bound::Bound(const Library& library, const Case& c) : library_(&library), case_(&c), pass_(passFor(c.search)) {
    if (throughHandle(c.search)) {
        handle_ = library.CreateFindHandle(c.needle.data(), static_cast<std::uint32_t>(c.needle.size()));
        if (handle_ == nullptr) {
            std::fprintf(stderr, "seekra_ab: %s: %s could not create a handle\n", c.name.c_str(), library.path.c_str());
            std::exit(1);
        }
    }
}

Bound::~Bound() {
    if (handle_ != nullptr) library_->FreeFindHandle(handle_);
}

Timing timeAlternated(const Bound& a, const Bound& b, const Case& c, int trials, double trialSeconds) {
    const Digest expected = a.pass();
    if (const Digest found = b.pass(); !(found == expected)) reportMismatch(c, b.library(), found, expected);
    // The slower library's one pass sets how many passes fill a trial.
    const double once = std::max(secondsPerPass(a, 1, expected, c), secondsPerPass(b, 1, expected, c));
    const long passes = std::max(1L, std::lround(trialSeconds / std::max(once, 1e-9)));
    Timing timing{1e300, 1e300, expected};
    for (int t = 0; t < trials; ++t) {
        timing.secondsA = std::min(timing.secondsA, secondsPerPass(a, passes, expected, c));
        timing.secondsB = std::min(timing.secondsB, secondsPerPass(b, passes, expected, c));
    }
    return timing;
}

namespace {

// Idle time of each CPU so far, in the kernel's ticks; empty when /proc/stat
// cannot be read.
std::vector<unsigned long long> idleTicks() {
    std::vector<unsigned long long> idle;
    std::FILE* stat = std::fopen("/proc/stat", "r");
    if (stat == nullptr) return idle;
    char line[512];
    while (std::fgets(line, sizeof line, stat) != nullptr) {
        unsigned cpu = 0;
        unsigned long long user, nice, system, idleTime, iowait;
        if (std::sscanf(line, "cpu%u %llu %llu %llu %llu %llu", &cpu, &user, &nice, &system, &idleTime, &iowait) != 6) {
            continue;  // the first line sums all CPUs and names none
        }
        if (idle.size() <= cpu) idle.resize(cpu + 1, 0);
        idle[cpu] = idleTime + iowait;
    }
    std::fclose(stat);
    return idle;
}

// The allowed CPU that was idle longest over a fifth of a second: on a shared
// machine, the one where the timing least often waits for another process.
int quietestCore(const cpu_set_t& allowed) {
    const std::vector<unsigned long long> before = idleTicks();
    const timespec pause{0, 200000000};
    nanosleep(&pause, nullptr);
    const std::vector<unsigned long long> after = idleTicks();
    int best = -1;
    unsigned long long bestIdle = 0;
    for (std::size_t cpu = 0; cpu < after.size() && cpu < before.size(); ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        const unsigned long long idle = after[cpu] - before[cpu];
        if (best < 0 || idle > bestIdle) {
            best = static_cast<int>(cpu);
            bestIdle = idle;
        }
    }
    return best >= 0 ? best : sched_getcpu();
}

}  // namespace

int pinToOneCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
    const int core = quietestCore(allowed);
    if (core < 0) return -1;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0 ? core : -1;
}

}  // namespace ab
