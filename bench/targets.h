// SPDX-License-Identifier: MIT
// The speed targets, checked against a run's results and printed as PASS or
// MISS. Informational: a MISS never changes the exit status.
#pragma once

#include <ostream>

#include <vector>

#include "handle_costs.h"
#include "results.h"

namespace bench {

void printTargets(std::ostream& out, const Results& results);
// A handle's bytes and build time against bounds that grow with its pattern.
void printHandleTargets(std::ostream& out, const std::vector<HandleCost>& costs);

}  // namespace bench
