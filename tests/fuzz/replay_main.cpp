// SPDX-License-Identifier: MIT
// Runs fuzz inputs without libFuzzer: each argument is a file, or a directory
// whose files are all run, once each. Any compiler builds it, so the corpus
// and every reproducer stay regression tests in every test build; a failing
// input aborts inside the fuzz target with its case decoded.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void runFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "running %s (%zu bytes)\n", file.string().c_str(), bytes.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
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
