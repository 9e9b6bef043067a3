// SPDX-License-Identifier: MIT
// One benchmark case: a needle searched for in one haystack in one of the
// four forms, with the answer every engine must give.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "haystack.h"

namespace bench {

enum class Direction { Forward, Backward };
enum class Fold { Exact, IgnoreCase };

struct Form {
    Direction direction;
    Fold fold;
    std::string_view tag;  // first part of the benchmark's name
};

inline constexpr std::array<Form, 4> kForms{{
    {Direction::Forward, Fold::Exact, "fwd"},
    {Direction::Forward, Fold::IgnoreCase, "fwd-ic"},
    {Direction::Backward, Fold::Exact, "bwd"},
    {Direction::Backward, Fold::IgnoreCase, "bwd-ic"},
}};

inline constexpr std::ptrdiff_t kNoMatch = -1;

// What one timed call does: find the first match in the form's direction, or
// count every non-overlapping match, each search resuming past the last one
// (after it forwards, before it backwards).
enum class Task { Find, Count };

// Which part of the report a case belongs to; the targets select by it too.
enum class Group {
    General,        // the listed cases and the original generated rows
    SmallAlphabet,  // 4- and 2-letter pseudo-random text
    LongNeedle,     // absent needles of 64 bytes to 4 KiB
    Count,          // counting frequent matches
    PerCall,        // short regions, match in the last byte: the fixed cost of a handle search
    OneShot,        // short regions where a one-shot call pays for building its pattern
    OneShotRegion,  // 4 KiB regions: a one-shot call's build against a scan of a few blocks
    TinyRegion,     // regions of 16-64 bytes cut from text, through a handle
};

struct Case {
    std::string name;  // the row: shared by the forms of one search
    HaystackPtr haystack;
    std::string needle;
    Form form;
    // For Task::Find, the offset of the match's first byte from the
    // haystack's start: the first match forwards, the last one backwards;
    // kNoMatch for none. For Task::Count, the number of matches.
    std::ptrdiff_t expected = kNoMatch;
    // Haystacks so small that the call, not the scan, is the cost: reported
    // in nanoseconds per call.
    bool tiny = false;
    // Built to make a scan take time proportional to haystack times needle:
    // peers known to do so are left out rather than timed for minutes.
    bool adversarial = false;
    Task task = Task::Find;
    Group group = Group::General;
};

inline bool isForward(const Case& c) { return c.form.direction == Direction::Forward; }
inline bool isExact(const Case& c) { return c.form.fold == Fold::Exact; }

// The share of the haystack that a correct search must read to give its
// answer: all of it for an absent needle or a count, up to the match's far
// end otherwise. GB/s counts the whole haystack, so a row with an early
// answer shows a large rate; this says how much of it was work.
inline double shareRead(const Case& c) {
    const auto size = static_cast<double>(c.haystack->size());
    if (c.task == Task::Count || c.expected == kNoMatch) return 1.0;
    if (isForward(c)) return static_cast<double>(c.expected + static_cast<std::ptrdiff_t>(c.needle.size())) / size;
    return (size - static_cast<double>(c.expected)) / size;
}

// Below this share a row's GB/s measures the call rather than a scan.
inline constexpr double kMostOfTheHaystack = 0.9;
inline bool answersEarly(const Case& c) { return !c.tiny && shareRead(c) < kMostOfTheHaystack; }

}  // namespace bench
