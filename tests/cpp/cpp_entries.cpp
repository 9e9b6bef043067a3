#include "cpp_entries.h"

#include <algorithm>
#include <string>
#if __cplusplus >= 202002L
#include <span>
#endif

namespace seekra::test {
namespace {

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

template <class Pattern>
std::optional<std::size_t> oneShot(Kind kind, byte_view text, const Pattern& pattern) {
    switch (kind) {
        case Kind::Forward: return seekra::find(text, pattern);
        case Kind::ForwardIC: return seekra::find_ic(text, pattern);
        case Kind::Backward: return seekra::rfind(text, pattern);
        case Kind::BackwardIC: return seekra::rfind_ic(text, pattern);
    }
    return std::nullopt;
}

match_range rangeOf(const finder& f, Kind kind, byte_view text) {
    switch (kind) {
        case Kind::Forward: return f.matches(text);
        case Kind::ForwardIC: return f.matches_ic(text);
        case Kind::Backward: return f.rmatches(text);
        case Kind::BackwardIC: return f.rmatches_ic(text);
    }
    return {};
}

// Adapts a finder's pointer-and-size overloads to byKind.
struct PointerAndSize {
    const finder& f;
    std::optional<std::size_t> find(byte_view t) const { return f.find(static_cast<const void*>(t.data()), t.size()); }
    std::optional<std::size_t> find_ic(byte_view t) const {
        return f.find_ic(static_cast<const void*>(t.data()), t.size());
    }
    std::optional<std::size_t> rfind(byte_view t) const { return f.rfind(static_cast<const void*>(t.data()), t.size()); }
    std::optional<std::size_t> rfind_ic(byte_view t) const {
        return f.rfind_ic(static_cast<const void*>(t.data()), t.size());
    }
};

const std::vector<CppEntry> kEntries = {
    {"OneShot", false, false,
     [](Kind kind, std::string_view pattern, byte_view text) { return oneShot(kind, text, byte_view(pattern)); }},
    {"OneShotTerminated", true, false,
     [](Kind kind, std::string_view pattern, byte_view text) {
         const std::string terminated(pattern);
         return oneShot(kind, text, terminated.c_str());
     }},
    {"Finder", false, false,
     [](Kind kind, std::string_view pattern, byte_view text) { return byKind(finder(pattern), kind, text); }},
    {"FinderPointerAndSize", false, false,
     [](Kind kind, std::string_view pattern, byte_view text) {
         const finder f(pattern.data(), pattern.size());
         return byKind(PointerAndSize{f}, kind, text);
     }},
    {"FirstOfMatchRange", false, false,
     [](Kind kind, std::string_view pattern, byte_view text) -> std::optional<std::size_t> {
         const finder f(pattern);
         const match_range range = rangeOf(f, kind, text);
         if (range.begin() == range.end()) return std::nullopt;
         return *range.begin();
     }},
    {"StdSearch", false, true,
     [](Kind kind, std::string_view pattern, byte_view text) -> std::optional<std::size_t> {
         const unsigned char* first = text.data();
         const unsigned char* last = first + text.size();
         const unsigned char* at = kind == Kind::ForwardIC
                                       ? std::search(first, last, searcher_ic(pattern.begin(), pattern.end()))
                                       : std::search(first, last, searcher(pattern.begin(), pattern.end()));
         if (at == last) return std::nullopt;
         return static_cast<std::size_t>(at - first);
     }},
#if __cplusplus >= 202002L
    {"FinderOverSpans", false, false,
     [](Kind kind, std::string_view pattern, byte_view text) {
         const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(text.data()), text.size());
         const finder f(std::span<const char>(pattern.data(), pattern.size()));
         return byKind(f, kind, bytes);
     }},
#endif
};

}  // namespace

const std::vector<CppEntry>& cppEntries() { return kEntries; }

}  // namespace seekra::test
