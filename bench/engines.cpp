// SPDX-License-Identifier: MIT
// The engine table. Each entry answers exactly the question seekra's form
// answers, so that every engine's result can be checked against the same
// expected offset or count: forward engines find the first match, backward
// ones the last, and counts resume past each match in the same way.
#include "engines.h"

#include <seekra.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "search_loops.h"

#ifdef SEEKRA_BENCH_HYPERSCAN
#include "engine_hyperscan.h"
#endif
#ifdef SEEKRA_BENCH_MEMCHR_CRATE_VERSION
#include "engine_memchr_crate.h"
#endif

namespace bench {
namespace {

// Pairs each engine's name and legend with a check that says which cases it can answer and a
// function that prepares its search. Preparing does the work needed once, such as compiling a
// pattern, and returns a callable that owns or shares what it uses. Nearly all engines here supply
// only a lambda for one region, which returns a pointer to the match or null, and makeSearch
// builds the search from it. The check must pass before the prepare function is called, since some
// of these rely on what it guarantees.
bool finds(const Case& c) { return c.task == Task::Find; }
bool fitsAll(const Case&) { return true; }
// Used for the one-shot calls, which leave out counting and the rows meant for the fixed cost of a
// handle.
bool fitsFinding(const Case& c) { return finds(c) && c.group != Group::PerCall; }
bool fitsForwardExact(const Case& c) { return isForward(c) && isExact(c); }
// Horspool and string_view compare whole windows and move by one byte on the
// adversarial rows.
bool fitsForwardExactLinear(const Case& c) { return fitsForwardExact(c) && finds(c) && !c.adversarial; }
// The backward counterpart, for rfind, with the same limits on task and adversarial rows.
bool fitsBackwardExactLinear(const Case& c) { return !isForward(c) && isExact(c) && finds(c) && !c.adversarial; }
// strcasestr works on zero-terminated strings, so a zero byte on either side would cut the search
// short: a needle of a, zero, b would be looked for as a alone.
bool fitsStrcasestr(const Case& c) {
    return isForward(c) && !isExact(c) && finds(c) && !c.haystack->holdsZeroByte() &&
           c.needle.find('\0') == std::string::npos;
}
// A plain memchr or memrchr call, and a loop of them for counting: the floor
// for a one-byte needle.
bool fitsMemchrCall(const Case& c) {
    // The size test also protects prepareMemchrCall, which reads the needle's first byte without
    // checking that there is one.
    return isExact(c) && c.needle.size() == 1 && (c.group == Group::PerCall || c.group == Group::Count);
}

using HandleSearch = void* (*)(FindHandle, const void*, std::uint32_t);
using OneShotSearch = void* (*)(const void*, std::uint32_t, const void*, std::uint32_t);

// Indexed [direction][fold], in the order of the enumerations.
constexpr HandleSearch kHandleSearches[2][2] = {{Find, FindIC}, {FindBackward, FindBackwardIC}};
// Same layout as the table above, as pick indexes both; here the pattern's pointer and length come
// before the region's.
constexpr OneShotSearch kOneShotSearches[2][2] = {{Find2, FindIC2}, {FindBackward2, FindBackwardIC2}};

template <typename Table>
auto pick(const Table& table, const Case& c) {
    // Backward with IgnoreCase is [1][1], giving FindBackwardIC or FindBackwardIC2. Reordering an
    // enumeration without its tables would still compile but call the wrong function.
    return table[static_cast<int>(c.form.direction)][static_cast<int>(c.form.fold)];
}

// seekra's region convention: a forward search starts at the range's first
// byte, a backward one at its last byte itself.
const unsigned char* regionStart(bool forward, const unsigned char* begin, std::size_t length) {
    // For a region of 10 bytes a backward search is given begin + 9, while the length passed
    // beside it stays 10.
    return forward ? begin : begin + length - 1;
}

Search prepareSeekraHandle(const Case& c) {
    // Compiled once and shared by all copies of the lambda; FreeFindHandle runs when the last one
    // goes. The interface takes 32-bit lengths, so needles and regions must stay below 4 GiB.
    const std::shared_ptr<SeekraCompiledPattern> handle(
        CreateFindHandle(c.needle.data(), static_cast<std::uint32_t>(c.needle.size())), FreeFindHandle);
    if (!handle) throw std::runtime_error("CreateFindHandle returned null");
    const HandleSearch search = pick(kHandleSearches, c);
    return makeSearch(c, [handle, search, forward = isForward(c)](const unsigned char* begin, std::size_t length) {
        return static_cast<const unsigned char*>(
            search(handle.get(), regionStart(forward, begin, length), static_cast<std::uint32_t>(length)));
    });
}

Search prepareSeekraOneShot(const Case& c) {
    const OneShotSearch search = pick(kOneShotSearches, c);
    return makeSearch(c, [needle = c.needle, search, forward = isForward(c)](const unsigned char* begin,
                                                                              std::size_t length) {
        // Nothing is kept between calls except the needle's bytes, so the cost of building the
        // pattern falls inside every search.
        return static_cast<const unsigned char*>(search(needle.data(), static_cast<std::uint32_t>(needle.size()),
                                                        regionStart(forward, begin, length),
                                                        static_cast<std::uint32_t>(length)));
    });
}

Search prepareMemmem(const Case& c) {
    return makeSearch(c, [needle = c.needle](const unsigned char* begin, std::size_t length) {
        return static_cast<const unsigned char*>(memmem(begin, length, needle.data(), needle.size()));
    });
}

Search prepareMemchrCall(const Case& c) {
    // Going through unsigned char keeps the value in 0 to 255: byte 0xE9 gives 233, not -23 where
    // char is signed.
    const int byte = static_cast<unsigned char>(c.needle[0]);
    if (isForward(c)) {
        return makeSearch(c, [byte](const unsigned char* begin, std::size_t length) {
            return static_cast<const unsigned char*>(memchr(begin, byte, length));
        });
    }
    return makeSearch(c, [byte](const unsigned char* begin, std::size_t length) {
        // memrchr also takes the region's first byte, unlike seekra's backward calls, and looks
        // from the end by itself.
        return static_cast<const unsigned char*>(memrchr(begin, byte, length));
    });
}

// The searcher keeps iterators into its needle, so both live together and
// never move.
struct Horspool {
    // Members are initialised in the order they are declared, so needle must stay declared before
    // searcher, which takes pointers into it.
    explicit Horspool(std::string n) : needle(std::move(n)), searcher(needle.data(), needle.data() + needle.size()) {}
    const std::string needle;
    const std::boyer_moore_horspool_searcher<const char*> searcher;
};

Search prepareHorspool(const Case& c) {
    // Copying the lambda copies only this pointer. A copied Horspool would have a searcher that
    // still points into the first object's needle.
    const auto horspool = std::make_shared<const Horspool>(c.needle);
    return makeSearch(c, [horspool](const unsigned char* begin, std::size_t length) -> const unsigned char* {
        const char* from = reinterpret_cast<const char*>(begin);
        const char* match = horspool->searcher(from, from + length).first;
        // The searcher reports absence by returning the end of the range, which has to become null
        // here.
        return match == from + length ? nullptr : reinterpret_cast<const unsigned char*>(match);
    });
}

Search prepareStringViewFind(const Case& c) {
    return makeSearch(c, [needle = c.needle](const unsigned char* begin, std::size_t length) -> const unsigned char* {
        const std::size_t at = std::string_view(reinterpret_cast<const char*>(begin), length).find(needle);
        return at == std::string_view::npos ? nullptr : begin + at;
    });
}

Search prepareStringViewRfind(const Case& c) {
    return makeSearch(c, [needle = c.needle](const unsigned char* begin, std::size_t length) -> const unsigned char* {
        // rfind gives the start of the last match, counted from the front: "ab" in "abab" gives 2.
        const std::size_t at = std::string_view(reinterpret_cast<const char*>(begin), length).rfind(needle);
        return at == std::string_view::npos ? nullptr : begin + at;
    });
}

// The haystack's storage ends in a zero byte, so strcasestr stops at its end.
Search prepareStrcasestr(const Case& c) {
    // Searches the whole haystack from its start without makeSearch, which suffices because
    // fitsStrcasestr admits only Find cases. The lambda holds the haystack as well as the needle,
    // so both outlive the case.
    return [needle = c.needle, haystack = c.haystack] {
        return offsetIn(*haystack, strcasestr(haystack->chars(), needle.c_str()));
    };
}

#ifdef SEEKRA_BENCH_MEMCHR_CRATE_VERSION
// Adjacent string literals are joined by the compiler, so the argument must itself be a literal.
#define SEEKRA_BENCH_CRATE_LEGEND(what) "Rust memchr crate " SEEKRA_BENCH_MEMCHR_CRATE_VERSION ", " what
#endif

// The order within an entry is name, legend, check, prepare function. A new engine's check has to
// turn away each case its prepare function cannot answer in the same terms as the others.
const Engine kEngines[] = {
    {"seekra", "seekra through a handle built once: Find, FindIC, FindBackward, FindBackwardIC", fitsAll,
     prepareSeekraHandle},
    {"oneshot", "seekra one-shot, compiling the pattern in every call: Find2, FindIC2, FindBackward2, FindBackwardIC2",
     fitsFinding, prepareSeekraOneShot},
    {"memmem", "glibc memmem", fitsForwardExact, prepareMemmem},
    {"memchr-call", "glibc memchr (memrchr backwards), one call a search: one-byte needles", fitsMemchrCall,
     prepareMemchrCall},
    {"bmh", "std::boyer_moore_horspool_searcher, built once", fitsForwardExactLinear, prepareHorspool},
    {"sv.find", "std::string_view::find", fitsForwardExactLinear, prepareStringViewFind},
    {"sv.rfind", "std::string_view::rfind", fitsBackwardExactLinear, prepareStringViewRfind},
    {"strcasestr", "glibc strcasestr (C locale), where the haystack holds no zero byte", fitsStrcasestr,
     prepareStrcasestr},
#ifdef SEEKRA_BENCH_HYPERSCAN
    {"hs", "Hyperscan block mode, literal compiled once (HS_FLAG_CASELESS for -ic rows)", hyperscanFits,
     prepareHyperscan},
#endif
#ifdef SEEKRA_BENCH_MEMCHR_CRATE_VERSION
    {"mc.Finder", SEEKRA_BENCH_CRATE_LEGEND("memmem::Finder, built once"), memchrFinderFits, prepareMemchrFinder},
    {"mc.FinderRev", SEEKRA_BENCH_CRATE_LEGEND("memmem::FinderRev, built once"), memchrFinderRevFits,
     prepareMemchrFinderRev},
    {"mc.find", SEEKRA_BENCH_CRATE_LEGEND("memmem::find, one-shot"), memchrOneShotFits, prepareMemchrOneShot},
    {"mc.rfind", SEEKRA_BENCH_CRATE_LEGEND("memmem::rfind, one-shot"), memchrOneShotRevFits, prepareMemchrOneShotRev},
#endif
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Engine> engines() { return kEngines; }

// Names must match exactly. An optional engine such as "hs" is found only when its macro was
// defined for the build.
bool engineBuilt(std::string_view name) {
    return std::any_of(std::begin(kEngines), std::end(kEngines), [&](const Engine& e) { return e.name == name; });
}

// Searching for a byte that does not occur makes memchr read the haystack to its end, which gives
// the rate of a plain scan over that many bytes.
Search prepareMemchrCeiling(const HaystackPtr& haystack) {
    if (const auto absent = haystack->absentByte()) {
        return [haystack, byte = *absent] { return offsetIn(*haystack, memchr(haystack->data(), byte, haystack->size())); };
    }
    // Without an absent byte, a zero-filled buffer of the same size is searched for the value 1,
    // so the scan still covers the full length and finds nothing.
    const auto standIn = std::make_shared<const Haystack>(haystack->name(), std::vector<unsigned char>(haystack->size(), 0));
    return [standIn] { return offsetIn(*standIn, memchr(standIn->data(), 1, standIn->size())); };
}

}  // namespace bench
