// SPDX-License-Identifier: MIT
// Every way the C++ layer can run a search, behind one signature, so that the
// shared case table and the differential tests hold them all to the naive
// reference; those built on the chunked search also run at small chunk
// sizes, so that small texts cross chunk boundaries.
#pragma once

#include <seekra.hpp>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <type_traits>
#include <vector>

#include "reference.h"

namespace seekra::test {

struct CppEntry {
    const char* name;
    bool takesTerminatedPattern;  // stops the pattern at its first zero byte
    bool forwardOnly;             // std::search has no backward form
    bool takesChunkSize;          // else it runs at the real chunk size only
    // chunk is the most one call of the C interface is given; at
    // detail::max_chunk the entry goes through the public functions.
    std::optional<std::size_t> (*search)(Kind kind, std::string_view pattern, byte_view text, std::size_t chunk);

    bool accepts(Kind kind, std::string_view pattern, std::size_t chunk) const {
        return !(forwardOnly && isBackward(kind)) &&
               !(takesTerminatedPattern && pattern.find('\0') != std::string_view::npos) &&
               (takesChunkSize || chunk == detail::max_chunk);
    }
};

const std::vector<CppEntry>& cppEntries();

inline void PrintTo(const CppEntry& entry, std::ostream* out) { *out << entry.name; }

// Chunk sizes every test runs at: the real one, and small ones that put
// chunk boundaries (and the overlap between chunks) all over a short text.
inline constexpr std::size_t kChunkSizes[] = {detail::max_chunk, 1, 2, 3, 8};

// The C++ layer's name for a kind of search.
constexpr detail::kind detailKind(Kind kind) {
    switch (kind) {
        case Kind::Forward: return detail::kind::forward;
        case Kind::ForwardIC: return detail::kind::forward_ic;
        case Kind::Backward: return detail::kind::backward;
        case Kind::BackwardIC: return detail::kind::backward_ic;
    }
    return detail::kind::forward;
}

// Calls search with the kind as a compile-time constant, as the layer's
// internal functions take it.
template <class Search>
auto withKind(Kind kind, Search search) {
    switch (kind) {
        case Kind::ForwardIC: return search(std::integral_constant<detail::kind, detail::kind::forward_ic>{});
        case Kind::Backward: return search(std::integral_constant<detail::kind, detail::kind::backward>{});
        case Kind::BackwardIC: return search(std::integral_constant<detail::kind, detail::kind::backward_ic>{});
        case Kind::Forward: break;
    }
    return search(std::integral_constant<detail::kind, detail::kind::forward>{});
}

// A finder's match range of one kind, searching at most chunk bytes a call.
match_range rangeOf(const finder& f, Kind kind, byte_view text, std::size_t chunk = detail::max_chunk);

}  // namespace seekra::test
