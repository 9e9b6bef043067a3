// SPDX-License-Identifier: MIT
#include "gram_set.h"

namespace seekra {

void buildGramSet(GramSet& set, const std::uint8_t* bytes, std::size_t m, bool ignoreCase) noexcept {
    std::memset(set.slots, 0, sizeof set.slots);
    for (std::size_t p = 0; p + GramSet::kGram <= m; ++p) {
        set.slots[ignoreCase ? gramSlotOf<true>(bytes + p) : gramSlotOf<false>(bytes + p)] = 1;
    }
}

}  // namespace seekra
