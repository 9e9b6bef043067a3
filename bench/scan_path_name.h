// SPDX-License-Identifier: MIT
// Which of seekra's scan paths runs on this machine, for the report's head.
#pragma once

namespace bench {

// As SEEKRA_SCAN_PATH spells it: "portable", "sse2", "avx2", ...
const char* activeScanPathName();

}  // namespace bench
