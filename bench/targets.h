// SPDX-License-Identifier: MIT
// The speed targets, checked against a run's results and printed as PASS or
// MISS. Informational: a MISS never changes the exit status.
#pragma once

#include <ostream>

#include "results.h"

namespace bench {

void printTargets(std::ostream& out, const Results& results);

}  // namespace bench
