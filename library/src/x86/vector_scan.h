// The vector scans, written once over a vector type V (SSE2, AVX2 or
// AVX-512BW) and built once in each instruction set's own file.
//
// They are the portable Boyer-Moore scans with a faster way of reaching the
// next window worth comparing. A block of V::kWidth consecutive windows is
// filtered at once: two bytes of each window (the one the comparison starts
// with and one more) are compared with the pattern's bytes there, and only the
// windows where both agree become candidates. The candidates are compared in
// order, each in the same byte order as the portable scan, and a mismatch
// moves the scan by the same bad-character rule, passing over the candidates
// it makes impossible. So the result is the portable scan's result. The
// comparisons spent on candidates are bounded like the portable scan's, by
// handing over to the two-way algorithm.
//
// Every load reads V::kWidth bytes that lie wholly inside the region: the last
// block is loaded so that it ends exactly at the region's end (forwards) or
// begins exactly at its first byte (backwards), and the windows it shares with
// the block before are masked off. A region with fewer windows than one block
// goes to the next narrower path (AVX-512BW to AVX2 to SSE2), and below SSE2's
// sixteen to the portable scan.
//
// This header is included only by the files of the vector paths, which build
// with their own instruction-set flags; everything here has internal linkage
// so that none of it can be shared with code that runs on any CPU.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "find_pattern.h"
#include "scan_path.h"
#include "scan_view.h"
#include "two_way.h"

namespace seekra::x86 {
namespace {

// A pattern byte that the filter compares with the byte at the same offset of
// every window. In a case-insensitive scan a letter anchor is compared with
// the text byte's case bit set, which folds exactly the two cases of that
// letter together; every other byte is compared as it is.
struct Anchor {
    std::size_t offset;
    std::uint8_t value;
    std::uint8_t caseBit;
};

template <bool IgnoreCase>
Anchor anchorAt(const std::uint8_t* bytes, std::size_t offset) {
    const std::uint8_t byte = bytes[offset];  // already folded for a case-insensitive scan
    if (IgnoreCase && byte >= 'A' && byte <= 'Z') return {offset, static_cast<std::uint8_t>(byte | 0x20), 0x20};
    return {offset, byte, 0};
}

// The second anchor is the window's far end, unless the pattern begins and
// ends with the same byte: then it is the byte nearest the comparison's start
// that differs from the first anchor, so that a run of one byte in the text
// does not make every window a candidate.
std::size_t secondAnchorForward(const std::uint8_t* bytes, std::size_t m) {
    const std::uint8_t first = bytes[m - 1];
    if (bytes[0] != first) return 0;
    for (std::size_t k = m - 1; k-- > 1;) {
        if (bytes[k] != first) return k;
    }
    return 0;
}

std::size_t secondAnchorBackward(const std::uint8_t* bytes, std::size_t m) {
    const std::uint8_t first = bytes[0];
    if (bytes[m - 1] != first) return m - 1;
    for (std::size_t k = 1; k + 1 < m; ++k) {
        if (bytes[k] != first) return k;
    }
    return m - 1;
}

// The filter of a block of windows: lane k tells whether window block + k
// agrees with the pattern at its anchors. The first anchor is where the
// scan's comparison starts, the second as secondAnchorForward/Backward picks.
//
// The third anchor keeps periodic or common text from making every few
// windows a candidate, at the price of one more load a block: it is paid only
// for blocks that pass the first two, and in the skip loop only once the two
// stop it too often. It moves to wherever the last candidate failed, which is
// where this text tells the pattern apart.
template <class V, bool IgnoreCase>
class AnchorFilter {
public:
    AnchorFilter(const std::uint8_t* text, const std::uint8_t* bytes, std::size_t first, std::size_t second,
                 std::size_t third) noexcept
        : text_(text),
          bytes_(bytes),
          a_(anchorAt<IgnoreCase>(bytes, first)),
          b_(anchorAt<IgnoreCase>(bytes, second)),
          c_(anchorAt<IgnoreCase>(bytes, third)),
          na_(V::needle(a_.value, a_.caseBit)),
          nb_(V::needle(b_.value, b_.caseBit)),
          nc_(V::needle(c_.value, c_.caseBit)) {}

    auto passesTwo(std::size_t block) const noexcept {
        return V::both(V::template equal<IgnoreCase>(text_ + block + a_.offset, na_),
                       V::template equal<IgnoreCase>(text_ + block + b_.offset, nb_));
    }
    auto candidates(std::size_t block) const noexcept {
        return V::both(passesTwo(block), V::template equal<IgnoreCase>(text_ + block + c_.offset, nc_));
    }
    void moveThirdAnchor(std::size_t offset) noexcept {
        if (offset != c_.offset && offset != a_.offset && offset != b_.offset) {
            c_ = anchorAt<IgnoreCase>(bytes_, offset);
            nc_ = V::needle(c_.value, c_.caseBit);
        }
    }

private:
    const std::uint8_t* text_;
    const std::uint8_t* bytes_;
    Anchor a_, b_, c_;
    typename V::Needle na_, nb_, nc_;
};

// The two-anchor skip loop may stop this many times, plus once per this many
// blocks passed, before the third anchor joins it. Text where the first two
// agree often (English with common letters at both ends, periodic text) gets
// the stronger filter; text where they rarely agree keeps the faster loop.
constexpr std::size_t kStopsBeforeThirdAnchor = 8;
constexpr std::size_t kBlocksPerStop = 16;

constexpr std::size_t larger(std::size_t a, std::size_t b) { return a > b ? a : b; }

// A one-byte pattern is a byte search: one compare a block, with the case bit
// set for a letter of either case. (A plain byte goes to the C library's
// memchr and memrchr where there are such.) n is at least one block.
template <class V, bool IgnoreCase>
const std::uint8_t* findByteForward(const std::uint8_t* text, std::size_t n, const Anchor& byte) noexcept {
    constexpr std::size_t W = V::kWidth;
    const typename V::Needle needle = V::needle(byte.value, byte.caseBit);
    const auto equal = [&](std::size_t block) { return V::template equal<IgnoreCase>(text + block, needle); };
    std::size_t next = 0;  // bytes below next hold no match
    while (next + 4 * W <= n &&
           V::none(V::either(equal(next), equal(next + W)), V::either(equal(next + 2 * W), equal(next + 3 * W)))) {
        next += 4 * W;
    }
    for (;;) {
        if (next >= n) return nullptr;
        const std::size_t block = next + W <= n ? next : n - W;
        const typename V::Mask mask = V::bits(equal(block)) & V::keepFrom(next - block);
        if (mask != 0) return text + block + V::lowest(mask);
        next = block + W;
    }
}

template <class V, bool IgnoreCase>
const std::uint8_t* findByteBackward(const std::uint8_t* text, std::size_t n, const Anchor& byte) noexcept {
    constexpr std::size_t W = V::kWidth;
    const typename V::Needle needle = V::needle(byte.value, byte.caseBit);
    const auto equal = [&](std::size_t block) { return V::template equal<IgnoreCase>(text + block, needle); };
    std::size_t limit = n;  // bytes from limit up hold no match
    while (limit >= 4 * W && V::none(V::either(equal(limit - W), equal(limit - 2 * W)),
                                     V::either(equal(limit - 3 * W), equal(limit - 4 * W)))) {
        limit -= 4 * W;
    }
    for (;;) {
        if (limit == 0) return nullptr;
        const std::size_t block = limit >= W ? limit - W : 0;
        const typename V::Mask mask = V::bits(equal(block)) & V::keepBelow(limit - block);
        if (mask != 0) return text + block + V::highest(mask);
        limit = block;
    }
}

template <class V, bool IgnoreCase>
const std::uint8_t* vectorScanForward(const FindPattern& record, const std::uint8_t* text,
                                      std::uint32_t count) noexcept {
    using Mask = typename V::Mask;
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    const std::size_t n = count;
    if (m == 0 || m > n) return nullptr;
    const std::size_t windows = n - m + 1;
    if (windows < W) {
        const ScanPath& narrower = V::narrower();
        return (IgnoreCase ? narrower.forwardIC : narrower.forward)(record, text, count);
    }

    const ScanView<IgnoreCase> view(record, record.forwardSkip, record.forwardSkipIC);
    const std::uint8_t* bytes = view.bytes;
    if (m == 1) {
        const Anchor only = anchorAt<IgnoreCase>(bytes, 0);
        if (only.caseBit == 0) return static_cast<const std::uint8_t*>(std::memchr(text, only.value, n));
        return findByteForward<V, IgnoreCase>(text, n, only);
    }

    AnchorFilter<V, IgnoreCase> filter(text, bytes, m - 1, secondAnchorForward(bytes, m), m / 2);
    const auto passesTwo = [&](std::size_t block) { return filter.passesTwo(block); };
    const auto candidates = [&](std::size_t block) { return filter.candidates(block); };

    const std::size_t lastBlock = windows - W;
    std::size_t next = 0;  // the lowest window that may still match
    std::uint64_t comparisons = 0;
    // Passes over blocks in fours while the filter finds nothing in them.
    const auto skipAhead = [&](const auto& filter) {
        while (next + 3 * W <= lastBlock && V::none(V::either(filter(next), filter(next + W)),
                                                    V::either(filter(next + 2 * W), filter(next + 3 * W)))) {
            next += 4 * W;
        }
    };
    std::size_t stops = 0;
    bool threeAnchors = false;
    for (;;) {
        // The first block is looked at before any skipping, so that a match
        // near the start costs one block rather than four.
        if (next == 0) {
        } else if (threeAnchors) {
            skipAhead(candidates);
        } else {
            skipAhead(passesTwo);
            threeAnchors = ++stops > kStopsBeforeThirdAnchor + next / (kBlocksPerStop * W);
        }
        if (next >= windows) return nullptr;
        const std::size_t block = next < lastBlock ? next : lastBlock;
        Mask mask = V::bits(candidates(block)) & V::keepFrom(next - block);
        next = block + W;
        while (mask != 0) {
            const std::size_t window = block + V::lowest(mask);
            std::size_t i = m;  // compare from the pattern's last byte, as the portable scan does
            std::uint8_t t;
            while ((t = view.fold(text[window + i - 1])) == bytes[i - 1]) {
                if (--i == 0) return text + window;
            }
            comparisons += m - i + 1;
            filter.moveThirdAnchor(i - 1);
            if (overComparisonBudget(comparisons, window, m)) {
                return twoWayScanForward<IgnoreCase>(record, text + window, static_cast<std::uint32_t>(n - window));
            }
            // The portable scan's move of its text position, i + max(...) - m
            // as a move of the window's start: at least one byte.
            const std::size_t moved = window + i + larger(view.skip[t], m - i + 1) - m;
            if (moved >= windows) return nullptr;
            if (moved >= block + W) {
                next = moved;
                break;
            }
            mask &= V::keepFrom(moved - block);
        }
        if (block == lastBlock) return nullptr;  // a move past it has returned already
    }
}

template <class V, bool IgnoreCase>
const std::uint8_t* vectorScanBackward(const FindPattern& record, const std::uint8_t* end,
                                       std::uint32_t count) noexcept {
    using Mask = typename V::Mask;
    constexpr std::size_t W = V::kWidth;
    const std::size_t m = record.length;
    const std::size_t n = count;
    if (m == 0 || m > n) return nullptr;
    const std::size_t windows = n - m + 1;
    if (windows < W) {
        const ScanPath& narrower = V::narrower();
        return (IgnoreCase ? narrower.backwardIC : narrower.backward)(record, end, count);
    }

    const std::uint8_t* text = end - (n - 1);  // the region's first byte
    const ScanView<IgnoreCase> view(record, record.backwardSkip, record.backwardSkipIC);
    const std::uint8_t* bytes = view.bytes;
    if (m == 1) {
        const Anchor only = anchorAt<IgnoreCase>(bytes, 0);
#if defined(__GLIBC__)
        if (only.caseBit == 0) return static_cast<const std::uint8_t*>(memrchr(text, only.value, n));
#endif
        return findByteBackward<V, IgnoreCase>(text, n, only);
    }

    AnchorFilter<V, IgnoreCase> filter(text, bytes, 0, secondAnchorBackward(bytes, m), (m - 1) / 2);
    const auto passesTwo = [&](std::size_t block) { return filter.passesTwo(block); };
    const auto candidates = [&](std::size_t block) { return filter.candidates(block); };

    std::size_t limit = windows;  // windows below limit may still match
    std::uint64_t comparisons = 0;
    // Passes over blocks in fours while the filter finds nothing in them.
    const auto skipAhead = [&](const auto& filter) {
        while (limit >= 4 * W && V::none(V::either(filter(limit - W), filter(limit - 2 * W)),
                                         V::either(filter(limit - 3 * W), filter(limit - 4 * W)))) {
            limit -= 4 * W;
        }
    };
    std::size_t stops = 0;
    bool threeAnchors = false;
    for (;;) {
        // The first block is looked at before any skipping, so that a match
        // near the end costs one block rather than four.
        if (limit == windows) {
        } else if (threeAnchors) {
            skipAhead(candidates);
        } else {
            skipAhead(passesTwo);
            threeAnchors = ++stops > kStopsBeforeThirdAnchor + (windows - limit) / (kBlocksPerStop * W);
        }
        if (limit == 0) return nullptr;
        const std::size_t block = limit > W ? limit - W : 0;
        Mask mask = V::bits(candidates(block)) & V::keepBelow(limit - block);
        limit = block;
        while (mask != 0) {
            const std::size_t window = block + V::highest(mask);
            std::size_t j = 0;  // compare from the pattern's first byte, as the portable scan does
            std::uint8_t t;
            while ((t = view.fold(text[window + j])) == bytes[j]) {
                if (++j == m) return text + window;
            }
            comparisons += j + 1;
            filter.moveThirdAnchor(j);
            if (overComparisonBudget(comparisons, windows - 1 - window, m)) {
                return twoWayScanBackward<IgnoreCase>(record, text + (window + m - 1),
                                                      static_cast<std::uint32_t>(window + m));
            }
            const std::size_t shift = larger(view.skip[t], j + 1) - j;
            if (shift > window) return nullptr;
            const std::size_t moved = window - shift;  // the next window that may match
            if (moved < block) {
                limit = moved + 1;
                break;
            }
            mask &= V::keepBelow(moved - block + 1);
        }
        if (limit == 0) return nullptr;
    }
}

template <class V>
void vectorFillSkipTables(FindPattern& record, std::uint32_t value) noexcept {
    const typename V::Entries entries = V::entries(value);
    std::uint32_t* const tables[] = {record.forwardSkip, record.backwardSkip, record.forwardSkipIC,
                                     record.backwardSkipIC};
    for (std::uint32_t* table : tables) {
        for (std::size_t k = 0; k < 256; k += V::kWidth / 4) V::store(table + k, entries);
    }
}

// The four scans of one vector type, and its table fill, as a scan path.
template <class V>
constexpr ScanPath vectorScanPath(const char* name) {
    return {name,
            &vectorScanForward<V, false>,
            &vectorScanForward<V, true>,
            &vectorScanBackward<V, false>,
            &vectorScanBackward<V, true>,
            &vectorFillSkipTables<V>};
}

}  // namespace
}  // namespace seekra::x86
