// SPDX-License-Identifier: MIT
// Memory fenced by inaccessible pages on both sides, so that a search that
// reads one byte before or after the bytes it was given crashes the test
// instead of passing by luck.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace seekra::test {

class GuardedRegion {
public:
    // Room for at least capacity bytes between the two fences. Large
    // capacities are reserved lazily: only the pages written are backed.
    // Fails the test (and leaves data() null) when the mapping is refused.
    explicit GuardedRegion(std::size_t capacity);
    ~GuardedRegion();
    GuardedRegion(const GuardedRegion&) = delete;
    GuardedRegion& operator=(const GuardedRegion&) = delete;

    bool valid() const { return begin_ != nullptr; }

    // size bytes whose last byte touches the upper fence.
    std::uint8_t* flushWithEnd(std::size_t size) const { return end_ - size; }
    // size bytes whose first byte touches the lower fence.
    std::uint8_t* flushWithStart() const { return begin_; }

    // Copies bytes flush against the chosen fence and returns their address.
    const std::uint8_t* place(std::string_view bytes, bool againstEnd) const;

private:
    std::uint8_t* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    std::uint8_t* begin_ = nullptr;
    std::uint8_t* end_ = nullptr;
};

}  // namespace seekra::test
