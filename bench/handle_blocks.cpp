// SPDX-License-Identifier: MIT
// Built beside scan_path_name.cpp, with the library's internal headers: the
// record's layout is the library's own, read here and nowhere else in the
// benchmark. Counting the blocks rather than hooking the allocator leaves
// every other row's calls to malloc as they are.
#include "handle_blocks.h"

#include <malloc.h>

#include <initializer_list>

#include <find_pattern.h>

namespace bench {

std::size_t handleHeapBytes(FindHandle handle) {
    const auto* record = reinterpret_cast<const seekra::FindPattern*>(handle);
    if (record == nullptr) return 0;
    std::size_t bytes = malloc_usable_size(const_cast<seekra::FindPattern*>(record));
    for (void* block : {static_cast<void*>(record->pattern), static_cast<void*>(record->upperPattern),
                        static_cast<void*>(record->plan.grams), static_cast<void*>(record->plan.qgrams)}) {
        if (block != nullptr) bytes += malloc_usable_size(block);
    }
    return bytes;
}

}  // namespace bench
