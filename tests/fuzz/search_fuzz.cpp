// SPDX-License-Identifier: MIT
// Differential fuzzing of every search: the fourteen exports and one scan
// path's own four scans, each held to the naive reference of the tests. The
// region touches an inaccessible page on the side the input chooses, so a read
// past its end (forward scans) or below its start (backward scans) crashes;
// bytes beyond the other side repeat the pattern, so a match reported outside
// the region cannot pass. A wrong result aborts with the case decoded into the
// pattern, the region and the four expected offsets, ready for the case table.
#include <seekra.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "entry_points.h"
#include "expected_offsets.h"
#include "find_pattern.h"
#include "fuzz_input.h"
#include "guarded_region.h"
#include "scan_path.h"

namespace seekra::fuzz {
namespace {

using test::Kind;

// Bytes beyond the unfenced side of the region, filled with pattern copies.
constexpr std::size_t kDecoyLength = 64;
// Room between the fences for any expanded region, and for any input
// libFuzzer is given with -max_len up to 64 KiB; a larger input gets fences
// of its own.
constexpr std::size_t kSharedFenceCapacity = kLongestExpansion + (std::size_t{1} << 16);

// Prints bytes as a C++ string literal that can be pasted into the case table:
// a hex escape is closed by splitting the literal before a following hex digit.
void printLiteral(const char* label, std::string_view bytes) {
    std::fprintf(stderr, "  %s (%zu bytes): \"", label, bytes.size());
    bool afterEscape = false;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
            if (afterEscape && std::isxdigit(byte)) std::fputs("\" \"", stderr);
            std::fputc(byte, stderr);
            afterEscape = false;
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
            afterEscape = true;
        }
    }
    std::fputs("\"\n", stderr);
}

std::string offsetText(std::optional<std::uint32_t> offset) {
    return offset ? std::to_string(*offset) : std::string("kNone");
}

const ScanPath& pathFor(const FuzzCase& fuzzCase) { return *supportedScanPath(fuzzCase.scanPath); }

// A region longer than this is described by how it was made, not by its bytes.
constexpr std::size_t kLongestPrinted = 4096;

void describeRegion(const FuzzCase& fuzzCase) {
    if (!fuzzCase.expanded || fuzzCase.region.size() <= kLongestPrinted) {
        printLiteral("region", fuzzCase.region);
        return;
    }
    const Expansion& expansion = fuzzCase.expansion;
    std::fprintf(stderr, "  region of %zu bytes: the seed repeated", fuzzCase.region.size());
    if (expansion.noise != 0) {
        std::fprintf(stderr, ", a byte in %zu or so (positionHash) swapped for the seed's next", 4 * expansion.noise);
    }
    std::fputs(", then these edits\n", stderr);
    printLiteral("seed", expansion.seed.empty() ? std::string_view("a") : std::string_view(expansion.seed));
    for (const Edit& edit : expansion.edits) {
        std::fprintf(stderr, "  edit: byte %zu becomes 0x%02X\n", edit.at, static_cast<unsigned char>(edit.byte));
    }
}

void describe(const FuzzCase& fuzzCase) {
    // The exports run on the path the library chose for the process, which
    // SEEKRA_SCAN_PATH names; the input chooses the one whose scans are run
    // directly.
    std::fprintf(stderr, "  scan path %s, exports on %s; %zu slack bytes between the region and the %s fence\n",
                 pathFor(fuzzCase).name, activeScanPath().name, fuzzCase.slack.size(),
                 fuzzCase.againstStart ? "lower" : "upper");
    printLiteral("pattern", fuzzCase.pattern);
    describeRegion(fuzzCase);
    printLiteral("slack", fuzzCase.slack);
    const ExpectedOffsets expected = expectedOffsets(fuzzCase.pattern, fuzzCase.region);
    std::fprintf(stderr, "  expected forward, forwardIC, backward, backwardIC: %s, %s, %s, %s\n",
                 offsetText(expected.of(Kind::Forward, false)).c_str(),
                 offsetText(expected.of(Kind::ForwardIC, false)).c_str(),
                 offsetText(expected.of(Kind::Backward, false)).c_str(),
                 offsetText(expected.of(Kind::BackwardIC, false)).c_str());
    if (fuzzCase.pattern.find('\0') != std::string::npos) {
        std::fprintf(stderr, "  the terminated forms search for the %zu bytes before the pattern's first zero\n",
                     upToZero(fuzzCase.pattern).size());
    }
}

// A copy of bytes in a heap block of exactly their size (plus the zero of a
// terminated pattern), so that AddressSanitizer catches a read past them.
std::unique_ptr<char[]> exactCopy(std::string_view bytes, bool terminated) {
    std::unique_ptr<char[]> copy(new char[bytes.size() + (terminated ? 1 : 0)]);
    if (!bytes.empty()) std::memcpy(copy.get(), bytes.data(), bytes.size());
    if (terminated) copy[bytes.size()] = '\0';
    return copy;
}

// The region's last byte, computed without pointer arithmetic: for an empty
// region it is the byte below the first, which may lie in the fence page.
const std::uint8_t* lastByte(const std::uint8_t* first, std::uint32_t count) {
    return reinterpret_cast<const std::uint8_t*>(reinterpret_cast<std::uintptr_t>(first) + count - 1);
}

class Checker {
public:
    Checker(const FuzzCase& fuzzCase, const std::uint8_t* first)
        : case_(fuzzCase),
          first_(first),
          count_(static_cast<std::uint32_t>(fuzzCase.region.size())),
          expected_(expectedOffsets(fuzzCase.pattern, fuzzCase.region)) {}

    const std::uint8_t* first() const { return first_; }
    const std::uint8_t* last() const { return lastByte(first_, count_); }
    std::uint32_t count() const { return count_; }
    // Forward kinds are given the region's first byte, backward kinds its last.
    const std::uint8_t* regionFor(Kind kind) const { return test::isBackward(kind) ? last() : first_; }

    void check(const char* entry, Kind kind, bool terminated, const void* result) const {
        const std::optional<std::uint32_t> expected = expected_.of(kind, terminated);
        const std::size_t m = terminated ? upToZero(case_.pattern).size() : case_.pattern.size();
        if (result == nullptr) {
            if (!expected) return;
            fail(entry, kind, expected, "null");
        }
        const auto at = reinterpret_cast<std::uintptr_t>(result) - reinterpret_cast<std::uintptr_t>(first_);
        if (at + m > count_ || m == 0) {
            fail(entry, kind, expected, "a pointer " + std::to_string(static_cast<std::intptr_t>(at)) +
                                            " bytes from the region's first byte, outside the region");
        }
        if (!expected || at != *expected) fail(entry, kind, expected, "offset " + std::to_string(at));
    }

private:
    [[noreturn]] void fail(const char* entry, Kind kind, std::optional<std::uint32_t> expected,
                           const std::string& got) const {
        std::fprintf(stderr, "\nseekra fuzz: %s, %s: expected %s, got %s\n", entry, test::nameOf(kind),
                     offsetText(expected).c_str(), got.c_str());
        describe(case_);
        std::abort();
    }

    const FuzzCase& case_;
    const std::uint8_t* first_;
    std::uint32_t count_;
    ExpectedOffsets expected_;
};

void checkScanPath(const Checker& checker, const FuzzCase& fuzzCase) {
    const ScanPath& path = pathFor(fuzzCase);
    const auto pattern = exactCopy(fuzzCase.pattern, false);
    FindPattern record(reinterpret_cast<const std::uint8_t*>(pattern.get()),
                       static_cast<std::uint32_t>(fuzzCase.pattern.size()), path);
    const std::uint32_t n = checker.count();
    // Each path with its filter scans, then with a widened filter reviewed
    // every kOftenReviewedBlocks blocks rather than every kFilterReviewBlocks,
    // then (on a path that narrows its vectors for regions streamed from
    // memory) with every region taken as one, then with the group sets that
    // longer patterns get and the q-gram scans that long ones get, each
    // forced on for every length it can serve.
    struct Tables {
        const char* name;
        bool build;
        std::uint32_t qgramsFrom, gramSetsFrom;
        std::uint32_t reviewBlocks;
        bool streaming;
    };
    const std::uint32_t streamingFrom = record.plan.streamingFrom;
    for (const Tables& tables : {Tables{"", false, 0, 0, kFilterReviewBlocks, false},
                                 Tables{" reviewing its filter often", false, 0, 0, test::kOftenReviewedBlocks, false},
                                 Tables{" streaming", false, 0, 0, kFilterReviewBlocks, true},
                                 Tables{" with group sets", true, UINT32_MAX, 0, kFilterReviewBlocks, false},
                                 Tables{" with q-gram tables", true, 0, 0, kFilterReviewBlocks, false}}) {
        if (tables.streaming && !path.capabilities.narrowsWhenStreaming) continue;
        if (tables.build) prepareForManySearches(record, tables.qgramsFrom, tables.gramSetsFrom, tables.gramSetsFrom);
        record.plan.reviewBlocks = tables.reviewBlocks;
        record.plan.streamingFrom = tables.streaming ? 0 : streamingFrom;
        const std::string name = std::string(path.name) + tables.name;
        checker.check(name.c_str(), Kind::Forward, false, path.scans.forward(record, checker.first(), n));
        checker.check(name.c_str(), Kind::ForwardIC, false, path.scans.forwardIC(record, checker.first(), n));
        checker.check(name.c_str(), Kind::Backward, false, path.scans.backward(record, checker.last(), n));
        checker.check(name.c_str(), Kind::BackwardIC, false, path.scans.backwardIC(record, checker.last(), n));
    }
    // The scans a one-shot search of a short region runs, which read only the
    // record's length and copies.
    if (const ScanPath* unplanned = path.unplanned) {
        checker.check(unplanned->name, Kind::Forward, false, unplanned->scans.forward(record, checker.first(), n));
        checker.check(unplanned->name, Kind::ForwardIC, false, unplanned->scans.forwardIC(record, checker.first(), n));
        checker.check(unplanned->name, Kind::Backward, false, unplanned->scans.backward(record, checker.last(), n));
        checker.check(unplanned->name, Kind::BackwardIC, false,
                      unplanned->scans.backwardIC(record, checker.last(), n));
    }
}

void checkExports(const Checker& checker, const FuzzCase& fuzzCase) {
    const auto m = static_cast<std::uint32_t>(fuzzCase.pattern.size());
    const std::uint32_t n = checker.count();
    const std::uint8_t* first = checker.first();
    const std::uint8_t* last = checker.last();
    {
        const auto pattern = exactCopy(fuzzCase.pattern, false);
        checker.check("Find2", Kind::Forward, false, Find2(pattern.get(), m, first, n));
        checker.check("FindIC2", Kind::ForwardIC, false, FindIC2(pattern.get(), m, first, n));
        checker.check("FindBackward2", Kind::Backward, false, FindBackward2(pattern.get(), m, last, n));
        checker.check("FindBackwardIC2", Kind::BackwardIC, false, FindBackwardIC2(pattern.get(), m, last, n));
    }
    {
        const auto pattern = exactCopy(upToZero(fuzzCase.pattern), true);
        checker.check("Find3", Kind::Forward, true, Find3(pattern.get(), first, n));
        checker.check("FindIC3", Kind::ForwardIC, true, FindIC3(pattern.get(), first, n));
        checker.check("FindBackward3", Kind::Backward, true, FindBackward3(pattern.get(), last, n));
        checker.check("FindBackwardIC3", Kind::BackwardIC, true, FindBackwardIC3(pattern.get(), last, n));
    }
    {
        const auto pattern = exactCopy(fuzzCase.pattern, false);
        const FindHandle handle = CreateFindHandle(pattern.get(), m);
        if (handle == nullptr) {
            std::fprintf(stderr, "\nseekra fuzz: CreateFindHandle returned null\n");
            describe(fuzzCase);
            std::abort();
        }
        // The handle holds its own copy: the caller's bytes may change at once.
        if (m != 0) std::memset(pattern.get(), '?', m);
        checker.check("Find", Kind::Forward, false, Find(handle, first, n));
        checker.check("FindIC", Kind::ForwardIC, false, FindIC(handle, first, n));
        checker.check("FindBackward", Kind::Backward, false, FindBackward(handle, last, n));
        checker.check("FindBackwardIC", Kind::BackwardIC, false, FindBackwardIC(handle, last, n));
        FreeFindHandle(handle);
    }
}

// Lays out decoy bytes, the region and the slack between the two fences, the
// slack touching the chosen fence, and returns the region's first byte.
const std::uint8_t* place(const test::GuardedRegion& fences, const FuzzCase& fuzzCase) {
    const std::size_t n = fuzzCase.region.size();
    const std::size_t slack = fuzzCase.slack.size();
    std::uint8_t* low = fuzzCase.againstStart ? fences.flushWithStart()
                                              : fences.flushWithEnd(kDecoyLength + n + slack);
    std::uint8_t* region = fuzzCase.againstStart ? low + slack : low + kDecoyLength;
    std::uint8_t* decoy = fuzzCase.againstStart ? region + n : low;
    std::uint8_t* slackBytes = fuzzCase.againstStart ? low : region + n;
    const std::string_view fill = fuzzCase.pattern.empty() ? std::string_view("A") : fuzzCase.pattern;
    for (std::size_t k = 0; k < kDecoyLength; ++k) decoy[k] = static_cast<std::uint8_t>(fill[k % fill.size()]);
    if (slack != 0) std::memcpy(slackBytes, fuzzCase.slack.data(), slack);
    if (n != 0) std::memcpy(region, fuzzCase.region.data(), n);
    return region;
}

void run(const FuzzCase& fuzzCase) {
    static const test::GuardedRegion shared(kSharedFenceCapacity);
    const std::size_t needed = kDecoyLength + fuzzCase.slack.size() + fuzzCase.region.size();
    std::unique_ptr<test::GuardedRegion> own;
    if (needed > kSharedFenceCapacity) own = std::make_unique<test::GuardedRegion>(needed);
    const test::GuardedRegion& fences = own ? *own : shared;
    if (!fences.valid()) std::abort();

    const Checker checker(fuzzCase, place(fences, fuzzCase));
    checkScanPath(checker, fuzzCase);
    checkExports(checker, fuzzCase);
}

}  // namespace
}  // namespace seekra::fuzz

// SEEKRA_FUZZ_LIST_PATHS=1 prints the paths this CPU has, one name a line,
// and exits: CI fuzzes each of them in turn, named by SEEKRA_SCAN_PATH, so
// that the exports run on every one too.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (std::getenv("SEEKRA_FUZZ_LIST_PATHS") != nullptr) {
        for (const seekra::ScanPathId id : seekra::fuzz::supportedScanPaths()) {
            std::printf("%s\n", seekra::supportedScanPath(id)->name);
        }
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const seekra::fuzz::FuzzCase fuzzCase = seekra::fuzz::decode(data, size);
    // SEEKRA_FUZZ_DECODE=1 shows what an input means, e.g. for a crash file.
    static const bool show = std::getenv("SEEKRA_FUZZ_DECODE") != nullptr;
    if (show) {
        std::fprintf(stderr, "seekra fuzz input of %zu bytes:\n", size);
        seekra::fuzz::describe(fuzzCase);
    }
    seekra::fuzz::run(fuzzCase);
    return 0;
}
