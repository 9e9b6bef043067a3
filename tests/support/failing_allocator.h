// SPDX-License-Identifier: MIT
// The library's heap, failing on demand, for the test binaries that link the
// library statically: failing_allocator.cpp defines the library's
// allocateBytes and releaseBytes, which the linker then takes in place of the
// library's own. Link it into such a binary and nowhere else.
#pragma once

namespace seekra::test {

// Lets `count` more allocations succeed, then fails every one after them
// until stopFailing().
void failAllocationsAfter(int count);
void stopFailing();

// Blocks the library has taken from its heap and not yet given back.
long liveAllocations();

}  // namespace seekra::test
