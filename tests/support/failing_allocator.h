// A global operator new that fails on demand, for the test binaries that link
// the library statically (so that the replacement is the allocator the
// library calls, on every platform). Link failing_allocator.cpp into such a
// binary and nowhere else: it replaces operator new for the whole program.
#pragma once

namespace seekra::test {

// Lets `count` more allocations succeed, then fails every one after them
// until stopFailing().
void failAllocationsAfter(int count);
void stopFailing();

// Blocks from operator new not yet given back to operator delete.
long liveAllocations();

}  // namespace seekra::test
