// SPDX-License-Identifier: MIT
// Times seekra's scans through a handle on every build, native or cross, so
// that builds of one CPU (the x86-64 .so, the 32-bit and 64-bit DLLs under
// wine) can be held against each other: forward, backward and case-
// insensitive searches for needles of 5, 16 and 64 bytes that never occur,
// over a text of pseudo-random letters of both cases (64 MiB unless told).
// Each figure is the best of several runs, in decimal GB/s (10^9 bytes a
// second), the text's length over the time of one whole search.
//
//   seekra_timing [--mib N] [--runs N]
#include <seekra.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scan_path.h"

namespace {

constexpr std::size_t kNeedleLengths[] = {5, 16, 64};

// The searches timed, each as it is called through a handle.
struct Search {
    const char* name;
    bool backward;
    void* (*call)(FindHandle, const void*, std::uint32_t);
};
const Search kSearches[] = {
    {"forward", false, &Find},
    {"backward", true, &FindBackward},
    {"forward IC", false, &FindIC},
    {"backward IC", true, &FindBackwardIC},
};

// A fixed-seed generator, so that every build times the same bytes.
class Letters {
public:
    char next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        return kAlphabet[(state_ >> 32) % 52];
    }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15u;
};

// Letters but for the second byte, a digit that the text never holds: the
// needle never matches, in either case, while its two ends are as common as
// any letter, so that a filter must still look at every window.
std::string absentNeedle(Letters& letters, std::size_t length) {
    std::string needle;
    for (std::size_t k = 0; k < length; ++k) needle += letters.next();
    needle[1] = '7';
    return needle;
}

double secondsOf(const Search& search, FindHandle handle, const std::vector<char>& text, bool& found) {
    const auto count = static_cast<std::uint32_t>(text.size());
    const char* const start = search.backward ? text.data() + text.size() - 1 : text.data();
    const auto begin = std::chrono::steady_clock::now();
    const void* result = search.call(handle, start, count);
    const auto end = std::chrono::steady_clock::now();
    found = result != nullptr;
    return std::chrono::duration<double>(end - begin).count();
}

bool readCount(int argc, char** argv, int& k, const char* flag, unsigned long& value) {
    if (std::strcmp(argv[k], flag) != 0) return false;
    if (k + 1 >= argc || (value = std::strtoul(argv[k + 1], nullptr, 10)) == 0) {
        std::fprintf(stderr, "%s needs a positive count\n", flag);
        std::exit(2);
    }
    ++k;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long mebibytes = 64, runs = 7;
    for (int k = 1; k < argc; ++k) {
        if (!readCount(argc, argv, k, "--mib", mebibytes) && !readCount(argc, argv, k, "--runs", runs)) {
            std::fprintf(stderr, "usage: seekra_timing [--mib N] [--runs N]\n");
            return 2;
        }
    }
    if (mebibytes > 4095) {
        std::fprintf(stderr, "--mib: a region holds at most 4095 MiB\n");
        return 2;
    }

    Letters letters;
    std::vector<char> text(mebibytes << 20);
    for (char& byte : text) byte = letters.next();

    std::printf("seekra_timing: %lu MiB of random letters, absent needles, best of %lu runs, decimal GB/s\n",
                mebibytes, runs);
    std::printf("scan path: %s (%d-bit build)\n", seekra::activeScanPath().name,
                static_cast<int>(sizeof(void*) * 8));
    std::printf("%-12s", "search");
    for (std::size_t length : kNeedleLengths) std::printf(" %7zu B", length);
    std::printf("\n");

    std::vector<std::string> needles;
    for (std::size_t length : kNeedleLengths) needles.push_back(absentNeedle(letters, length));

    bool anyFound = false;
    for (const Search& search : kSearches) {
        std::printf("%-12s", search.name);
        for (const std::string& needle : needles) {
            const FindHandle handle = CreateFindHandle(needle.data(), static_cast<std::uint32_t>(needle.size()));
            if (handle == nullptr) {
                std::fprintf(stderr, "CreateFindHandle failed\n");
                return 1;
            }
            double best = 0;
            for (unsigned long run = 0; run < runs; ++run) {
                bool found = false;
                const double seconds = secondsOf(search, handle, text, found);
                anyFound = anyFound || found;
                if (run == 0 || seconds < best) best = seconds;
            }
            FreeFindHandle(handle);
            std::printf(" %9.2f", best > 0 ? static_cast<double>(text.size()) / best / 1e9 : 0.0);
        }
        std::printf("\n");
    }
    if (anyFound) {
        std::fprintf(stderr, "a needle that never occurs was found: the figures are not of whole scans\n");
        return 1;
    }
    return 0;
}
