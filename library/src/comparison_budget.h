// SPDX-License-Identifier: MIT
// The bound on a Boyer-Moore scan's work. A bad-character scan can spend time
// proportional to n * m on adversarial text (a run of one byte searched for
// that byte with one other byte inside it): every window compares most of the
// pattern and then moves by one byte. Every scan therefore counts the
// comparisons it spends on windows; once they exceed a fixed multiple of the
// bytes it has moved, plus the pattern's length as slack for the first
// windows, it hands the rest of the region to the two-way algorithm, which
// finds the same occurrence in linear time. The slack covers one whole window
// with its largest charge, so that the first window is never handed over: a
// short pattern that mismatches at once (the common case in a short region)
// must not pay for a factorisation.
//
// On ordinary text a scan compares about one byte per window and moves
// several, so it stays below the budget; adversarial text crosses it after
// charging at most kPerByteMoved * moved + 2 * (m + kPerCandidate).
//
// The vector scans charge a failed candidate kPerCandidate on top of the
// bytes it compared, once their filter is as wide as it goes (the bit-plane
// scans, which run only then, and the q-gram scans, which have no filter,
// always): text whose widest filter still fails every few windows, each
// failure a few bytes in (a short period with a byte swapped every few
// dozen, under a pattern repeating it), crosses the budget then, where the
// bytes alone never did. A narrower
// filter's failures are not charged: its width's own rule (filter_width.h)
// widens it before they cost more than its blocks, and charging them would
// hand small alphabets to the two-way scan before their filter had widened.
//
// So a scan with one budget over n bytes charges at most
// kPerByteMoved * n + 2 * (m + kPerCandidate), fixed charges included, and
// the two-way scan then compares at most 2n more. The unplanned scans, which
// have no filter width, charge the m bytes of every failed candidate against
// kUnplannedPerByte a byte moved, and m.
//
// A vector search has one budget, whatever stages it passes through. The stage
// that begins its scan of the region (the filter, the group sets or the q-gram
// table, after the first block) makes it, at the first window it looks at, and
// passes it to every stage it hands over to, each a stretch of the same
// region: the filter's own stretches inside the group-set scan, the bit
// planes', the filter after the q-gram table. Every one of them charges its
// comparisons to it (to a copy of its own, given back when it returns:
// GivenBack) and asks it at the window it is at (handsOverAt, or handsOver on
// a copy counted from where the stage began: from), so that the moves it is
// weighed against are the search's, counted from that first window: the stages
// begin where the last one stopped (the hand-over rule), and the windows they
// are at only move away from it. The search therefore charges at most
// kPerByteMoved * n + 2 * (m + kPerCandidate) in all, however its stages take
// turns, and once the budget is spent the stage that spent it hands the rest
// to the two-way scan; a stage that called it for a stretch (the group sets)
// hands what is left after that stretch over as well (handedOver), so that the
// two-way scans of one search cover disjoint parts of its region and compare
// at most 2n. Each stage reads each window it passes a bounded number of
// times, so a search's work is at most c * (n + m) for a constant c, plus the
// two-way scans' own linear bound.
#pragma once

#include <cstddef>
#include <cstdint>

namespace seekra {

class ComparisonBudget {
public:
    static constexpr std::uint64_t kPerByteMoved = 4;
    // What a byte-at-a-time scan is charged for each window on top of its
    // comparisons: the table lookup and the move that depends on it, which on
    // a run of short moves cost more than the comparisons themselves; 6, as
    // 4 left period-5 text just under the budget forwards (bench/README.md,
    // "A floor for every input").
    static constexpr std::uint64_t kPerWindow = 6;
    // A failed vector candidate's fixed cost (leaving the skip loop, a branch
    // mispredicted, the verification and the move) in byte compares: twice
    // the least that hands short-period text over (bench/README.md, "A floor
    // for every input").
    static constexpr std::uint64_t kPerCandidate = 64;
    // The unplanned scans' rate a byte moved: a pattern of up to 64 bytes
    // never crosses it, nor a longer one in a region under 256 bytes
    // ((n - m) * m <= n * n / 4), the only ones exports.cpp gives them.
    static constexpr std::uint64_t kUnplannedPerByte = 64;

    // A one-byte pattern has no slack: its factorisation is free, and the
    // two-way scan passes one byte a step where the Boyer-Moore scan waits on
    // a table lookup for each (bench/README.md, "A floor for every input").
    explicit ComparisonBudget(std::size_t m) noexcept
        : balance_(-static_cast<std::int64_t>(m == 1 ? 0 : m + kPerCandidate)) {}

    // A search's budget, weighed against the moves from `origin`, the first
    // window it looks at (forwards its lowest, backwards its highest).
    ComparisonBudget(std::size_t m, const std::uint8_t* origin) noexcept : ComparisonBudget(m) { origin_ = origin; }

    void spend(std::uint64_t comparisons) noexcept { balance_ += static_cast<std::int64_t>(comparisons); }

    // Whether the scan, having moved `moved` bytes from where it started (a
    // search's budget: from its origin), has spent more than its budget.
    bool exhausted(std::size_t moved) const noexcept {
        return balance_ > static_cast<std::int64_t>(kPerByteMoved * moved);
    }

    // The same for a stage of a vector search, which hands the rest of its
    // stretch to the two-way scan when it answers yes; handedOver() then
    // says so to the stage that called it. (Kept apart from exhausted: the
    // portable scan's loop, which never asks, ran slower with the mark.)
    bool handsOver(std::size_t moved) noexcept {
        if (!exhausted(moved)) return false;
        balance_ = kHandedOver;
        return true;
    }

    // The same for a stage at `window`, which lies beyond the budget's
    // origin in the direction D (vector/block_order.h) says.
    template <class D>
    bool handsOverAt(const std::uint8_t* window) noexcept {
        return handsOver(static_cast<std::size_t>(D::kBackward ? origin_ - window : window - origin_));
    }

    // The same budget counted from `origin` on, a window as far or farther
    // in the direction D: its moves from there are what the search's are
    // less the distance between the two, and the balance is moved back by
    // their worth. A stage then weighs its charges against its own moves
    // alone (handsOver), with the search's bound unchanged, and hands the
    // budget on counted from where it began.
    template <class D>
    ComparisonBudget from(const std::uint8_t* origin) const noexcept {
        ComparisonBudget rebased = *this;
        const std::size_t between = static_cast<std::size_t>(D::kBackward ? origin_ - origin : origin - origin_);
        if (!handedOver()) rebased.balance_ -= static_cast<std::int64_t>(kPerByteMoved * between);
        rebased.origin_ = origin;
        return rebased;
    }

    bool handedOver() const noexcept { return balance_ >= kHandedOver; }

private:
    // The count and the product cannot wrap: moves and lengths are 32-bit
    // counts, and spending stops at the first window over the budget, which
    // adds at most m + kPerCandidate more.
    static_assert(kPerByteMoved + kPerCandidate <= (INT64_MAX / 4 - 2 * std::uint64_t{UINT32_MAX}) / UINT32_MAX,
                  "the budget arithmetic must not wrap for 32-bit moves and lengths");
    // The balance of a budget that a stage found spent: above any other,
    // and still far from wrapping with the few charges a stage makes
    // before it hands over.
    static constexpr std::int64_t kHandedOver = INT64_MAX / 2;

    // What was spent less the slack: two words, as the scans' loops keep
    // the budget beside their own state in registers.
    std::int64_t balance_;
    const std::uint8_t* origin_ = nullptr;
};

// A stage's copy of the search's budget, given back to the search's when the
// stage returns, or when it hands the rest of its region on (handOver). Its
// loops charge the copy: a budget whose address an out-of-line call is
// given, or which a store through a reference to another stage's state
// may change, lives in memory, and every failed candidate then loads and
// stores it.
class GivenBack {
public:
    GivenBack(const ComparisonBudget& copy, ComparisonBudget* to) noexcept : copy_(copy), to_(to) {}
    GivenBack(const GivenBack&) = delete;
    GivenBack& operator=(const GivenBack&) = delete;
    ~GivenBack() {
        if (to_ != nullptr) *to_ = copy_;
    }

    // The search's budget, brought up to date, for the stage handed over
    // to; nothing is given back on return after it.
    ComparisonBudget* handOver() noexcept {
        ComparisonBudget* to = to_;
        *to = copy_;
        to_ = nullptr;
        return to;
    }

private:
    const ComparisonBudget& copy_;
    ComparisonBudget* to_;
};

}  // namespace seekra
