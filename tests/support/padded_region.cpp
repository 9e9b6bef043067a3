// SPDX-License-Identifier: MIT
#include "padded_region.h"

#include <gtest/gtest.h>

#include <string>

#include "guarded_region.h"

namespace seekra::test {

namespace {

// A padding byte that no pattern of the table holds, in any case.
constexpr char kPad = '\x7F';
// Room for the longest case of the table with its padding and outside bytes.
constexpr std::size_t kCapacity = 4096;

}  // namespace

// The table's offset counts from the case's own region, so the padding in front is added: a match
// at 3 behind 16 padding bytes is expected at 19. No match stays no match.
std::optional<std::uint32_t> PaddedRegion::expected(Kind kind) const {
    const std::optional<std::uint32_t> offset = expectedFor(source, kind);
    if (!offset) return std::nullopt;
    return static_cast<std::uint32_t>(*offset + padding.before);
}

std::ostream& operator<<(std::ostream& out, const PaddedRegion& region) {
    return out << "'" << region.source.pattern << "' in '" << region.source.region << "', padded "
               << region.padding.before << "/" << region.padding.after << ", against the "
               << (region.againstEnd ? "upper" : "lower") << " fence";
}

void forEachPadding(const Case& c, std::initializer_list<std::size_t> paddingsBefore,
                    std::initializer_list<std::size_t> paddingsAfter,
                    const std::function<void(const PaddedRegion&)>& visit) {
    // One mapping serves every call, so a layout's pointer is good only until the next is placed.
    static const GuardedRegion fences(kCapacity);
    ASSERT_TRUE(fences.valid());
    for (const std::size_t before : paddingsBefore) {
        for (const std::size_t after : paddingsAfter) {
            const std::string region = std::string(before, kPad) + c.region + std::string(after, kPad);
            const std::string memory = c.before + region + c.after;
            ASSERT_LE(memory.size(), kCapacity) << "a case too long for the fences";
            for (const bool againstEnd : {false, true}) {
                // Skips the outside bytes, which lie in memory but not in count. With 2 outside
                // bytes before, a padded region of 8 and 1 after, the upper layout starts 11 bytes
                // below the fence and first lies 9 below it.
                const std::uint8_t* first = fences.place(memory, againstEnd) + c.before.size();
                // The temporary refers to c rather than copying it, so visit must not keep it.
                visit({c, {before, after}, againstEnd, first, static_cast<std::uint32_t>(region.size())});
            }
        }
    }
}

}  // namespace seekra::test
