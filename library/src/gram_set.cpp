// SPDX-License-Identifier: MIT
#include "gram_set.h"

#include "heap.h"

namespace seekra {

unsigned gramSlotBitsFor(std::size_t m) noexcept {
    const std::size_t groups = m - GramSet::kGram + 1;
    unsigned bits = GramSet::kFewestSlotBits;
    while (bits < GramSet::kMostSlotBits && groups * GramSet::kSlotsPerGroup > (std::size_t{1} << bits)) ++bits;
    return bits;
}

GramSets* newGramSets(const std::uint8_t* exact, const std::uint8_t* folded, std::size_t m) noexcept {
    const unsigned bits = gramSlotBitsFor(m);
    const std::size_t slots = std::size_t{1} << bits;
    void* block = allocateBytes(sizeof(GramSets) + 2 * slots);
    if (block == nullptr) return nullptr;
    auto* sets = static_cast<GramSets*>(block);
    std::uint8_t* const first = static_cast<std::uint8_t*>(block) + sizeof(GramSets);
    sets->exact = {first, bits};
    sets->folded = {first + slots, bits};
    buildGramSet(sets->exact, exact, m, false);
    buildGramSet(sets->folded, folded, m, true);
    return sets;
}

void buildGramSet(const GramSet& set, const std::uint8_t* bytes, std::size_t m, bool ignoreCase) noexcept {
    std::memset(set.slots, 0, std::size_t{1} << set.slotBits);
    for (std::size_t p = 0; p + GramSet::kGram <= m; ++p) {
        set.slots[ignoreCase ? gramSlotOf<true>(bytes + p, set.slotBits) : gramSlotOf<false>(bytes + p, set.slotBits)] =
            1;
    }
}

}  // namespace seekra
