// SPDX-License-Identifier: MIT
// Built with the AVX-512 flags and VBMI, BITALG and DQ
// (vector_group_lookups.h); reached only on a CPU that has them.
#include "vector_group_lookups.h"

#include <immintrin.h>

#include "../gram_set.h"
#include "../vector/inlining.h"

namespace seekra::x86 {

#if defined(__x86_64__)
namespace {

// Eight groups a lookup, step bytes apart: lane k of a result is the group
// at first + k * step, which may be the pattern's only where the bit its
// hash picks is set in both of the set's summary maps.
template <bool IgnoreCase>
class EightGroups {
public:
    EightGroups(const GramSet& set, std::size_t stretch) noexcept
        : step_(stretch < kMostGroupStep ? stretch : kMostGroupStep),
          firstLow_(_mm512_loadu_si512(set.summary[0])),
          firstHigh_(_mm512_loadu_si512(set.summary[0] + 8)),
          secondLow_(_mm512_loadu_si512(set.summary[1])),
          secondHigh_(_mm512_loadu_si512(set.summary[1] + 8)),
          caseBits_(_mm512_set1_epi64(static_cast<long long>(IgnoreCase ? kGramCaseBits : set.caseBits))) {
        // Each lane's bytes in its pair of vectors: the low four lanes' from
        // the first group on, the high four's in the 128 bytes that end with
        // the last group.
        std::uint64_t offsets[8];
        for (std::size_t k = 0; k < 8; ++k) {
            const std::size_t at = k < 4 ? k * step_ : k * step_ - pairsApart();
            offsets[k] = at * 0x0101010101010101u + 0x0706050403020100u;
        }
        offsets_ = _mm512_loadu_si512(offsets);
    }

    std::size_t step() const noexcept { return step_; }

    // The lanes of the eight groups from `first` on that may be the
    // pattern's: bit 8k for lane k. Reads the groups' bytes and none around
    // them.
    SEEKRA_ALWAYS_INLINE std::uint64_t mayBeIn(const std::uint8_t* first) const noexcept {
        const std::uint8_t* const high = first + pairsApart();
        const __m512i low =
            _mm512_permutex2var_epi8(_mm512_loadu_si512(first), offsets_, _mm512_loadu_si512(first + 64));
        const __m512i above =
            _mm512_permutex2var_epi8(_mm512_loadu_si512(high), offsets_, _mm512_loadu_si512(high + 64));
        __m512i groups = _mm512_mask_blend_epi64(0xF0, low, above);
        groups = _mm512_or_si512(groups, caseBits_);
        const __m512i hash = _mm512_mullo_epi64(groups, _mm512_set1_epi64(kGramMultiplier));
        // A map's bit for a hash: its word, one of sixteen, by the hash's
        // four bits above the six that pick the bit in it, which a bit
        // gather takes from each byte of its selector; the lowest byte of
        // each lane is the one that counts.
        constexpr unsigned kFirstWordShift = GramSet::kFirstSummaryShift + 6;
        constexpr unsigned kSecondWordShift = GramSet::kSecondSummaryShift + 6;
        const __m512i firstWords = _mm512_permutex2var_epi64(firstLow_, shifted<kFirstWordShift>(hash), firstHigh_);
        const __m512i secondWords =
            _mm512_permutex2var_epi64(secondLow_, shifted<kSecondWordShift>(hash), secondHigh_);
        const __mmask64 both =
            _mm512_bitshuffle_epi64_mask(firstWords, shifted<GramSet::kFirstSummaryShift>(hash)) &
            _mm512_bitshuffle_epi64_mask(secondWords, shifted<GramSet::kSecondSummaryShift>(hash));
        return _cvtmask64_u64(both) & 0x0101010101010101u;
    }

    static std::size_t lowestOf(std::uint64_t lanes) noexcept {
        return static_cast<std::size_t>(__builtin_ctzll(lanes)) / 8;
    }
    static std::size_t highestOf(std::uint64_t lanes) noexcept {
        return static_cast<std::size_t>(63 - __builtin_clzll(lanes)) / 8;
    }

private:
    // Every lane: the unmasked shift merges into an undefined vector, which
    // GCC 12 warns of as uninitialised.
    template <unsigned Count>
    static __m512i shifted(__m512i v) noexcept {
        return _mm512_maskz_srli_epi64(0xFF, v, Count);
    }

    // From the first group to the start of the pair that ends with the last.
    std::size_t pairsApart() const noexcept { return 7 * step_ + GramSet::kGram - 128; }

    std::size_t step_;
    __m512i firstLow_, firstHigh_, secondLow_, secondHigh_;
    __m512i caseBits_;  // every lane's bytes as the set's groups were hashed
    __m512i offsets_;
};

}  // namespace

template <bool IgnoreCase>
std::size_t passGroupsForward(const GramSet& set, std::size_t stretch, const std::uint8_t* groups, std::size_t start,
                              std::size_t windows) noexcept {
    const EightGroups<IgnoreCase> eights(set, stretch);
    const std::size_t step = eights.step();
    while (start + 7 * step < windows) {
        const std::uint64_t lanes = eights.mayBeIn(groups + start);
        if (lanes != 0) return start + EightGroups<IgnoreCase>::lowestOf(lanes) * step;
        start += 8 * step;
    }
    return start;
}

// The eight groups from the one at top - 1 down, lowest first in their
// lanes. (The last few, one at a time: top stays above 0 without a test in
// the loop.)
template <bool IgnoreCase>
std::size_t passGroupsBackward(const GramSet& set, std::size_t stretch, const std::uint8_t* text,
                               std::size_t top) noexcept {
    const EightGroups<IgnoreCase> eights(set, stretch);
    const std::size_t step = eights.step();
    while (top > 8 * step) {
        const std::uint64_t lanes = eights.mayBeIn(text + (top - 1 - 7 * step));
        if (lanes != 0) return top - (7 - EightGroups<IgnoreCase>::highestOf(lanes)) * step;
        top -= 8 * step;
    }
    return top;
}

template std::size_t passGroupsForward<false>(const GramSet&, std::size_t, const std::uint8_t*, std::size_t,
                                              std::size_t) noexcept;
template std::size_t passGroupsForward<true>(const GramSet&, std::size_t, const std::uint8_t*, std::size_t,
                                             std::size_t) noexcept;
template std::size_t passGroupsBackward<false>(const GramSet&, std::size_t, const std::uint8_t*,
                                               std::size_t) noexcept;
template std::size_t passGroupsBackward<true>(const GramSet&, std::size_t, const std::uint8_t*,
                                              std::size_t) noexcept;
#endif

}  // namespace seekra::x86
