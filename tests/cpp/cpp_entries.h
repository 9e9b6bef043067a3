// Every way the C++ layer can run a search, behind one signature, so that the
// shared case table and the differential tests hold them all to the naive
// reference; and a guard that shrinks the chunk size, so that small texts
// cross chunk boundaries.
#pragma once

#include <seekra.hpp>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "reference.h"

namespace seekra::test {

struct CppEntry {
    const char* name;
    bool takesTerminatedPattern;  // stops the pattern at its first zero byte
    bool forwardOnly;             // std::search has no backward form
    std::optional<std::size_t> (*search)(Kind kind, std::string_view pattern, byte_view text);

    bool accepts(Kind kind, std::string_view pattern) const {
        return !(forwardOnly && isBackward(kind)) &&
               !(takesTerminatedPattern && pattern.find('\0') != std::string_view::npos);
    }
};

const std::vector<CppEntry>& cppEntries();

inline void PrintTo(const CppEntry& entry, std::ostream* out) { *out << entry.name; }

// Chunk sizes every test runs at: the real one, and small ones that put
// chunk boundaries (and the overlap between chunks) all over a short text.
inline constexpr std::size_t kChunkSizes[] = {SIZE_MAX, 1, 2, 3, 8};

class ChunkSize {
public:
    explicit ChunkSize(std::size_t size) : saved_(detail::chunk_size) {
        if (size != SIZE_MAX) detail::chunk_size = size;
    }
    ~ChunkSize() { detail::chunk_size = saved_; }
    ChunkSize(const ChunkSize&) = delete;
    ChunkSize& operator=(const ChunkSize&) = delete;

private:
    std::size_t saved_;
};

}  // namespace seekra::test
