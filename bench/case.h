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

struct Case {
    std::string name;  // the row: shared by the forms of one search
    HaystackPtr haystack;
    std::string needle;
    Form form;
    // Offset of the match's first byte from the haystack's start: the first
    // match forwards, the last one backwards; kNoMatch for none.
    std::ptrdiff_t expected = kNoMatch;
    // Haystacks so small that building the compiled pattern is the cost.
    bool tiny = false;
    // Built to make a scan take time proportional to haystack times needle:
    // peers known to do so are left out rather than timed for minutes.
    bool adversarial = false;
};

// The share of the haystack that a correct search must read to give its
// answer: all of it for an absent needle, up to the match's far end
// otherwise. GB/s counts the whole haystack, so a row with an early answer
// shows a large rate; this says how much of it was work.
inline double shareRead(const Case& c) {
    const auto size = static_cast<double>(c.haystack->size());
    if (c.expected == kNoMatch) return 1.0;
    if (c.form.direction == Direction::Forward) return static_cast<double>(c.expected + c.needle.size()) / size;
    return (size - static_cast<double>(c.expected)) / size;
}

}  // namespace bench
