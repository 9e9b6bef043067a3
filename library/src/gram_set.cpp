// SPDX-License-Identifier: MIT
#include "gram_set.h"

#include "heap.h"

namespace seekra {

namespace {

// The shape with marks from `fewest` to `most` bits that passes the fewest
// groups in `bytes`: a group of the text passes the marks and the slots
// about as often as the product of their shares held, fewest where marks and
// slots take about as many bytes each. So each step doubles the one that
// holds fewer bytes, or the other where it cannot.
GramSetShape grownShape(std::size_t groups, std::size_t bytes, unsigned fewest, unsigned most) noexcept {
    GramSetShape shape{fewest, GramSet::kFewestSlotBits};
    for (;;) {
        const std::size_t markBytes = GramSet::markBytes(shape.markBits);
        const std::size_t slotBytes = std::size_t{1} << shape.slotBits;
        const bool moreMarks = shape.markBits < most &&
                               groups * GramSet::kMarksPerGroup > (std::size_t{1} << shape.markBits) &&
                               sizeof(GramSets) + 2 * markBytes + slotBytes <= bytes;
        const bool moreSlots = shape.slotBits < GramSet::kMostSlotBits &&
                               groups * GramSet::kSlotsPerGroup > slotBytes &&
                               sizeof(GramSets) + markBytes + 2 * slotBytes <= bytes;
        if (moreMarks && (markBytes <= slotBytes || !moreSlots)) {
            ++shape.markBits;
        } else if (moreSlots) {
            ++shape.slotBits;
        } else {
            return shape;
        }
    }
}

}  // namespace

GramSetShape gramSetShapeFor(std::size_t m, std::size_t bytes) noexcept {
    const std::size_t groups = m - GramSet::kGram + 1;
    const GramSetShape byByte = grownShape(groups, bytes, GramSet::kFewestMarkBits, GramSet::kMostByteMarkBits);
    if ((std::size_t{1} << byByte.markBits) >= groups * GramSet::kByteMarksPerGroup) return byByte;
    return grownShape(groups, bytes, GramSet::kFewestBitMarkBits, GramSet::kMostMarkBits);
}

unsigned gramLengthFor(const std::uint8_t* bytes, std::size_t m) noexcept {
    if (m < 2 * GramSet::kLongGram) return GramSet::kGram;
    // One bit per byte value: the top two bits pick the word, the low six the bit. Counting stops
    // at the fourth distinct value, which already settles the answer.
    std::uint64_t seen[4] = {0, 0, 0, 0};
    std::size_t values = 0;
    for (std::size_t k = 0; k < m && values <= GramSet::kFewValues; ++k) {
        const std::uint64_t bit = std::uint64_t{1} << (bytes[k] & 63);
        std::uint64_t& word = seen[bytes[k] >> 6];
        values += (word & bit) == 0;
        word |= bit;
    }
    return values <= GramSet::kFewValues ? GramSet::kLongGram : GramSet::kGram;
}

GramSets* newGramSets(const std::uint8_t* folded, std::size_t m, std::size_t bytes) noexcept {
    const GramSetShape shape = gramSetShapeFor(m, bytes);
    const std::size_t markBytes = GramSet::markBytes(shape.markBits);
    void* block = allocateBytes(sizeof(GramSets) + markBytes + (std::size_t{1} << shape.slotBits));
    if (block == nullptr) return nullptr;
    auto* sets = static_cast<GramSets*>(block);
    // The marks first, after the headers: words on their own alignment.
    auto* const marks = reinterpret_cast<std::uint64_t*>(static_cast<unsigned char*>(block) + sizeof(GramSets));
    std::uint8_t* const slots = reinterpret_cast<std::uint8_t*>(marks) + markBytes;
    sets->folded = {marks, slots, shape.markBits, shape.slotBits, gramLengthFor(folded, m), {}, kGramCaseBits};
    buildGramSet(sets->folded, folded, m, true);
    sets->exact = sets->folded;
    return sets;
}

namespace {

void markSummary(std::uint64_t (&map)[GramSet::kSummaryWords], std::uint64_t hash, unsigned shift) noexcept {
    const std::uint64_t bit = (hash >> shift) & ((std::uint64_t{1} << GramSet::kSummaryBits) - 1);
    map[bit / 64] |= std::uint64_t{1} << (bit % 64);
}

template <std::size_t Gram>
void markGroups(GramSet& set, const std::uint8_t* bytes, std::size_t m, bool ignoreCase) noexcept {
    for (std::size_t p = 0; p + Gram <= m; ++p) {
        const std::uint64_t key = ignoreCase ? gramKeyOf<true, Gram>(bytes + p, 0)
                                             : gramKeyOf<false, Gram>(bytes + p, set.caseBits);
        const std::uint64_t hash = key * kGramMultiplier;
        const std::uint64_t mark = hash >> (64 - set.markBits);
        if (GramSet::byteMarks(set.markBits)) {
            reinterpret_cast<std::uint8_t*>(set.marks)[mark] = 1;
        } else {
            set.marks[mark / 64] |= std::uint64_t{1} << (mark % 64);
        }
        std::uint8_t& slot = set.slots[gramSlotOf(key, set.slotBits)];
        const std::uint8_t offset =
            p <= GramSet::kFarthestOffset ? static_cast<std::uint8_t>(p + 1) : GramSet::kSeveralGroups;
        slot = slot == GramSet::kNoGroup ? offset : GramSet::kSeveralGroups;
        if constexpr (Gram == GramSet::kGram) {
            markSummary(set.summary[0], hash, GramSet::kFirstSummaryShift);
            markSummary(set.summary[1], hash, GramSet::kSecondSummaryShift);
        }
    }
}

}  // namespace

void buildGramSet(GramSet& set, const std::uint8_t* bytes, std::size_t m, bool ignoreCase) noexcept {
    std::memset(set.marks, 0, GramSet::markBytes(set.markBits));
    std::memset(set.slots, 0, std::size_t{1} << set.slotBits);
    std::memset(set.summary, 0, sizeof set.summary);
    if (set.gram == GramSet::kLongGram) {
        markGroups<GramSet::kLongGram>(set, bytes, m, ignoreCase);
    } else {
        markGroups<GramSet::kGram>(set, bytes, m, ignoreCase);
    }
}

}  // namespace seekra
