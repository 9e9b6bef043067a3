// SPDX-License-Identifier: MIT
// The shim's searchers, held for as long as a prepared search lives. The
// crate has no case-insensitive search, so it answers the exact forms only;
// the prebuilt searchers also count, the one-shot calls only find.
#include "engine_memchr_crate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "search_loops.h"

extern "C" {
// Adapts the crate's searches, reached through C functions, to the callables the engine table
// holds. A fits function decides whether a case may be prepared, and the matching prepare function
// hands makeSearch a lambda that searches one region. The prebuilt pair shares ownership of a
// finder with its lambda, while the one-shot pair captures the needle and passes it in every call.
// Results come back as offsets into the region, which are turned into pointers before they are
// returned.
struct SeekraBenchFinder;
struct SeekraBenchFinderRev;
SeekraBenchFinder* seekra_bench_finder_new(const unsigned char* needle, std::size_t length);
void seekra_bench_finder_free(SeekraBenchFinder* finder);
std::ptrdiff_t seekra_bench_finder_find(const SeekraBenchFinder* finder, const unsigned char* haystack,
                                        std::size_t length);
SeekraBenchFinderRev* seekra_bench_finder_rev_new(const unsigned char* needle, std::size_t length);
void seekra_bench_finder_rev_free(SeekraBenchFinderRev* finder);
std::ptrdiff_t seekra_bench_finder_rev_rfind(const SeekraBenchFinderRev* finder, const unsigned char* haystack,
                                             std::size_t length);
std::ptrdiff_t seekra_bench_memmem_find(const unsigned char* haystack, std::size_t length,
                                        const unsigned char* needle, std::size_t needleLength);
std::ptrdiff_t seekra_bench_memmem_rfind(const unsigned char* haystack, std::size_t length,
                                         const unsigned char* needle, std::size_t needleLength);
}

namespace bench {
namespace {

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The offset counts from the start of the region searched, not of the haystack. A negative one
// means no match and becomes null, while 0 is a match at begin itself.
const unsigned char* at(const unsigned char* begin, std::ptrdiff_t offset) {
    return offset < 0 ? nullptr : begin + offset;
}

// Empty needles are refused here for all four engines, so no prepare function has to deal with
// one.
bool fitsExact(const Case& c, Direction direction) {
    return c.form.direction == direction && c.form.fold == Fold::Exact && !c.needle.empty();
}

}  // namespace

std::string_view memchrCrateVersion() { return SEEKRA_BENCH_MEMCHR_CRATE_VERSION; }

bool memchrFinderFits(const Case& c) { return fitsExact(c, Direction::Forward); }
bool memchrFinderRevFits(const Case& c) { return fitsExact(c, Direction::Backward); }
// PerCall rows measure the fixed cost of a handle search, which a call without a prebuilt searcher
// does not have.
bool memchrOneShotFits(const Case& c) {
    return fitsExact(c, Direction::Forward) && c.task == Task::Find && c.group != Group::PerCall;
}
bool memchrOneShotRevFits(const Case& c) {
    return fitsExact(c, Direction::Backward) && c.task == Task::Find && c.group != Group::PerCall;
}

Search prepareMemchrFinder(const Case& c) {
    // The shim allocates the finder, so its own function must free it. Copies of the lambda share
    // this one object, and the last to go releases it.
    const std::shared_ptr<SeekraBenchFinder> finder(seekra_bench_finder_new(bytesOf(c.needle), c.needle.size()),
                                                    seekra_bench_finder_free);
    if (!finder) throw std::runtime_error("the memchr crate's Finder could not be built");
    return makeSearch(c, [finder](const unsigned char* begin, std::size_t length) {
        return at(begin, seekra_bench_finder_find(finder.get(), begin, length));
    });
}

Search prepareMemchrFinderRev(const Case& c) {
    const std::shared_ptr<SeekraBenchFinderRev> finder(
        seekra_bench_finder_rev_new(bytesOf(c.needle), c.needle.size()), seekra_bench_finder_rev_free);
    if (!finder) throw std::runtime_error("the memchr crate's FinderRev could not be built");
    return makeSearch(c, [finder](const unsigned char* begin, std::size_t length) {
        // The region is given by its first byte and length in this direction too, and the offset
        // still counts from that first byte.
        return at(begin, seekra_bench_finder_rev_rfind(finder.get(), begin, length));
    });
}

Search prepareMemchrOneShot(const Case& c) {
    // The needle's address is taken inside the call, from the lambda's own copy. A pointer taken
    // beforehand could dangle once the lambda is moved, since short strings keep their bytes
    // inside the object.
    return makeSearch(c, [needle = c.needle](const unsigned char* begin, std::size_t length) {
        return at(begin, seekra_bench_memmem_find(begin, length, bytesOf(needle), needle.size()));
    });
}

Search prepareMemchrOneShotRev(const Case& c) {
    return makeSearch(c, [needle = c.needle](const unsigned char* begin, std::size_t length) {
        return at(begin, seekra_bench_memmem_rfind(begin, length, bytesOf(needle), needle.size()));
    });
}

}  // namespace bench
