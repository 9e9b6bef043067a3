// SPDX-License-Identifier: MIT
// Haystack storage and the facts about its bytes that decide which peers can
// search it and what the memchr ceiling looks for.
#include "haystack.h"

#include <array>
#include <fstream>
#include <iterator>

namespace bench {

Haystack::Haystack(std::string name, std::vector<unsigned char> bytes)
    : name_(std::move(name)), storage_(std::move(bytes)) {
    std::array<bool, 256> seen{};
    for (unsigned char b : storage_) seen[b] = true;
    holdsZeroByte_ = seen[0];
    // The highest absent value: in text it is a non-ASCII byte, which keeps
    // the ceiling the same across text haystacks.
    for (int b = 255; b >= 0; --b) {
        if (!seen[static_cast<std::size_t>(b)]) {
            absentByte_ = static_cast<unsigned char>(b);
            break;
        }
    }
    storage_.push_back(0);
}

std::optional<std::vector<unsigned char>> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace bench
