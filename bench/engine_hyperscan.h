// SPDX-License-Identifier: MIT
// Hyperscan as a peer for the forward searches, built only when installed.
#pragma once

#include "engines.h"

namespace bench {

bool hyperscanFits(const Case& c);
Search prepareHyperscan(const Case& c);

}  // namespace bench
