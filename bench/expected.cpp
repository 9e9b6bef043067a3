// SPDX-License-Identifier: MIT
// Adapts the tests' reference (one kind per direction and fold, offsets as
// optional) to the benchmark's forms and its kNoMatch convention.
#include "expected.h"

#include <reference.h>

namespace bench {
namespace {

seekra::test::Kind kindOf(Direction direction, Fold fold) {
    using seekra::test::Kind;
    if (direction == Direction::Forward) return fold == Fold::Exact ? Kind::Forward : Kind::ForwardIC;
    return fold == Fold::Exact ? Kind::Backward : Kind::BackwardIC;
}

}  // namespace

std::ptrdiff_t expectedFind(std::string_view haystack, std::string_view needle, Direction direction, Fold fold) {
    const auto at = seekra::test::referenceSearch(kindOf(direction, fold), needle, haystack);
    return at ? static_cast<std::ptrdiff_t>(*at) : kNoMatch;
}

std::size_t expectedCount(std::string_view haystack, std::string_view needle, Direction direction, Fold fold) {
    return seekra::test::referenceMatches(kindOf(direction, fold), needle, haystack).size();
}

std::ptrdiff_t expectedAnswer(const Case& c) {
    const std::string_view text(c.haystack->chars(), c.haystack->size());
    if (c.task == Task::Count)
        return static_cast<std::ptrdiff_t>(expectedCount(text, c.needle, c.form.direction, c.form.fold));
    return expectedFind(text, c.needle, c.form.direction, c.form.fold);
}

}  // namespace bench
