// The compiled pattern: what every search runs over. It is built once from the
// caller's bytes, holds its own two copies of them (exact and case-folded) and
// one bad-character skip table for each of the four scans (and what the
// scans' linear-time fallback needs), and is only read afterwards, so any
// number of scans may run over one record at once.
#pragma once

#include <cstdint>

#include "two_way.h"

namespace seekra {

class FindPattern {
public:
    // Copies count bytes from bytes (any values, zero included; count may be
    // 0). Throws std::bad_alloc when a copy cannot be allocated; nothing stays
    // allocated then.
    FindPattern(const std::uint8_t* bytes, std::uint32_t count);
    ~FindPattern();

    FindPattern(const FindPattern&) = delete;
    FindPattern& operator=(const FindPattern&) = delete;

    // Forward scans take the region's first byte, backward scans its last
    // byte; both return the match's first byte or nullptr. None reads a byte
    // outside the region, none allocates. Each runs on the fastest scan path
    // the CPU supports.
    const std::uint8_t* scanForward(const std::uint8_t* text, std::uint32_t count) const noexcept;
    const std::uint8_t* scanForwardIC(const std::uint8_t* text, std::uint32_t count) const noexcept;
    const std::uint8_t* scanBackward(const std::uint8_t* end, std::uint32_t count) const noexcept;
    const std::uint8_t* scanBackwardIC(const std::uint8_t* end, std::uint32_t count) const noexcept;

    // The record is immutable once built; its fields stay readable so that
    // the scans and the tests can see exactly what was compiled.
    std::uint32_t length;                 // m
    std::uint8_t* pattern;                // m bytes, unchanged
    std::uint8_t* upperPattern;           // m bytes, each through foldCase
    std::uint32_t forwardSkip[256];       // m - 1 - (last offset of c), or m
    std::uint32_t backwardSkip[256];      // first offset of c, or m
    std::uint32_t forwardSkipIC[256];     // as forwardSkip, over upperPattern
    std::uint32_t backwardSkipIC[256];    // as backwardSkip, over upperPattern

    // Critical factorisations for the linear-time fallback of each scan.
    TwoWayFactorization forwardTwoWay;
    TwoWayFactorization forwardTwoWayIC;
    TwoWayFactorization backwardTwoWay;
    TwoWayFactorization backwardTwoWayIC;

};

}  // namespace seekra
