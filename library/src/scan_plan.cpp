// Planning a record's scans: which bytes the vector filter anchors on, and
// which scan each search runs. Done once per pattern, in O(m + 256).
//
// Anchors are chosen by rarity: a window is a candidate only when every
// anchor agrees, so the rarer their bytes in typical data (byte_frequency.h),
// the fewer windows are verified. Each distinct byte value of the pattern
// gives at most one anchor at first, rarest value first (a value that occurs
// less often in the pattern wins a tie, since it lines up with fewer
// windows), because two anchors on the same value pass together on a run of
// that value. When the pattern has fewer distinct values than anchors (small
// alphabets: DNA, binary formats), the rest are spread over its offsets, so
// that a wider filter still divides the candidates by the alphabet's size.
#include <cstring>

#include "byte_frequency.h"
#include "find_pattern.h"
#include "scan_path.h"

#if defined(__GLIBC__)
#include <string.h>  // memrchr
#endif

namespace seekra {

namespace {

// How common a byte is where the scan compares it. Folded letters stand for
// both their cases.
std::uint32_t weightOf(std::uint8_t byte, bool folded) {
    std::uint32_t weight = kByteFrequency[byte];
    if (folded && byte >= 'A' && byte <= 'Z') weight += kByteFrequency[byte | 0x20];
    return weight;
}

struct ValueInPattern {
    std::uint32_t weight = 0;
    std::uint32_t occurrences = 0;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

std::uint32_t distanceTo(std::uint32_t offset, const AnchorSet& set) {
    std::uint32_t nearest = UINT32_MAX;
    for (std::uint32_t k = 0; k < set.distinct; ++k) {
        const std::uint32_t d = offset > set.offset[k] ? offset - set.offset[k] : set.offset[k] - offset;
        if (d < nearest) nearest = d;
    }
    return nearest;
}

bool holds(const AnchorSet& set, std::uint32_t offset) {
    for (std::uint32_t k = 0; k < set.distinct; ++k) {
        if (set.offset[k] == offset) return true;
    }
    return false;
}

void add(AnchorSet& set, const std::uint8_t* bytes, std::uint32_t offset, bool folded) {
    const std::uint8_t byte = bytes[offset];
    const bool letter = folded && byte >= 'A' && byte <= 'Z';
    set.offset[set.distinct] = offset;
    set.value[set.distinct] = letter ? static_cast<std::uint8_t>(byte | 0x20) : byte;
    set.caseBit[set.distinct] = letter ? 0x20 : 0;
    ++set.distinct;
}

AnchorSet chooseAnchors(const std::uint8_t* bytes, std::uint32_t m, bool folded) {
    AnchorSet set{};
    ValueInPattern values[256];
    for (std::uint32_t k = 0; k < m; ++k) {
        ValueInPattern& v = values[bytes[k]];
        if (v.occurrences++ == 0) v.first = k;
        v.last = k;
    }
    std::uint8_t order[256];
    std::uint32_t present = 0;
    for (std::uint32_t b = 0; b < 256; ++b) {
        if (values[b].occurrences == 0) continue;
        values[b].weight = weightOf(static_cast<std::uint8_t>(b), folded);
        order[present++] = static_cast<std::uint8_t>(b);
    }
    // Insertion sort: at most 256 values, usually a handful.
    const auto rarer = [&](std::uint8_t a, std::uint8_t b) {
        if (values[a].weight != values[b].weight) return values[a].weight < values[b].weight;
        return values[a].occurrences < values[b].occurrences;
    };
    for (std::uint32_t i = 1; i < present; ++i) {
        const std::uint8_t value = order[i];
        std::uint32_t j = i;
        for (; j > 0 && rarer(value, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = value;
    }

    const std::uint32_t wanted = m < AnchorSet::kMax ? m : static_cast<std::uint32_t>(AnchorSet::kMax);
    for (std::uint32_t i = 0; i < present && set.distinct < wanted; ++i) {
        const ValueInPattern& v = values[order[i]];
        // Of the value's first and last occurrence, the one farther from the
        // anchors already chosen: near anchors see overlapping bytes.
        const std::uint32_t offset =
            set.distinct == 0 || distanceTo(v.last, set) >= distanceTo(v.first, set) ? v.last : v.first;
        add(set, bytes, offset, folded);
    }
    // Offsets spread evenly over the pattern, coarse to fine.
    for (std::uint32_t parts = 2; set.distinct < wanted; parts *= 2) {
        for (std::uint32_t part = 1; part < parts && set.distinct < wanted; part += 2) {
            const auto offset = static_cast<std::uint32_t>(std::uint64_t{m - 1} * part / parts);
            if (!holds(set, offset)) add(set, bytes, offset, folded);
        }
        if (parts > m) {  // every offset reached: take any left
            for (std::uint32_t k = 0; k < m && set.distinct < wanted; ++k) {
                if (!holds(set, k)) add(set, bytes, k, folded);
            }
        }
    }
    for (std::uint32_t k = set.distinct; k < AnchorSet::kMax; ++k) {
        set.offset[k] = set.offset[k % set.distinct];
        set.value[k] = set.value[k % set.distinct];
        set.caseBit[k] = set.caseBit[k % set.distinct];
    }
    return set;
}

// A one-byte exact pattern is a byte search, which the C library does as
// fast as anything here.
const std::uint8_t* findByteForward(const FindPattern& record, const std::uint8_t* text,
                                    std::uint32_t count) noexcept {
    return static_cast<const std::uint8_t*>(std::memchr(text, record.pattern[0], count));
}

#if defined(__GLIBC__)
const std::uint8_t* findByteBackward(const FindPattern& record, const std::uint8_t* end,
                                     std::uint32_t count) noexcept {
    if (count == 0) return nullptr;
    return static_cast<const std::uint8_t*>(memrchr(end - (count - 1), record.pattern[0], count));
}
#endif

}  // namespace

void choosePlan(const ScanPath& path, FindPattern& record) noexcept {
    ScanPlan& plan = record.plan;
    plan.forward = path.forward;
    plan.forwardIC = path.forwardIC;
    plan.backward = path.backward;
    plan.backwardIC = path.backwardIC;
    const std::uint32_t m = record.length;
    if (m == 0 || !record.built()) return;

    const std::uint8_t* copies[2] = {record.pattern, record.upperPattern};
    const std::size_t head = m < ScanPlan::kHeadBytes ? m : ScanPlan::kHeadBytes;
    for (int folded = 0; folded < 2; ++folded) {
        std::memcpy(plan.head[folded], copies[folded], head);
        plan.anchors[folded] = chooseAnchors(copies[folded], m, folded != 0);
    }
    if (m == 1) {
        plan.forward = &findByteForward;
#if defined(__GLIBC__)
        plan.backward = &findByteBackward;
#endif
    }
}

}  // namespace seekra
