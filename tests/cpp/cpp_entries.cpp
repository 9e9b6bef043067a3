// SPDX-License-Identifier: MIT
// The C++ layer's entry points, registered for the C++ suite. Compiled into
// each build of that suite, so that every standard it is built at registers
// the entries that standard has.
#include "cpp_entries.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#if __cplusplus >= 202002L
#include <span>
#endif

namespace seekra::test {
namespace {

// Works on anything with the four search members, which here means a finder or PointerAndSize. The
// text is passed on in its own type, so that type picks the overload under test: a byte_view or a
// span.
template <class Searchable, class Text>
std::optional<std::size_t> byKind(const Searchable& s, Kind kind, const Text& text) {
    switch (kind) {
        case Kind::Forward: return s.find(text);
        case Kind::ForwardIC: return s.find_ic(text);
        case Kind::Backward: return s.rfind(text);
        case Kind::BackwardIC: return s.rfind_ic(text);
    }
    return std::nullopt;
}

// The public one-shot functions at the real chunk size, their chunked core
// at any other.
template <class Pattern>
std::optional<std::size_t> oneShot(Kind kind, byte_view text, const Pattern& pattern, std::size_t chunk) {
    // The public functions take no chunk limit, so any other size has to go to the core directly.
    // The core wants the kind as a template argument; withKind passes an object whose type carries
    // it, which is why k() can be used as a constant.
    if (chunk != kFullChunk) {
        return withKind(kind, [&](auto k) { return detail::search_once<k()>(text, pattern, chunk); });
    }
    switch (kind) {
        case Kind::Forward: return seekra::find(text, pattern);
        case Kind::ForwardIC: return seekra::find_ic(text, pattern);
        case Kind::Backward: return seekra::rfind(text, pattern);
        case Kind::BackwardIC: return seekra::rfind_ic(text, pattern);
    }
    return std::nullopt;
}

// Adapts a finder's pointer-and-size overloads to byKind.
struct PointerAndSize {
    // Only a reference, so the finder must outlive the adapter. The one use builds it as a
    // temporary within a single call.
    const finder& f;
    // The cast drops the byte type, so the call goes to the overload for an untyped pointer and a
    // size.
    std::optional<std::size_t> find(byte_view t) const { return f.find(static_cast<const void*>(t.data()), t.size()); }
    std::optional<std::size_t> find_ic(byte_view t) const {
        return f.find_ic(static_cast<const void*>(t.data()), t.size());
    }
    std::optional<std::size_t> rfind(byte_view t) const { return f.rfind(static_cast<const void*>(t.data()), t.size()); }
    std::optional<std::size_t> rfind_ic(byte_view t) const {
        return f.rfind_ic(static_cast<const void*>(t.data()), t.size());
    }
};

// Passing a byte_view keeps the pattern's length explicit, so a zero byte inside it is searched
// for like any other.
std::optional<std::size_t> viaOneShot(Kind kind, std::string_view pattern, byte_view text, std::size_t chunk) {
    return oneShot(kind, text, byte_view(pattern), chunk);
}

std::optional<std::size_t> viaOneShotTerminated(Kind kind, std::string_view pattern, byte_view text,
                                                std::size_t chunk) {
    // A string_view need not end in a zero byte, so the pattern is copied to gain one. The copy
    // must live until the search returns, because only its pointer is passed on.
    const std::string terminated(pattern);
    return oneShot(kind, text, terminated.c_str(), chunk);
}

// Builds a finder for each call. The full chunk size uses its public members; a smaller one hands
// its handle and pattern size to the chunked core, which has no access to the finder itself.
std::optional<std::size_t> viaFinder(Kind kind, std::string_view pattern, byte_view text, std::size_t chunk) {
    const finder f(pattern);
    if (chunk == kFullChunk) return byKind(f, kind, text);
    return withKind(kind, [&](auto k) { return detail::search_handle<k()>(f.handle(), f.size(), text, chunk); });
}

// The chunk parameter is unnamed because these overloads have no way to set a limit, and the
// entry's row doesn't claim one.
std::optional<std::size_t> viaFinderPointerAndSize(Kind kind, std::string_view pattern, byte_view text,
                                                   std::size_t) {
    const finder f(pattern.data(), pattern.size());
    return byKind(PointerAndSize{f}, kind, text);
}

// Only the first element is compared, which for the backward kinds is the match nearest the end of
// the text.
std::optional<std::size_t> viaFirstOfMatchRange(Kind kind, std::string_view pattern, byte_view text,
                                                 std::size_t chunk) {
    const finder f(pattern);
    const match_range range = rangeOf(f, kind, text, chunk);
    // An empty range has nothing to dereference, so no match must be told apart before begin() is
    // read.
    if (range.begin() == range.end()) return std::nullopt;
    return *range.begin();
}

// Only ForwardIC is told apart, and any other kind runs the exact forward search. The entry is
// therefore registered as forward only, which keeps the backward kinds from reaching it.
std::optional<std::size_t> viaStdSearch(Kind kind, std::string_view pattern, byte_view text, std::size_t) {
    const unsigned char* first = text.data();
    const unsigned char* last = first + text.size();
    const unsigned char* at = kind == Kind::ForwardIC
                                  ? std::search(first, last, searcher_ic(pattern.begin(), pattern.end()))
                                  : std::search(first, last, searcher(pattern.begin(), pattern.end()));
    // std::search reports no match by returning the end of the text, which must become nullopt or
    // it would pass for an offset equal to the text's size.
    if (at == last) return std::nullopt;
    return static_cast<std::size_t>(at - first);
}

#if __cplusplus >= 202002L
// Covers the span overloads: the pattern goes in as a span of char and the text as a span of
// std::byte, so the two element types differ.
std::optional<std::size_t> viaFinderOverSpans(Kind kind, std::string_view pattern, byte_view text, std::size_t) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(text.data()), text.size());
    const finder f(std::span<const char>(pattern.data(), pattern.size()));
    return byKind(f, kind, bytes);
}
#endif

// The C++ layer speaks in offsets into a byte_view; the registry, in result
// pointers into a region.
using OffsetSearch = std::optional<std::size_t> (*)(Kind, std::string_view, byte_view, std::size_t);

// The search is a template argument and not a run-time one, so each instantiation is a plain
// function with the registry's signature and needs no stored state.
template <OffsetSearch search>
const void* overRegion(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count,
                       std::size_t chunk) {
    // Turning the offset back into a result pointer lets the same checks serve this layer and the
    // library's own entry points.
    return resultAt(first, search(kind, pattern, byte_view(first, count), chunk));
}

// Columns: terminated pattern, forward only, takes a chunk limit.
const RegisterEntryPoints kCppEntries({
    {"OneShot", Layer::Cpp, overRegion<viaOneShot>, false, false, true},
    {"OneShotTerminated", Layer::Cpp, overRegion<viaOneShotTerminated>, true, false, true},
    {"Finder", Layer::Cpp, overRegion<viaFinder>, false, false, true},
    {"FinderPointerAndSize", Layer::Cpp, overRegion<viaFinderPointerAndSize>},
    {"FirstOfMatchRange", Layer::Cpp, overRegion<viaFirstOfMatchRange>, false, false, true},
    {"StdSearch", Layer::Cpp, overRegion<viaStdSearch>, false, true},
#if __cplusplus >= 202002L
    {"FinderOverSpans", Layer::Cpp, overRegion<viaFinderOverSpans>},
#endif
});

}  // namespace

// Stands outside the unnamed namespace because the header declares it, which is also what lets
// viaFirstOfMatchRange call it above. The finder and the text must both outlive the range, which
// walks the text through the finder's handle.
match_range rangeOf(const finder& f, Kind kind, byte_view text, std::size_t chunk) {
    if (chunk != kFullChunk) {
        // The public members always use the full chunk size, so for a smaller one the walk is put
        // together by hand from the finder's handle and pattern size.
        return match_range(detail::match_walk{f.handle(), f.size(), text, detailKind(kind), chunk});
    }
    switch (kind) {
        case Kind::Forward: return f.matches(text);
        case Kind::ForwardIC: return f.matches_ic(text);
        case Kind::Backward: return f.rmatches(text);
        case Kind::BackwardIC: return f.rmatches_ic(text);
    }
    return {};
}

}  // namespace seekra::test
