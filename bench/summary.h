// SPDX-License-Identifier: MIT
// The run in a few lines: seekra's ratio to each peer over the rows where
// the answer needs the whole scan, as a geometric mean with its range.
#pragma once

#include <ostream>

#include "results.h"

namespace bench {

void printSummary(std::ostream& out, const Results& results);

}  // namespace bench
