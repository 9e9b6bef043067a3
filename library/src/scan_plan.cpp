// SPDX-License-Identifier: MIT
// Planning a record's scans: which bytes the vector filter anchors on, and
// which scan each search runs. Done once per pattern, in O(m).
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
#include "invariant.h"
#include "find_pattern.h"
#include "portable_scan.h"
#include "scan_path.h"
#include "strategy.h"

namespace seekra {

namespace {

// How common a byte is where the scan compares it. Folded letters stand for
// both their cases.
std::uint32_t weightOf(std::uint8_t byte, bool folded) {
    std::uint32_t weight = kByteFrequency[byte];
    if (folded && byte >= 'A' && byte <= 'Z') weight += kByteFrequency[byte | 0x20];
    return weight;
}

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

void add(AnchorSet& set, std::uint32_t offset) { set.offset[set.distinct++] = offset; }

// How far the plan looks into a long pattern for a value's other occurrences.
constexpr std::uint32_t kRepeatsSearched = 256;

// An anchor next to another one adds little: adjacent bytes go together in
// most text (in UTF-8, a continuation byte all but fixes the lead byte before
// it, so "не не не" over Russian anchored on D0 beside B5 passed every window
// the B5 anchor did). Where a value's first and last occurrences both touch
// an anchor, its occurrence farthest from the anchors among the first
// kRepeatsSearched offsets is taken instead, if it is farther.
std::uint32_t fartherOccurrence(const std::uint8_t* bytes, std::uint32_t m, std::uint8_t value, std::uint32_t offset,
                                const AnchorSet& set) {
    std::uint32_t farthest = distanceTo(offset, set);
    const std::uint32_t end = m < kRepeatsSearched ? m : kRepeatsSearched;
    for (std::uint32_t k = 0; k < end; ++k) {
        if (bytes[k] != value) continue;
        const std::uint32_t d = distanceTo(k, set);
        if (d > farthest) {
            farthest = d;
            offset = k;
        }
    }
    return offset;
}

// Of the offsets that hold the value at `offset`, the farthest from it;
// `offset` itself where none does.
std::uint32_t farthestRepeat(const std::uint8_t* bytes, std::uint32_t m, std::uint32_t offset) {
    std::uint32_t farthest = offset, distance = 0;
    for (std::uint32_t k = 0; k < m; ++k) {
        const std::uint32_t d = k > offset ? k - offset : offset - k;
        if (bytes[k] == bytes[offset] && d > distance) {
            farthest = k;
            distance = d;
        }
    }
    return farthest;
}

// A pattern no longer than the anchor list is anchored at every offset; only
// their order is chosen: rarest first.
AnchorSet anchorEveryOffset(const std::uint8_t* bytes, std::uint32_t m, bool folded) {
    AnchorSet set{};
    std::uint32_t weight[AnchorSet::kEveryOffsetByRarity];
    for (std::uint32_t k = 0; k < m; ++k) {
        const std::uint32_t w = weightOf(bytes[k], folded);
        std::uint32_t at = set.distinct;
        for (; at > 0 && weight[at - 1] > w; --at) {
            weight[at] = weight[at - 1];
            set.offset[at] = set.offset[at - 1];
        }
        weight[at] = w;
        set.offset[at] = k;
        ++set.distinct;
    }
    return set;
}

// Also gives, in rarestRepeat, the offset of the rarest anchor's value
// farthest from that anchor (the anchor's own where the value occurs once).
AnchorSet chooseAnchors(const std::uint8_t* bytes, std::uint32_t m, bool folded, std::uint32_t most,
                        std::uint32_t& rarestRepeat) {
    if (m <= AnchorSet::kEveryOffsetByRarity) {
        const AnchorSet set = anchorEveryOffset(bytes, m, folded);
        rarestRepeat = farthestRepeat(bytes, m, set.offset[0]);
        return set;
    }
    AnchorSet set{};
    // The pattern's distinct values, numbered from 1 in order of first
    // occurrence (`number`, 0 for a value not in the pattern), with where and
    // how often each occurs, indexed by its number (entry 0 takes the writes
    // meant for no value). One entry a byte value rather than a bitmap of
    // the values seen: the bytes of text share a few bitmap words, and each
    // update of one waited on the last (a one-shot search of a 48-byte
    // pattern over 1 KiB of English took a third longer so).
    std::uint16_t number[256];
    std::memset(number, 0, sizeof number);
    std::uint8_t valueOf[257];
    std::uint32_t first[257], last[257], occurrences[257];
    std::uint32_t present = 0;
    for (std::uint32_t k = 0; k < m; ++k) {
        const std::uint8_t b = bytes[k];
        const std::uint32_t known = number[b];
        const bool fresh = known == 0;
        const std::uint32_t n = fresh ? present + 1 : known;
        present += fresh ? 1 : 0;
        number[b] = static_cast<std::uint16_t>(n);
        first[fresh ? n : 0] = k;
        last[n] = k;
        valueOf[n] = b;
    }
    for (std::uint32_t n = 1; n <= present; ++n) occurrences[n] = 0;
    for (std::uint32_t k = 0; k < m; ++k) ++occurrences[number[bytes[k]]];

    const std::uint32_t wanted = m < most ? m : most;
    // The rarest values first, by keys that order by weight, then
    // occurrences (a value that occurs less often lines up with fewer
    // windows), and carry the value's number less one: the few wanted are
    // kept in order in one pass, a key that is not among them costing one
    // compare. (A run of minimums over all the values, one for each pick,
    // took most of a one-shot search of a 24-byte pattern over 512 bytes of
    // English.)
    std::uint64_t rarest[AnchorSet::kMax];
    std::uint32_t ranked = 0;
    for (std::uint32_t n = 1; n <= present; ++n) {
        const std::uint64_t often = occurrences[n] < 0xFFFFFFu ? occurrences[n] : 0xFFFFFFu;
        const std::uint64_t key = (std::uint64_t{weightOf(valueOf[n], folded)} << 32) | (often << 8) | (n - 1);
        if (ranked == wanted && key >= rarest[ranked - 1]) continue;
        std::uint32_t at = ranked < wanted ? ranked++ : ranked - 1;
        for (; at > 0 && rarest[at - 1] > key; --at) rarest[at] = rarest[at - 1];
        rarest[at] = key;
    }
    for (std::uint32_t picked = 0; picked < ranked; ++picked) {
        const std::uint32_t n = (rarest[picked] & 0xFF) + 1;
        // Of the value's first and last occurrence, the one farther from the
        // anchors already chosen: near anchors see overlapping bytes.
        std::uint32_t offset = first[n] == last[n] || set.distinct == 0 ? last[n]
                               : distanceTo(last[n], set) >= distanceTo(first[n], set) ? last[n]
                                                                                        : first[n];
        if (first[n] != last[n] && set.distinct > 0 && distanceTo(offset, set) <= 1) {
            offset = fartherOccurrence(bytes, m, valueOf[n], offset, set);
        }
        if (picked == 0) rarestRepeat = first[n];  // last[n] is its anchor
        add(set, offset);
    }
    // Offsets spread evenly over the pattern, coarse to fine.
    for (std::uint32_t parts = 2; set.distinct < wanted; parts *= 2) {
        for (std::uint32_t part = 1; part < parts && set.distinct < wanted; part += 2) {
            const auto offset = static_cast<std::uint32_t>(std::uint64_t{m - 1} * part / parts);
            if (!holds(set, offset)) add(set, offset);
        }
        if (parts > m) {  // every offset reached: take any left
            for (std::uint32_t k = 0; k < m && set.distinct < wanted; ++k) {
                if (!holds(set, k)) add(set, k);
            }
        }
    }
    return set;
}

bool isLetter(std::uint8_t byte) { return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z'; }

// Two anchors on one value pass together on any run of it: such a pair
// counts as four times as common as its bytes make it (as a shift).
constexpr unsigned kSameValueShift = 2;

// How common it is that a window holds bytes[a] at a and bytes[b] at b
// (a < b), in units of kByteFrequency's squared. Bytes near each other are
// far from independent: two different letters up to kLetterPairGaps apart
// are weighed by how common they are together at their distance
// (kLetterPairRatio: "th" seven times what t and h make it, "nn" a third,
// "l" three before "k" nearly five times), any other adjacent pair as four
// times as common as its bytes, and a pair on one value by kSameValueShift,
// or, a letter twice in a row, by its ratio, twice.
std::uint64_t togetherWeight(const std::uint8_t* bytes, std::uint32_t a, std::uint32_t b, bool folded) {
    constexpr unsigned kAdjacent = 2;   // as a shift: four times as common
    constexpr unsigned kSameLetter = 1;  // twice, beside its pair ratio
    const std::uint8_t x = bytes[a], y = bytes[b];
    std::uint64_t weight = std::uint64_t{weightOf(x, folded)} * weightOf(y, folded);
    const std::uint32_t apart = b - a;
    const auto byRatio = [&] {
        return weight * kLetterPairRatio[apart - 1][(x | 0x20) - 'a'][(y | 0x20) - 'a'] / kLetterPairRatioUnit;
    };
    const bool nearLetters = apart <= kLetterPairGaps && isLetter(x) && isLetter(y);
    // A doubled letter still counts twice what text shows: a run of the
    // letter passes it everywhere ("b" a^63 over a run of a, anchored on
    // a-a), where "nn" of "sternness" remains the rarest pair. A letter at two offsets further apart is weighed as any
    // value is: a pattern that repeats it is searched for in runs of it more
    // often than typical text shows them.
    if (nearLetters && x == y && apart == 1) return byRatio() << kSameLetter;
    if (nearLetters && x != y) return byRatio();
    if (apart == 1) weight <<= kAdjacent;
    if (x == y) weight <<= kSameValueShift;
    return weight;
}

// Whether either value stands twice in a row among the pattern's first
// kRepeatsSearched bytes.
bool repeatsBackToBack(const std::uint8_t* bytes, std::uint32_t m, std::uint8_t x, std::uint8_t y) {
    const std::uint32_t end = m < kRepeatsSearched ? m : kRepeatsSearched;
    for (std::uint32_t k = 1; k < end; ++k) {
        if (bytes[k] == bytes[k - 1] && (bytes[k] == x || bytes[k] == y)) return true;
    }
    return false;
}

bool holdsValueOf(const std::uint8_t* bytes, const std::uint32_t (&pair)[2], std::uint32_t offset) {
    return bytes[offset] == bytes[pair[0]] || bytes[offset] == bytes[pair[1]];
}

// Puts first the two anchors a two-anchor filter does best with: the pair
// whose bytes are rarest together. The pairs weighed are those of the rarest
// four anchors, the rarest one with its value's farthest repeat, and, where
// weighAdjacentLetters, every two adjacent letters of the pattern, whose pair
// may be rare where each letter is common ("nn" of "sternness"); a pair's
// offsets join the anchors if they are not among them, and the rarest of the
// rest follow in order.
void placeBestPairFirst(AnchorSet& set, const std::uint8_t* bytes, std::uint32_t m, bool folded,
                        bool weighAdjacentLetters, std::uint32_t rarestRepeat) {
    if (set.distinct < 2) return;
    std::uint64_t best = UINT64_MAX;
    std::uint32_t pair[2] = {set.offset[0], set.offset[1]};
    const auto weigh = [&](std::uint32_t a, std::uint32_t b) {
        const std::uint64_t together = a < b ? togetherWeight(bytes, a, b, folded) : togetherWeight(bytes, b, a, folded);
        if (together < best) {
            best = together;
            // The rarer byte first: a filter of one anchor compares it alone.
            const bool rarerFirst = weightOf(bytes[a], folded) <= weightOf(bytes[b], folded);
            pair[0] = rarerFirst ? a : b;
            pair[1] = rarerFirst ? b : a;
        }
    };
    // Among the rarest four: a pair further down the list is rarely better.
    const std::uint32_t candidates = set.distinct < 4 ? set.distinct : 4;
    for (std::uint32_t i = 0; i < candidates; ++i) {
        for (std::uint32_t j = i + 1; j < candidates; ++j) weigh(set.offset[i], set.offset[j]);
    }
    // The rarest value at a second offset: where the pattern's other values
    // are far more common (UTF-8 text under a repeated character, "ののの":
    // its third bytes against its lead and second bytes), two anchors on it
    // are the rarer pair.
    if (rarestRepeat != set.offset[0]) weigh(set.offset[0], rarestRepeat);
    // Over the first kAdjacentPairsWeighed pairs only: weighing one costs a
    // few nanoseconds, and a pattern longer than that is scanned mostly by
    // its groups (gram_set.h), not by its anchor pair.
    constexpr std::uint32_t kAdjacentPairsWeighed = 256;
    const std::uint32_t pairs = weighAdjacentLetters ? (m - 1 < kAdjacentPairsWeighed ? m - 1 : kAdjacentPairsWeighed) : 0;
    for (std::uint32_t k = 0; k < pairs; ++k) {
        if (isLetter(bytes[k]) && isLetter(bytes[k + 1])) weigh(k, k + 1);
    }
    std::uint32_t rest[AnchorSet::kMax];
    std::uint32_t kept = 0;
    for (std::uint32_t k = 0; k < set.distinct; ++k) {
        if (set.offset[k] != pair[0] && set.offset[k] != pair[1]) rest[kept++] = set.offset[k];
    }
    // The third anchor, which a filter adds when the pair passes too often,
    // is the rarest of a value the pair does not hold: text that defeats the
    // pair is most often a run of its value, which a third anchor on that
    // value passes too (a run of z searched for z^135 a z).
    // Unless the pair's own value is so much rarer than every other that,
    // counted as often as a pair on one value is, it still wins, and the
    // pattern never holds it twice in a row: then a third occurrence of it
    // ("ののの" over Japanese, its third bytes at three characters). A value
    // the pattern repeats back to back comes in runs in its text too (z^135
    // a z with a third z), and is not taken (bench/TRIED.md, "Anchor ranking
    // and pairs").
    std::uint32_t third = 0;
    while (third < kept && holdsValueOf(bytes, pair, rest[third])) ++third;
    if (third < kept) {
        std::uint64_t thirdWeight = weightOf(bytes[rest[third]], folded);
        int pairRepeats = -1;  // not yet looked for: only where it would decide
        for (std::uint32_t k = 0; k < kept; ++k) {
            if (!holdsValueOf(bytes, pair, rest[k])) continue;
            const std::uint64_t again = std::uint64_t{weightOf(bytes[rest[k]], folded)} << kSameValueShift;
            if (again >= thirdWeight) continue;
            if (pairRepeats < 0) pairRepeats = repeatsBackToBack(bytes, m, bytes[pair[0]], bytes[pair[1]]) ? 1 : 0;
            if (pairRepeats != 0) break;
            thirdWeight = again;
            third = k;
        }
        const std::uint32_t offset = rest[third];
        for (std::uint32_t j = third; j > 0; --j) rest[j] = rest[j - 1];
        rest[0] = offset;
    }
    // As many anchors as before: a pair from outside them displaces the
    // most common of the rest.
    const std::uint32_t restKept = set.distinct - 2 < kept ? set.distinct - 2 : kept;
    const std::uint32_t rarestOffset = set.offset[set.rarest];
    set.offset[0] = pair[0];
    set.offset[1] = pair[1];
    for (std::uint32_t k = 0; k < restKept; ++k) set.offset[2 + k] = rest[k];
    set.distinct = 2 + restKept;
    set.rarest = 0;  // where the rarest byte's anchor was left out, the pair's rarer one
    for (std::uint32_t k = 0; k < set.distinct; ++k) {
        if (set.offset[k] == rarestOffset) set.rarest = k;
    }
}

// A pattern without letters matches the same windows with and without case
// folding, so its case-insensitive searches run its exact scans: those
// compare no case bits, and their filter widens to sixteen anchors where a
// case-insensitive one stops at eight (digits searched case-insensitively
// over 0/1 text ran at half the exact speed).
void searchCaselessAsExact(ScanPlan& plan) {
    plan.scans.forwardIC = plan.scans.forward;
    plan.scans.backwardIC = plan.scans.backward;
}

// The bytes each chosen offset is compared with, and the list filled up by
// repeating it: to eight, the widest filter of a set of no more distinct
// anchors, or to sixteen (a one-shot search fills its list on every call).
void completeAnchors(AnchorSet& set, const std::uint8_t* bytes, bool folded) {
    const std::uint32_t filled = set.distinct > AnchorSet::kEveryOffsetByRarity
                                     ? static_cast<std::uint32_t>(AnchorSet::kMax)
                                     : static_cast<std::uint32_t>(AnchorSet::kEveryOffsetByRarity);
    for (std::uint32_t k = 0, repeated = 0; k < filled; ++k) {
        if (k >= set.distinct) set.offset[k] = set.offset[repeated++];  // repeated < k, set already
        const std::uint8_t byte = bytes[set.offset[k]];
        const bool letter = folded && byte >= 'A' && byte <= 'Z';
        set.value[k] = letter ? static_cast<std::uint8_t>(byte | 0x20) : byte;
        set.caseBit[k] = letter ? 0x20 : 0;
    }
}

// Which bits tell the pattern's values apart, and the offsets they are
// tested at, spread over the first BitPlanes::kFarthestOffset + 1 bytes. A
// case-insensitive scan compares letters with either case, so its bits leave
// out the case bit where the pattern holds a letter.
BitPlanes planBitPlanes(const std::uint8_t* bytes, std::uint32_t m, bool folded) {
    BitPlanes planes{};
    if (m < BitPlanes::kShortestPattern) return planes;
    std::uint8_t values[4];
    std::uint32_t count = 0;
    bool letters = false;
    for (std::uint32_t k = 0; k < m; ++k) {
        std::uint32_t at = 0;
        while (at < count && values[at] != bytes[k]) ++at;
        if (at < count) continue;
        if (count == 4) return planes;
        values[count++] = bytes[k];
        letters = letters || isLetter(bytes[k]);
    }
    if (count < 2) return planes;
    const unsigned usable = folded && letters ? 0xFFu & ~0x20u : 0xFFu;
    const auto apart = [&](unsigned first, unsigned second) {
        // Whether the two bits give each value its own code.
        for (std::uint32_t i = 0; i < count; ++i) {
            for (std::uint32_t j = i + 1; j < count; ++j) {
                const unsigned differ = values[i] ^ values[j];
                if ((differ & (first | second)) == 0) return false;
            }
        }
        return true;
    };
    for (unsigned first = 1; first <= 0x80 && planes.planes == 0; first <<= 1) {
        if ((usable & first) == 0) continue;
        if (count == 2 && apart(first, 0)) {
            planes.planes = 1;
            planes.bit[0] = static_cast<std::uint8_t>(first);
        }
        for (unsigned second = first << 1; second <= 0x80 && planes.planes == 0 && count > 2; second <<= 1) {
            if ((usable & second) != 0 && apart(first, second)) {
                planes.planes = 2;
                planes.bit[0] = static_cast<std::uint8_t>(first);
                planes.bit[1] = static_cast<std::uint8_t>(second);
            }
        }
    }
    if (planes.planes == 0) return planes;
    const std::uint32_t reach = m < BitPlanes::kFarthestOffset + 1 ? m : BitPlanes::kFarthestOffset + 1;
    // Grouped where every group has offsets enough of its own; a group made
    // up with repeats tests fewer offsets (a 16-byte 0/1 pattern of fourteen
    // 1s: ten offsets, and a quarter of the speed).
    const std::uint32_t group = static_cast<std::uint32_t>(BitPlanes::group(planes.planes));
    planes.grouped = true;
    for (std::uint32_t p = 0; p < planes.planes && planes.grouped; ++p) {
        std::uint32_t set = 0;
        for (std::uint32_t k = 0; k < reach; ++k) set += (bytes[k] & planes.bit[p]) != 0 ? 1 : 0;
        planes.grouped = set >= group && reach - set >= group;
    }
    std::uint8_t* offset = planes.offset;
    if (!planes.grouped) {
        // Every offset of a short pattern, repeated; spread over a longer one;
        // each on every plane.
        const std::uint32_t offsets = BitPlanes::kTests / planes.planes;
        for (std::uint32_t k = 0; k < offsets; ++k) {
            const auto at = static_cast<std::uint8_t>(reach <= offsets ? k % reach : k * (reach - 1) / (offsets - 1));
            for (std::uint32_t p = 0; p < planes.planes; ++p) *offset++ = at;
        }
        return planes;
    }
    for (std::uint32_t p = 0; p < planes.planes; ++p) {
        for (int state = 0; state < 2; ++state) {
            const bool set = state == 0;
            std::uint8_t found[BitPlanes::kFarthestOffset + 1];
            std::uint32_t count = 0;
            for (std::uint32_t k = 0; k < reach; ++k) {
                if (((bytes[k] & planes.bit[p]) != 0) == set) found[count++] = static_cast<std::uint8_t>(k);
            }
            for (std::uint32_t k = 0; k < group; ++k) *offset++ = found[k * (count - 1) / (group - 1)];
        }
    }
    return planes;
}

}  // namespace

bool holdsLetters(const std::uint8_t* bytes, std::uint32_t m) noexcept {
    for (std::uint32_t k = 0; k < m; ++k) {
        if (isLetter(bytes[k])) return true;
    }
    return false;
}

bool anchorsWellFormed(const AnchorSet& set, std::uint32_t m) noexcept {
    if (set.distinct == 0 || set.distinct > AnchorSet::kMax || set.rarest >= set.distinct) return false;
    for (std::uint32_t k = 0; k < set.distinct; ++k) {
        if (set.offset[k] >= m) return false;
        for (std::uint32_t j = 0; j < k; ++j) {
            if (set.offset[j] == set.offset[k]) return false;
        }
    }
    const std::uint32_t filled = set.distinct > AnchorSet::kEveryOffsetByRarity
                                     ? static_cast<std::uint32_t>(AnchorSet::kMax)
                                     : static_cast<std::uint32_t>(AnchorSet::kEveryOffsetByRarity);
    for (std::uint32_t k = set.distinct; k < filled; ++k) {
        if (set.offset[k] != set.offset[(k - set.distinct) % set.distinct]) return false;
    }
    return true;
}

void placeAnchor(AnchorSet& set, std::uint32_t offset, std::uint32_t position, const std::uint8_t* bytes,
                 bool folded) noexcept {
    std::uint32_t others[AnchorSet::kMax];
    std::uint32_t count = 0;
    for (std::uint32_t k = 0; k < set.distinct; ++k) {
        if (set.offset[k] != offset) others[count++] = set.offset[k];
    }
    const std::uint32_t rarestOffset = set.offset[set.rarest];
    const std::uint32_t at = position < count ? position : count;
    set.distinct = 0;
    for (std::uint32_t k = 0; k < at; ++k) add(set, others[k]);
    add(set, offset);
    for (std::uint32_t k = at; k < count && set.distinct < AnchorSet::kMax; ++k) add(set, others[k]);
    set.rarest = 0;
    for (std::uint32_t k = 0; k < set.distinct; ++k) {
        if (set.offset[k] == rarestOffset) set.rarest = k;
    }
    completeAnchors(set, bytes, folded);
    SEEKRA_ASSERT(anchorsWellFormed(set));
}

void reorderAnchors(AnchorSet& set, const std::uint32_t* order, std::uint32_t counted, const std::uint8_t* bytes,
                    bool folded) noexcept {
    std::uint32_t offsets[AnchorSet::kMax];
    for (std::uint32_t k = 0; k < counted; ++k) offsets[k] = set.offset[order[k]];
    for (std::uint32_t k = 0; k < counted; ++k) set.offset[k] = offsets[k];
    set.rarest = 0;
    completeAnchors(set, bytes, folded);
    SEEKRA_ASSERT(anchorsWellFormed(set));
}

void choosePlan(const ScanPath& path, FindPattern& record, const PlanScope& scope) noexcept {
    ScanPlan& plan = record.plan;
    const std::uint32_t m = record.length;
    plan.reviewBlocks = tuning::kFilterReviewBlocks;
    plan.streamingFrom = strategy::streamingFrom(path);
    // None until planned: a handle's build reads them (prepareForManySearches)
    // whatever its path.
    plan.bitPlanes[0] = plan.bitPlanes[1] = BitPlanes{};
    plan.scans = strategy::scansFor(path, m);
    if (m == 0 || !record.built()) return;
    // (An exact one-shot search never runs the case-insensitive scans.)
    const bool caseless = scope.copies != PlanScope::Copies::Exact && !holdsLetters(record.pattern, m);
    // A one-shot case-insensitive search of such a pattern plans the copy
    // its exact scan compares.
    const PlanScope::Copies planned =
        caseless && scope.copies == PlanScope::Copies::Folded ? PlanScope::Copies::Exact : scope.copies;
    if (m == 1) {
        plan.onlyByte = record.pattern[0];
        // Forwards, glibc's memchr is as fast as a vector path's byte scan
        // and tuned for each CPU it knows, so an exact search calls it
        // there. Backwards, its memrchr is slower, and another C library's
        // byte search may be a loop over bytes, as the Windows one is
        // (bench/TRIED.md, "One-byte needles").
        if (kCLibraryHasFastMemchr) plan.scans.forward = &cLibraryByteScanForward;
    }
    if (!path.readsPlan()) {
        if (caseless) searchCaselessAsExact(plan);
        return;
    }

    const std::uint8_t* copies[2] = {record.pattern, record.upperPattern};
    // The anchors are chosen from the span's bytes; bit planes look at least
    // at the bytes their tests reach.
    const std::uint32_t span = m < scope.anchorSpan ? m : scope.anchorSpan;
    const std::uint32_t reach = m < BitPlanes::kFarthestOffset + 1 ? m : BitPlanes::kFarthestOffset + 1;
    const std::uint32_t planeSpan = span > reach ? span : reach;
    for (int folded = 0; folded < 2; ++folded) {
        // A copy left unplanned is searched, if ever, by the portable scans,
        // which read no plan.
        if (folded == 0 && planned == PlanScope::Copies::Folded) {
            plan.scans.forward = kPortableScanPath.scans.forward;
            plan.scans.backward = kPortableScanPath.scans.backward;
            continue;
        }
        if (folded == 1 && planned == PlanScope::Copies::Exact) {
            plan.scans.forwardIC = kPortableScanPath.scans.forwardIC;
            plan.scans.backwardIC = kPortableScanPath.scans.backwardIC;
            continue;
        }
        layOutHeadAndTail(copies[folded], m, plan.head[folded], plan.tail[folded]);
        std::uint32_t rarestRepeat = 0;
        plan.anchors[folded] = chooseAnchors(copies[folded], span, folded != 0, scope.rankedAnchors, rarestRepeat);
        placeBestPairFirst(plan.anchors[folded], copies[folded], span, folded != 0, scope.weighAdjacentLetters,
                           rarestRepeat);
        completeAnchors(plan.anchors[folded], copies[folded], folded != 0);
        SEEKRA_ASSERT(anchorsWellFormed(plan.anchors[folded], m));
        plan.bitPlanes[folded] = strategy::plannedBitPlanes(path, planBitPlanes(copies[folded], planeSpan, folded != 0));
    }
    if (caseless) searchCaselessAsExact(plan);
}

}  // namespace seekra
