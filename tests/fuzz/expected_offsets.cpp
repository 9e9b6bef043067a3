// SPDX-License-Identifier: MIT
#include "expected_offsets.h"

namespace seekra::fuzz {

std::string_view upToZero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

ExpectedOffsets expectedOffsets(std::string_view pattern, std::string_view region) {
    ExpectedOffsets expected;
    for (const test::Kind kind : test::kAllKinds) {
        expected.offsets[0][static_cast<int>(kind)] = test::referenceSearch(kind, pattern, region);
        expected.offsets[1][static_cast<int>(kind)] = test::referenceSearch(kind, upToZero(pattern), region);
    }
    return expected;
}

}  // namespace seekra::fuzz
