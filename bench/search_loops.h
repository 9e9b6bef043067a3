// SPDX-License-Identifier: MIT
// Turns an engine's search over one range into the timed call of a case: one
// search over the whole haystack, or a count of every match, each search
// resuming past the last one, the same way for every engine.
#pragma once

#include <cstddef>
#include <utility>

#include "case.h"
#include "engines.h"

namespace bench {

inline std::ptrdiff_t offsetIn(const Haystack& haystack, const void* match) {
    return match ? static_cast<const unsigned char*>(match) - haystack.data() : kNoMatch;
}

// inRange(begin, length) returns the first (forward case) or last (backward
// case) match inside [begin, begin + length), or null; it is never called on
// a range shorter than the needle.
template <typename InRange>
Search makeSearch(const Case& c, InRange inRange) {
    const HaystackPtr haystack = c.haystack;
    const std::size_t m = c.needle.size();
    if (c.task == Task::Find) {
        return [haystack, m, inRange]() -> std::ptrdiff_t {
            if (haystack->size() < m) return kNoMatch;
            return offsetIn(*haystack, inRange(haystack->data(), haystack->size()));
        };
    }
    if (isForward(c)) {
        return [haystack, m, inRange]() -> std::ptrdiff_t {
            std::ptrdiff_t count = 0;
            const unsigned char* from = haystack->data();
            const unsigned char* const end = from + haystack->size();
            while (static_cast<std::size_t>(end - from) >= m) {
                const unsigned char* at = inRange(from, static_cast<std::size_t>(end - from));
                if (!at) break;
                ++count;
                from = at + m;
            }
            return count;
        };
    }
    return [haystack, m, inRange]() -> std::ptrdiff_t {
        std::ptrdiff_t count = 0;
        const unsigned char* const begin = haystack->data();
        std::size_t length = haystack->size();
        while (length >= m) {
            const unsigned char* at = inRange(begin, length);
            if (!at) break;
            ++count;
            length = static_cast<std::size_t>(at - begin);
        }
        return count;
    };
}

}  // namespace bench
