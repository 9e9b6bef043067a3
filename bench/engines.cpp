// The engine table. Each entry answers exactly the question seekra's form
// answers, so that every engine's result can be checked against the same
// expected offset: forward engines return the first match, backward ones the
// last.
#include "engines.h"

#include <seekra.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#ifdef SEEKRA_BENCH_HYPERSCAN
#include "engine_hyperscan.h"
#endif

namespace bench {
namespace {

std::ptrdiff_t offsetIn(const Haystack& haystack, const void* match) {
    return match ? static_cast<const unsigned char*>(match) - haystack.data() : kNoMatch;
}

// seekra's region convention: a forward search starts at the first byte, a
// backward one at the last byte itself.
const unsigned char* regionStart(const Case& c) {
    return c.form.direction == Direction::Forward ? c.haystack->data() : c.haystack->data() + c.haystack->size() - 1;
}

bool isForward(const Case& c) { return c.form.direction == Direction::Forward; }
bool fitsAll(const Case&) { return true; }
bool fitsForwardExact(const Case& c) { return isForward(c) && c.form.fold == Fold::Exact; }
bool fitsBackwardExact(const Case& c) { return !isForward(c) && c.form.fold == Fold::Exact; }
// Horspool and string_view compare whole windows and move by one byte on the
// adversarial rows.
bool fitsForwardExactLinear(const Case& c) { return fitsForwardExact(c) && !c.adversarial; }
bool fitsBackwardExactLinear(const Case& c) { return fitsBackwardExact(c) && !c.adversarial; }
bool fitsStrcasestr(const Case& c) {
    return isForward(c) && c.form.fold == Fold::IgnoreCase && !c.haystack->holdsZeroByte() &&
           c.needle.find('\0') == std::string::npos;
}

using HandleSearch = void* (*)(FindHandle, const void*, std::uint32_t);
using OneShotSearch = void* (*)(const void*, std::uint32_t, const void*, std::uint32_t);

// Indexed [direction][fold], in the order of the enumerations.
constexpr HandleSearch kHandleSearches[2][2] = {{Find, FindIC}, {FindBackward, FindBackwardIC}};
constexpr OneShotSearch kOneShotSearches[2][2] = {{Find2, FindIC2}, {FindBackward2, FindBackwardIC2}};

template <typename Table>
auto pick(const Table& table, const Case& c) {
    return table[static_cast<int>(c.form.direction)][static_cast<int>(c.form.fold)];
}

Search prepareSeekraHandle(const Case& c) {
    const std::shared_ptr<SeekraCompiledPattern> handle(
        CreateFindHandle(c.needle.data(), static_cast<std::uint32_t>(c.needle.size())), FreeFindHandle);
    if (!handle) throw std::runtime_error("CreateFindHandle returned null");
    const HandleSearch search = pick(kHandleSearches, c);
    const HaystackPtr haystack = c.haystack;
    const unsigned char* start = regionStart(c);
    const auto count = static_cast<std::uint32_t>(haystack->size());
    return [handle, search, haystack, start, count] { return offsetIn(*haystack, search(handle.get(), start, count)); };
}

Search prepareSeekraOneShot(const Case& c) {
    const OneShotSearch search = pick(kOneShotSearches, c);
    const HaystackPtr haystack = c.haystack;
    const unsigned char* start = regionStart(c);
    const auto count = static_cast<std::uint32_t>(haystack->size());
    return [needle = c.needle, search, haystack, start, count] {
        return offsetIn(*haystack, search(needle.data(), static_cast<std::uint32_t>(needle.size()), start, count));
    };
}

Search prepareMemmem(const Case& c) {
    return [needle = c.needle, haystack = c.haystack] {
        return offsetIn(*haystack, memmem(haystack->data(), haystack->size(), needle.data(), needle.size()));
    };
}

// The searcher keeps iterators into its needle, so both live together and
// never move.
struct Horspool {
    explicit Horspool(std::string n) : needle(std::move(n)), searcher(needle.data(), needle.data() + needle.size()) {}
    const std::string needle;
    const std::boyer_moore_horspool_searcher<const char*> searcher;
};

Search prepareHorspool(const Case& c) {
    const auto horspool = std::make_shared<const Horspool>(c.needle);
    return [horspool, haystack = c.haystack] {
        const char* end = haystack->chars() + haystack->size();
        const char* match = horspool->searcher(haystack->chars(), end).first;
        return match == end ? kNoMatch : offsetIn(*haystack, match);
    };
}

std::ptrdiff_t fromStringViewPosition(std::size_t position) {
    return position == std::string_view::npos ? kNoMatch : static_cast<std::ptrdiff_t>(position);
}

Search prepareStringViewFind(const Case& c) {
    return [needle = c.needle, haystack = c.haystack] {
        return fromStringViewPosition(std::string_view(haystack->chars(), haystack->size()).find(needle));
    };
}

Search prepareStringViewRfind(const Case& c) {
    return [needle = c.needle, haystack = c.haystack] {
        return fromStringViewPosition(std::string_view(haystack->chars(), haystack->size()).rfind(needle));
    };
}

// The haystack's storage ends in a zero byte, so strcasestr stops at its end.
Search prepareStrcasestr(const Case& c) {
    return [needle = c.needle, haystack = c.haystack] {
        return offsetIn(*haystack, strcasestr(haystack->chars(), needle.c_str()));
    };
}

constexpr Engine kEngines[] = {
    {"seekra", "seekra through a handle built once: Find, FindIC, FindBackward, FindBackwardIC", fitsAll,
     prepareSeekraHandle},
    {"oneshot", "seekra one-shot, compiling the pattern in every call: Find2, FindIC2, FindBackward2, FindBackwardIC2",
     fitsAll, prepareSeekraOneShot},
    {"memmem", "glibc memmem", fitsForwardExact, prepareMemmem},
    {"bmh", "std::boyer_moore_horspool_searcher, built once", fitsForwardExactLinear, prepareHorspool},
    {"sv.find", "std::string_view::find", fitsForwardExactLinear, prepareStringViewFind},
    {"sv.rfind", "std::string_view::rfind", fitsBackwardExactLinear, prepareStringViewRfind},
    {"strcasestr", "glibc strcasestr (C locale), where the haystack holds no zero byte", fitsStrcasestr,
     prepareStrcasestr},
#ifdef SEEKRA_BENCH_HYPERSCAN
    {"hs", "Hyperscan block mode, literal compiled once (HS_FLAG_CASELESS for -ic rows)", hyperscanFits,
     prepareHyperscan},
#endif
};

}  // namespace

std::span<const Engine> engines() { return kEngines; }

Search prepareMemchrCeiling(const HaystackPtr& haystack) {
    if (const auto absent = haystack->absentByte()) {
        return [haystack, byte = *absent] { return offsetIn(*haystack, memchr(haystack->data(), byte, haystack->size())); };
    }
    const auto standIn = std::make_shared<const Haystack>(haystack->name(), std::vector<unsigned char>(haystack->size(), 0));
    return [standIn] { return offsetIn(*standIn, memchr(standIn->data(), 1, standIn->size())); };
}

}  // namespace bench
