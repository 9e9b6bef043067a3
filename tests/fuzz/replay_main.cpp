// SPDX-License-Identifier: MIT
// Runs fuzz inputs without libFuzzer, so that any compiler builds it and the
// corpus and every reproducer stay regression tests in every test build, a
// cross build under its emulator included; a failing input aborts inside the
// fuzz target with its case decoded.
//
//   search_fuzz_replay PATH...        each file, or every file of each
//                                     directory, once on every scan path the
//                                     CPU has, whichever one its byte 0 names
//   search_fuzz_replay --random N [FIRST]
//                                     N generated inputs (random_inputs.h),
//                                     numbered from FIRST (default 0), each on
//                                     the path it names
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "random_inputs.h"
#include "scan_path.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void runInput(std::string_view bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void runFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) bytes.push_back('\0');  // an empty input still names a path below
    for (const seekra::ScanPathId id : seekra::fuzz::supportedScanPaths()) {
        bytes[0] = static_cast<char>(seekra::fuzz::scanPathChoice(id));
        std::fprintf(stderr, "running %s (%zu bytes) on %s\n", file.string().c_str(), bytes.size(),
                     seekra::supportedScanPath(id)->name);
        runInput(bytes);
    }
}

// The generated input running, for a report of the one that aborted. A
// wrong result aborts from the search's own thread, between its reports on
// stderr, so the handler writes there as they do.
volatile std::sig_atomic_t randomInputNumber = -1;

extern "C" void nameRandomInput(int signal) {
    std::fprintf(stderr, "\nthe failing input: --random 1 %ld\n", static_cast<long>(randomInputNumber));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int runRandom(const char* count, const char* first) {
    const std::uint64_t n = std::strtoull(count, nullptr, 10);
    const std::uint64_t from = first != nullptr ? std::strtoull(first, nullptr, 10) : 0;
    if (n == 0) {
        std::fprintf(stderr, "no inputs asked for\n");
        return 1;
    }
    // A wrong result aborts: the handler names the input that did.
    std::signal(SIGABRT, nameRandomInput);
    for (std::uint64_t k = from; k < from + n; ++k) {
        randomInputNumber = static_cast<std::sig_atomic_t>(k);
        runInput(seekra::fuzz::randomInput(k));
    }
    std::fprintf(stderr, "%llu random inputs passed, from number %llu\n", static_cast<unsigned long long>(n),
                 static_cast<unsigned long long>(from));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--random") return runRandom(argv[2], argc >= 4 ? argv[3] : nullptr);
    std::size_t ran = 0;
    for (int k = 1; k < argc; ++k) {
        const std::filesystem::path argument(argv[k]);
        if (std::filesystem::is_directory(argument)) {
            for (const auto& entry : std::filesystem::directory_iterator(argument)) {
                if (!entry.is_regular_file()) continue;
                runFile(entry.path());
                ++ran;
            }
        } else if (std::filesystem::is_regular_file(argument)) {
            runFile(argument);
            ++ran;
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[k]);
            return 1;
        }
    }
    // An empty corpus would pass without testing anything.
    if (ran == 0) {
        std::fprintf(stderr, "no inputs given\n");
        return 1;
    }
    return 0;
}
