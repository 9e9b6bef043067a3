// SPDX-License-Identifier: MIT
// What the C++ suite's tests share beyond the registry of entry points: the
// chunk limits they run at, and the tests' kinds of search as the C++ layer
// takes them. cpp_entries.cpp registers every way the layer can run a search
// in that registry, as entries of Layer::Cpp.
#pragma once

#include <seekra.hpp>

#include <cstddef>
#include <type_traits>

#include "entry_points.h"
#include "reference.h"

namespace seekra::test {

// Chunk limits every test of the C++ layer runs at: the real one, and small
// ones that put chunk boundaries (and the overlap between chunks) all over a
// short text.
inline constexpr std::size_t kChunkSizes[] = {kFullChunk, 1, 2, 3, 8};
static_assert(kFullChunk == detail::max_chunk, "the registry's full chunk is the C++ layer's");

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
match_range rangeOf(const finder& f, Kind kind, byte_view text, std::size_t chunk = kFullChunk);

}  // namespace seekra::test
