// SPDX-License-Identifier: MIT
// The heap blocks a seekra handle owns, counted from the record itself.
#pragma once

#include <seekra.h>

#include <cstddef>

namespace bench {

// The usable size of every block the handle holds: its record, the two
// copies of its pattern and the tables a handle builds.
std::size_t handleHeapBytes(FindHandle handle);

}  // namespace bench
