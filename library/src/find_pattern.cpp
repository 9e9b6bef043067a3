// Building and destroying the compiled pattern. All work that depends on the
// pattern alone happens here, once, so that a scan needs nothing but table
// lookups and never folds a pattern byte.
#include "find_pattern.h"

#include <cstring>

#include "fold_case.h"
#include "scan_path.h"

namespace seekra {

FindPattern::FindPattern(const std::uint8_t* bytes, std::uint32_t count)
    : length(count),
      pattern(nullptr),
      upperPattern(nullptr),
      forwardTwoWay{},
      forwardTwoWayIC{},
      backwardTwoWay{},
      backwardTwoWayIC{} {
    const std::uint32_t m = count;
    activeScanPath().fillSkipTables(*this, m);
    if (m == 0) {
        return;  // an empty pattern owns no copies
    }

    pattern = new std::uint8_t[m];
    try {
        upperPattern = new std::uint8_t[m];
    } catch (...) {
        delete[] pattern;
        throw;
    }
    std::memcpy(pattern, bytes, m);

    // Ascending, so that the last occurrence of a byte writes its entry last.
    for (std::uint32_t k = 0; k < m; ++k) {
        const std::uint8_t folded = foldCase(pattern[k]);
        upperPattern[k] = folded;
        forwardSkip[pattern[k]] = m - 1 - k;
        forwardSkipIC[folded] = m - 1 - k;
    }
    // Descending, so that the first occurrence writes its entry last.
    for (std::uint32_t k = m; k-- > 0;) {
        backwardSkip[pattern[k]] = k;
        backwardSkipIC[upperPattern[k]] = k;
    }

    // A scan spends at most m comparisons on a window and moves at least one
    // byte after it, so a pattern this short never exceeds the comparison
    // budget and never reaches the fallback: its factorisations stay empty.
    if (m <= kComparisonsPerByteMoved) return;
    forwardTwoWay = factorize(pattern, m, false);
    forwardTwoWayIC = factorize(upperPattern, m, false);
    backwardTwoWay = factorize(pattern, m, true);
    backwardTwoWayIC = factorize(upperPattern, m, true);
}

FindPattern::~FindPattern() {
    delete[] pattern;
    delete[] upperPattern;
}

const std::uint8_t* FindPattern::scanForward(const std::uint8_t* text, std::uint32_t count) const noexcept {
    return activeScanPath().forward(*this, text, count);
}
const std::uint8_t* FindPattern::scanForwardIC(const std::uint8_t* text, std::uint32_t count) const noexcept {
    return activeScanPath().forwardIC(*this, text, count);
}
const std::uint8_t* FindPattern::scanBackward(const std::uint8_t* end, std::uint32_t count) const noexcept {
    return activeScanPath().backward(*this, end, count);
}
const std::uint8_t* FindPattern::scanBackwardIC(const std::uint8_t* end, std::uint32_t count) const noexcept {
    return activeScanPath().backwardIC(*this, end, count);
}

}  // namespace seekra
