// SPDX-License-Identifier: MIT
// A run's results seen case by case: the time or throughput of each engine on
// a case, and the ratios the table and the targets are made of.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "case.h"
#include "measurements.h"

namespace bench {

class Results {
public:
    Results(const Measurements& measurements, const std::vector<Case>& cases)
        : measurements_(measurements), cases_(cases) {}

    const std::vector<Case>& cases() const { return cases_; }

    // Seconds per call of an engine on a case; "memchr" is the haystack's
    // ceiling. Nothing when it did not run, did not fit, or failed.
    std::optional<double> seconds(const Case& c, std::string_view engine) const;
    // Whether the engine gave a wrong answer or could not be prepared.
    bool failed(const Case& c, std::string_view engine) const;
    // Gigabytes (10^9 bytes) of haystack per second.
    std::optional<double> gigabytesPerSecond(const Case& c, std::string_view engine) const;
    // How many times faster seekra (through a handle) is than the engine.
    std::optional<double> speedup(const Case& c, std::string_view engine) const;
    // The same case in another form (same name), if there is one.
    const Case* inForm(const Case& c, Direction direction, Fold fold) const;
    // Backward time over forward time with seekra, for a needle absent in
    // both directions.
    std::optional<double> backwardOverForward(const Case& backward) const;
    // The one-shot call's time over memmem's on the forward exact form of the
    // same case.
    std::optional<double> oneShotOverMemmem(const Case& c) const;

private:
    const Measurements& measurements_;
    const std::vector<Case>& cases_;
};

std::optional<double> ratio(std::optional<double> numerator, std::optional<double> denominator);

}  // namespace bench
