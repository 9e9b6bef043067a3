// SPDX-License-Identifier: MIT
// The bytes a benchmark searches. Each haystack is built once, before any
// timing, and shared read-only by every case and engine that searches it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class Haystack {
public:
    Haystack(std::string name, std::vector<unsigned char> bytes);

    const std::string& name() const { return name_; }
    const unsigned char* data() const { return storage_.data(); }
    std::size_t size() const { return storage_.size() - 1; }
    const char* chars() const { return reinterpret_cast<const char*>(data()); }

    // A zero byte inside would end strcasestr's C-string view early.
    bool holdsZeroByte() const { return holdsZeroByte_; }
    // A byte value that never occurs, for the memchr ceiling; empty when the
    // haystack holds all 256 values.
    std::optional<unsigned char> absentByte() const { return absentByte_; }

private:
    std::string name_;
    // The haystack followed by one zero byte, never part of any region, so
    // that C-string peers stop exactly at the haystack's end.
    std::vector<unsigned char> storage_;
    bool holdsZeroByte_ = false;
    std::optional<unsigned char> absentByte_;
};

using HaystackPtr = std::shared_ptr<const Haystack>;

// The whole regular file; throws std::runtime_error "cannot read PATH: why"
// when it is missing, unreadable or not a regular file.
std::vector<unsigned char> readWholeFile(const std::filesystem::path& path);

}  // namespace bench
