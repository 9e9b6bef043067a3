// SPDX-License-Identifier: MIT
// Asks the library's own choice, built into a library of its own: the
// library's internal headers sit on its include path, and they must not be
// on the path of the rest of the benchmark, whose system headers they would
// shadow (the library has its own assert.h).
#include "scan_path_name.h"

#include <scan_path.h>

namespace bench {

const char* activeScanPathName() { return seekra::activeScanPath().name; }

}  // namespace bench
