// SPDX-License-Identifier: MIT
// How many anchors a vector filter compares, from what its failed candidates
// cost, for the vector scans (vector_scan.h). Internal linkage, as
// everything there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sizes.h"
#include "tuning.h"

namespace seekra::vector {
namespace {

// When to widen or narrow the filter, from what each costs (tuning.h): a
// failed candidate against the loads of a wider filter's anchors.
//
// The filter widens where its failures (at least kFailuresToGrow of them)
// cost twice what the wider filter's anchors would; the twice keeps a
// cluster of failures in text two anchors suit from widening it.
//
// Where it is wider than two, every reviewBlocks blocks a stretch with fewer
// than kFailuresToShrink failures steps it back one. The narrower filter is on
// trial then: where it fails again soon (kFailuresToGrow / 2 times), it widens
// back, and the next trial waits twice as long, so that text whose wide filter
// is right pays for a few trials and not for one every stretch.
class FilterWidth {
public:
    FilterWidth(std::size_t most, std::size_t reviewBlocks) noexcept
        : most_(most), firstReviewBlocks_(reviewBlocks), reviewBlocks_(reviewBlocks) {}

    std::size_t anchors() const noexcept { return anchors_; }
    std::size_t most() const noexcept { return most_; }

    void failed() noexcept { ++failures_; }
    // Whether the candidate that failed last is one of those the filter
    // learns from: the first kVotedFailures since the width last changed,
    // which are all a decision to widen needs. Telling a near miss costs a
    // compare or two, which every failure of a short pattern's filter would
    // pay for.
    bool voting() const noexcept { return failures_ <= kVotedFailures; }
    // Called, while voting, for a failed candidate that is a near miss,
    // differing from the pattern at `offset` alone as far as it was compared
    // (agrees*, below).
    void nearMissAt(std::size_t offset) noexcept {
        if (votes_ == 0) missed_ = offset;
        votes_ = missed_ == offset ? votes_ + 1 : votes_ - 1;
    }
    // The offset where at least three in four of the candidates voted since
    // the width last changed were near misses, or kNoOffset. A near
    // miss repeated all over the text ("Maintainer" under "Maintainir" in a
    // package list's JSON, one in 1.3 KB) passes every anchor the plan ranked,
    // each of its bytes common in typical text; an anchor at the offset it
    // differs at stops it, where widening the filter by the ranking again did
    // not. (What a majority vote leaves its
    // candidate is at most its share less the others', so half of the
    // failures means three quarters.)
    std::size_t repeatedMiss() const noexcept {
        const std::size_t voted = smaller(failures_, kVotedFailures);
        return voted != 0 && 2 * votes_ >= voted ? missed_ : kNoOffset;
    }
    static constexpr std::size_t kNoOffset = SIZE_MAX - 1;
    static constexpr std::size_t kNotWidened = SIZE_MAX;  // adapt's

    // One width narrower, as a review steps back, for a scan that returns
    // from filtering a stretch of the region another way (bit_plane_scan.h):
    // the text may have got easier there, and where it has not the filter
    // widens again within a few blocks.
    void stepBack(std::size_t position) noexcept {
        anchors_ = narrower(anchors_);
        trialFrom_ = kNoTrial;
        restart(position);
    }

    // Whether that other scan may take over at `position`; after one whose
    // candidates failed too often to pay, not for a while, each wait twice
    // the last, as a narrower filter's trials.
    bool planesAllowed(std::size_t position) const noexcept { return position >= planesFrom_; }
    template <std::size_t W>
    void planesLost(std::size_t position) noexcept {
        planesFrom_ = position + planesWait_ * W;
        if (planesWait_ < kMostReviewBlocks) planesWait_ *= 2;
        restart(position);
    }

    // The bound of a skip loop over fours of blocks with N anchors, in the
    // windows it has passed (block_order.h): the last four it filters starts
    // at most 3W before it, and lastBlock, where the fours end, at most.
    template <std::size_t W, std::size_t N>
    std::size_t skipStop(std::size_t lastBlock) const noexcept {
        return N > 2 ? smaller(lastBlock, reviewBy<W>() + 3 * W - 1) : lastBlock;
    }
    // The same bound for a loop over the window indices of `windows`, from
    // the top down: the lowest top of a four it filters, 4W at least
    // (windows + 3W less skipStop(windows - W), written so that no bound
    // wraps).
    template <std::size_t W, std::size_t N>
    std::size_t backwardSkipStop(std::size_t windows) const noexcept {
        const std::size_t by = reviewBy<W>();
        return N > 2 && by < windows ? larger(4 * W, windows - by + 1) : 4 * W;
    }

    // For a filter that compares other anchors from `position` on
    // (rankAnchorsByText): it starts again from their pair, its trials of
    // the other anchors forgotten.
    void startOver(std::size_t position) noexcept {
        anchors_ = 2;
        trialFrom_ = kNoTrial;
        reviewBlocks_ = firstReviewBlocks_;
        restart(position);
    }

    // For a width carried from one filter call into the next, over another
    // stretch of the same region: positions count from the new call's start,
    // and the width and the failures so far stay.
    void resume() noexcept {
        stretchStart_ = 0;
        trialFrom_ = kNoTrial;
    }

    // Called after a candidate of a block failed, with the block's candidates
    // left: where they are still many (kDenseShare of the block's windows),
    // the filter widens at once, before they are verified one by one. A
    // run of the pair's value under a pattern whose other bytes differ
    // (z^135 a z over a run of z) makes every window a candidate, and each
    // one compares most of the pattern: two failures would use up the
    // comparison budget and hand the region to the two-way scan.
    template <std::size_t W, class Mask>
    bool widensFor(Mask candidates, std::size_t position) noexcept {
        if (anchors_ >= most_ || !holdsAtLeast<kDenseCandidates<W>>(candidates)) return false;
        anchors_ = wider();
        restart(position);
        return true;
    }

    // Called after each block with candidates, and where a skip loop stopped
    // at reviewBy; `position` counts the windows the scan has passed. Where
    // failures cost too much for the width (which then widens, unless it is
    // the widest), returns their repeatedMiss, to learn an anchor at
    // (learnAnchor); otherwise kNotWidened.
    template <std::size_t W>
    std::size_t adapt(std::size_t position) noexcept {
        const std::size_t blocks = (position - stretchStart_) / W;
        const bool onTrial = trialFrom_ != kNoTrial;
        if (failures_ >= (onTrial ? kFailuresToGrow / 2 : kFailuresToGrow) &&
            failures_ * kFailureCost > 2 * blocks * (kCost(wider()) - kCost(anchors_))) {
            if (onTrial && position - trialFrom_ < reviewBlocks_ * W && reviewBlocks_ < kMostReviewBlocks) {
                reviewBlocks_ *= 2;
            }
            trialFrom_ = kNoTrial;
            anchors_ = wider();
            const std::size_t missed = repeatedMiss();
            restart(position);
            return missed;
        }
        if (blocks >= reviewBlocks_) {
            if (anchors_ > 2 && failures_ < kFailuresToShrink) {
                anchors_ = narrower(anchors_);
                trialFrom_ = position;
            }
            restart(position);
        }
        return kNotWidened;
    }

private:
    // The position by which a skip loop that meets no candidates stops for
    // adapt, when the filter is wider than two: without candidates adapt is
    // never called, and a filter that widened on a stretch of hard text kept
    // its width over the easy text after it ("ののの" in Japanese: a run of
    // candidates early widened it to eight anchors, and the rest of the text
    // was filtered with eight instead of two).
    template <std::size_t W>
    std::size_t reviewBy() const noexcept { return stretchStart_ + reviewBlocks_ * W; }

    static constexpr std::size_t kFailuresToGrow = tuning::kFailuresToGrow;
    static constexpr std::size_t kFailuresToShrink = tuning::kFailuresToShrink;
    static constexpr std::size_t kVotedFailures = kFailuresToGrow;
    static constexpr std::size_t kFailureCost = tuning::kFailureCost;
    static constexpr std::size_t kCost(std::size_t anchors) { return tuning::kFilterCost(anchors); }
    static constexpr std::size_t kMostReviewBlocks = tuning::kMostReviewBlocks;
    static constexpr std::size_t kNoTrial = SIZE_MAX;
    static constexpr std::size_t kDenseShare = tuning::kDenseShare;
    template <std::size_t W>
    static constexpr std::size_t kDenseCandidates = W / kDenseShare > 2 ? W / kDenseShare : 2;

    // Whether mask has at least K bits set, without a population count
    // instruction, which x86-64 before SSE4.2 lacks and the scans do not
    // assume.
    template <std::size_t K, class Mask>
    static bool holdsAtLeast(Mask mask) noexcept {
        for (std::size_t k = 1; k < K; ++k) mask &= mask - 1;
        return mask != 0;
    }

    // The widths a filter steps through: 2, 3, 4, 8, 16. A third anchor is
    // worth having on its own: each load of a vector's width but the first
    // anchor's crosses a cache line and costs two, so three anchors cost 5
    // where four cost 7, and on text where two pass too often (random
    // letters, one window in 625) three pass few enough.
    std::size_t wider() const noexcept {
        const std::size_t next = anchors_ < 4 ? anchors_ + 1 : 2 * anchors_;
        return next < most_ ? next : most_;
    }
    static constexpr std::size_t narrower(std::size_t anchors) { return anchors > 4 ? anchors / 2 : anchors - 1; }

    void restart(std::size_t position) noexcept {
        stretchStart_ = position;
        failures_ = 0;
        votes_ = 0;
    }

    std::size_t most_;
    std::size_t firstReviewBlocks_;  // ScanPlan::reviewBlocks
    std::size_t reviewBlocks_;
    // Two to start with: a guess from typical text's frequencies is wrong on
    // the text that matters (random bytes, other languages), and the filter
    // widens within a few blocks where two are not enough.
    std::size_t anchors_ = 2;
    std::size_t stretchStart_ = 0;
    std::size_t failures_ = 0;
    // A majority vote over the near misses' offsets since restart.
    std::size_t missed_ = kNoOffset;
    std::size_t votes_ = 0;
    std::size_t trialFrom_ = kNoTrial;  // where the filter last stepped back, while on trial
    std::size_t planesFrom_ = 0;
    std::size_t planesWait_ = reviewBlocks_;  // blocks
};

}  // namespace
}  // namespace seekra::vector
