// SPDX-License-Identifier: MIT
// Table mode's report: one section for each form of search, one row for each
// case, throughput for each engine and seekra's ratio to each peer.
#pragma once

#include <ostream>

#include "results.h"

namespace bench {

void printTable(std::ostream& out, const Results& results);

}  // namespace bench
