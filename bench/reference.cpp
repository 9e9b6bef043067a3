// The naive search: try every alignment, compare every byte.
#include "reference.h"

namespace bench {
namespace {

// ASCII letters only, whatever the locale: the fold seekra, strcasestr in the
// C locale and Hyperscan's caseless mode share.
unsigned char fold(unsigned char c) {
    // Bytes from 0x80 up pass unchanged, so UTF-8 sequences still compare exactly when case is
    // ignored.
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The caller must ensure that at + needle.size() stays within the haystack; nothing is checked
// here.
bool matchesAt(std::string_view haystack, std::size_t at, std::string_view needle, Fold how) {
    for (std::size_t i = 0; i < needle.size(); ++i) {
        unsigned char text = static_cast<unsigned char>(haystack[at + i]);
        unsigned char want = static_cast<unsigned char>(needle[i]);
        if (how == Fold::IgnoreCase) {
            text = fold(text);
            want = fold(want);
        }
        if (text != want) return false;
    }
    return true;
}

}  // namespace

std::ptrdiff_t referenceFind(std::string_view haystack, std::string_view needle, Direction direction, Fold how) {
    // Must come before the subtraction below, which would wrap around for a needle longer than the
    // haystack.
    if (needle.empty() || needle.size() > haystack.size()) return kNoMatch;
    const std::size_t last = haystack.size() - needle.size();
    if (direction == Direction::Forward) {
        for (std::size_t at = 0; at <= last; ++at)
            if (matchesAt(haystack, at, needle, how)) return static_cast<std::ptrdiff_t>(at);
    } else {
        // The offset is unsigned, so it starts one too high and is tested before it is
        // decremented: with last = 7 the body sees 7 down to 0. A condition of at >= 0 would
        // always hold.
        for (std::size_t at = last + 1; at-- > 0;)
            if (matchesAt(haystack, at, needle, how)) return static_cast<std::ptrdiff_t>(at);
    }
    return kNoMatch;
}

std::size_t referenceCount(std::string_view haystack, std::string_view needle) {
    std::size_t count = 0;
    // An empty needle would match everywhere and advance by zero, so the loop would never end.
    if (needle.empty() || needle.size() > haystack.size()) return count;
    for (std::size_t at = 0; at + needle.size() <= haystack.size();) {
        if (matchesAt(haystack, at, needle, Fold::Exact)) {
            ++count;
            // Resumes after the whole match, so overlaps are not counted: "aa" in "aaaaa" is found
            // at 0 and 2, then 4 + 2 > 5 stops the loop with a count of 2.
            at += needle.size();
        } else {
            ++at;
        }
    }
    return count;
}

}  // namespace bench
