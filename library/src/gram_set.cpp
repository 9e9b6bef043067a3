// SPDX-License-Identifier: MIT
#include "gram_set.h"

#include "heap.h"

namespace seekra {

unsigned gramSlotBitsFor(std::size_t m, std::size_t bytes) noexcept {
    const std::size_t groups = m - GramSet::kGram + 1;
    unsigned bits = GramSet::kFewestSlotBits;
    while (bits < GramSet::kMostSlotBits && groups * GramSet::kSlotsPerGroup > (std::size_t{1} << bits) &&
           sizeof(GramSets) + (std::size_t{2} << bits) <= bytes) {
        ++bits;
    }
    return bits;
}

unsigned gramLengthFor(const std::uint8_t* bytes, std::size_t m) noexcept {
    if (m < 2 * GramSet::kLongGram) return GramSet::kGram;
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
    const unsigned bits = gramSlotBitsFor(m, bytes);
    void* block = allocateBytes(sizeof(GramSets) + (std::size_t{1} << bits));
    if (block == nullptr) return nullptr;
    auto* sets = static_cast<GramSets*>(block);
    std::uint8_t* const slots = static_cast<std::uint8_t*>(block) + sizeof(GramSets);
    sets->folded = {slots, bits, gramLengthFor(folded, m), {}, kGramCaseBits};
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
        const std::uint64_t hash =
            ignoreCase ? gramHashOf<true, Gram>(bytes + p) : gramHashOf<false, Gram>(bytes + p, set.caseBits);
        std::uint8_t& slot = set.slots[hash >> (64 - set.slotBits)];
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
    std::memset(set.slots, 0, std::size_t{1} << set.slotBits);
    std::memset(set.summary, 0, sizeof set.summary);
    if (set.gram == GramSet::kLongGram) {
        markGroups<GramSet::kLongGram>(set, bytes, m, ignoreCase);
    } else {
        markGroups<GramSet::kGram>(set, bytes, m, ignoreCase);
    }
}

}  // namespace seekra
