// SPDX-License-Identifier: MIT
// The Rust memchr crate's substring search as a peer, through the small C
// interface of the shim crate in memchr_crate/; built only when cargo and the
// crate's packaged sources are there.
#pragma once

#include <string_view>

#include "engines.h"

namespace bench {

// The crate's version, for the table's key.
std::string_view memchrCrateVersion();

bool memchrFinderFits(const Case& c);
bool memchrFinderRevFits(const Case& c);
bool memchrOneShotFits(const Case& c);
bool memchrOneShotRevFits(const Case& c);
Search prepareMemchrFinder(const Case& c);
Search prepareMemchrFinderRev(const Case& c);
Search prepareMemchrOneShot(const Case& c);
Search prepareMemchrOneShotRev(const Case& c);

}  // namespace bench
