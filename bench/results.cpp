// SPDX-License-Identifier: MIT
// Lookups from a case to its measurements by name, and the derived ratios.
#include "results.h"

namespace bench {

std::optional<double> ratio(std::optional<double> numerator, std::optional<double> denominator) {
    // A missing or zero time yields nothing rather than an infinite ratio, so callers can pass
    // lookups straight in.
    if (!numerator || !denominator || *denominator <= 0) return std::nullopt;
    return *numerator / *denominator;
}

std::optional<double> Results::seconds(const Case& c, std::string_view engine) const {
    // The ceiling is named after the haystack alone, so all cases over one haystack share a single
    // memchr time.
    return measurements_.seconds(engine == "memchr" ? ceilingName(*c.haystack) : measurementName(c, engine));
}

bool Results::failed(const Case& c, std::string_view engine) const {
    const Measurement* m =
        measurements_.find(engine == "memchr" ? ceilingName(*c.haystack) : measurementName(c, engine));
    // An engine with no measurement for the case counts as not failed, although seconds() is empty
    // for it too.
    return m && !m->failure.empty();
}

std::optional<double> Results::gigabytesPerSecond(const Case& c, std::string_view engine) const {
    const auto s = seconds(c, engine);
    if (!s || *s <= 0) return std::nullopt;
    return static_cast<double>(c.haystack->size()) / *s / 1e9;
}

std::optional<double> Results::speedup(const Case& c, std::string_view engine) const {
    // The engine's time is the numerator, so 30 us against seekra's 10 us gives 3, and a value
    // below 1 means seekra is slower.
    return ratio(seconds(c, engine), seconds(c, "seekra"));
}

const Case* Results::inForm(const Case& c, Direction direction, Fold fold) const {
    for (const Case& other : cases_) {
        // The name has to identify the case across forms, as nothing else about it is compared.
        // The pointer returned leads into the vector given to the constructor and lasts only as
        // long as its elements stay in place.
        if (other.name == c.name && other.form.direction == direction && other.form.fold == fold) return &other;
    }
    return nullptr;
}

std::optional<double> Results::backwardOverForward(const Case& backward) const {
    // With a match present, each direction could stop after a different distance, and the times
    // would no longer cover the same work.
    if (backward.form.direction != Direction::Backward || backward.expected != kNoMatch) return std::nullopt;
    const Case* forward = inForm(backward, Direction::Forward, backward.form.fold);
    if (!forward || forward->expected != kNoMatch) return std::nullopt;
    return ratio(seconds(backward, "seekra"), seconds(*forward, "seekra"));
}

std::optional<double> Results::oneShotOverMemmem(const Case& c) const {
    const Case* forward = inForm(c, Direction::Forward, Fold::Exact);
    return forward ? ratio(seconds(c, "oneshot"), seconds(*forward, "memmem")) : std::nullopt;
}

}  // namespace bench
