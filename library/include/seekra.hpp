// SPDX-License-Identifier: MIT
/*
 * seekra.hpp: a header-only C++17 interface over seekra.h. It adds nothing
 * to the library's binary interface: everything here is inline and calls only
 * the fourteen C functions.
 *
 *  - seekra::find, find_ic, rfind, rfind_ic: one-shot searches.
 *  - seekra::contains, contains_ic: whether a one-shot search finds a match.
 *  - seekra::finder: a compiled pattern (it owns a FindHandle), searched any
 *    number of times, and iterated over all non-overlapping matches forwards
 *    (matches, matches_ic) or backwards (rmatches, rmatches_ic), or counted
 *    (count, count_ic, rcount, rcount_ic).
 *  - seekra::searcher, seekra::searcher_ic: searchers for std::search.
 *
 * Conventions, on top of those of seekra.h:
 *
 *  - Text and patterns are seekra::byte_view: a std::string_view, a pointer
 *    to a NUL-terminated char string, a pointer and a size, an array of char
 *    (or char8_t), or any contiguous container of char, signed char,
 *    unsigned char, char8_t or std::byte (std::string, std::vector,
 *    std::array, std::span, ...).
 *  - An array of char or char8_t is a string: its bytes up to its first zero
 *    byte, or all of them when it holds none. A string literal therefore
 *    means its characters without the final NUL, and no array is read past
 *    its end. To search an array's every byte, zeros included, pass its
 *    pointer and size.
 *  - Results are the offset of the match's first byte from the start of the
 *    text, or std::nullopt. Backward searches are given the whole text, not
 *    its last byte: the C interface's end pointer is worked out here.
 *  - Sizes are std::size_t. Text longer than the C interface's 32-bit count
 *    is searched in chunks that overlap by the pattern's length less one
 *    byte, which gives the same result as one search over the whole.
 *    Patterns are limited to 0xFFFFFFFF bytes.
 *  - As in seekra.h, an empty pattern matches nothing, searcher included
 *    (where std::default_searcher would match it at the start).
 *  - The one-shot functions never throw: no match and no memory both give
 *    std::nullopt, as in C. A finder reports allocation failure by throwing
 *    std::bad_alloc from its constructor, and never throws after that.
 *  - A searcher reads its sequences as one block of memory, so it accepts
 *    only iterators known to be contiguous. From C++20 that is any
 *    std::contiguous_iterator. C++17 cannot ask an iterator, so there it is
 *    pointers and the iterators of std::vector, std::basic_string and
 *    std::basic_string_view of char or char8_t (std::array's iterators are
 *    pointers in libstdc++ and libc++); anything else, std::deque's
 *    iterators among them, does not compile.
 *  - A match range keeps a view of its text and its finder's handle, so it
 *    cannot be made from a temporary that owns its bytes (a std::string or
 *    std::vector returned by a call), nor from a temporary finder: either
 *    would compile and then read freed memory. Nor does a temporary finder
 *    give out its handle.
 */
#ifndef SEEKRA_HPP
#define SEEKRA_HPP

#if defined(_MSVC_LANG) ? _MSVC_LANG < 201703L : __cplusplus < 201703L
#error "seekra.hpp needs C++17 or later"
#endif

#include <seekra.h>
#include <seekra_version.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>
#if defined(__has_include)
#if __has_include(<version>)
#include <version>
#endif
#endif
#if defined(__cpp_lib_ranges)
#include <ranges>
#endif

namespace seekra {

namespace detail {

template <class T>
inline constexpr bool is_char_v = std::is_same_v<std::remove_cv_t<T>, char>
#if defined(__cpp_char8_t)
                                  || std::is_same_v<std::remove_cv_t<T>, char8_t>
#endif
    ;

template <class T>
inline constexpr bool is_byte_v = is_char_v<T> || std::is_same_v<std::remove_cv_t<T>, signed char> ||
                                  std::is_same_v<std::remove_cv_t<T>, unsigned char> ||
                                  std::is_same_v<std::remove_cv_t<T>, std::byte>;

// Arrays of the character types that have string literals.
template <class T>
inline constexpr bool is_char_array_v = std::is_array_v<T> && is_char_v<std::remove_extent_t<T>>;

// Pointers that stand for a NUL-terminated string.
template <class P>
inline constexpr bool is_string_pointer_v = std::is_same_v<P, const char*> || std::is_same_v<P, char*>;

template <class C, class = void>
inline constexpr bool is_byte_container_v = false;
template <class C>
inline constexpr bool is_byte_container_v<
    C, std::void_t<decltype(std::data(std::declval<const C&>())), decltype(std::size(std::declval<const C&>()))>> =
    std::is_pointer_v<decltype(std::data(std::declval<const C&>()))> &&
    is_byte_v<std::remove_pointer_t<decltype(std::data(std::declval<const C&>()))>>;

// Whether [first, last) is one block of memory (see the header comment).
#if defined(__cpp_lib_concepts)
template <class It>
inline constexpr bool is_contiguous_iterator_v = std::contiguous_iterator<It>;
#else
template <class It, class = void>
inline constexpr bool is_contiguous_iterator_v = std::is_pointer_v<It>;
template <class It>
inline constexpr bool is_contiguous_iterator_v<It, std::void_t<typename std::iterator_traits<It>::value_type>> = [] {
    using value = typename std::iterator_traits<It>::value_type;
    if constexpr (std::is_pointer_v<It>) {
        return true;
    } else if constexpr (!is_byte_v<value>) {
        return false;
    } else {
        bool of_string = false;
        if constexpr (is_char_v<value>) {
            of_string = std::is_same_v<It, typename std::basic_string<value>::iterator> ||
                        std::is_same_v<It, typename std::basic_string<value>::const_iterator> ||
                        std::is_same_v<It, typename std::basic_string_view<value>::const_iterator>;
        }
        return of_string || std::is_same_v<It, typename std::vector<value>::iterator> ||
               std::is_same_v<It, typename std::vector<value>::const_iterator>;
    }
}();
#endif

template <class It, class = void>
inline constexpr bool is_byte_iterator_v = false;
template <class It>
inline constexpr bool is_byte_iterator_v<It, std::void_t<typename std::iterator_traits<It>::value_type>> =
    is_contiguous_iterator_v<It> && is_byte_v<typename std::iterator_traits<It>::value_type>;

// The most one call of the C interface can take.
inline constexpr std::size_t max_chunk = UINT32_MAX;

// The bytes one call searches: never more than limit nor a 32-bit count,
// never fewer than the pattern, so that a chunk holds at least one possible
// match. Only tests pass a limit below max_chunk, to cross chunk boundaries
// in small texts.
constexpr std::size_t chunk_for(std::size_t limit, std::size_t pattern_size) noexcept {
    return std::max(std::min(limit, max_chunk), pattern_size);
}

// The bytes of a char array before its first zero byte, never past its end.
inline std::size_t string_length(const void* array, std::size_t extent) noexcept {
    const void* zero = std::memchr(array, 0, extent);
    return zero == nullptr ? extent : static_cast<std::size_t>(static_cast<const unsigned char*>(zero) -
                                                               static_cast<const unsigned char*>(array));
}

}  // namespace detail

// A read-only view of bytes. It does not own them: they must outlive it.
class byte_view {
public:
    constexpr byte_view() noexcept = default;
    byte_view(const void* data, std::size_t size) noexcept
        : data_(static_cast<const unsigned char*>(data)), size_(size) {}
    byte_view(std::string_view text) noexcept : byte_view(text.data(), text.size()) {}
    // The bytes before the first zero byte; a null pointer is empty. A
    // template, so that an array is not taken for a pointer to its first byte.
    template <class P, std::enable_if_t<detail::is_string_pointer_v<P>, int> = 0>
    byte_view(const P& text) noexcept : byte_view(text, text == nullptr ? 0 : std::strlen(text)) {}
    // A string: the bytes before the first zero byte, or all N.
    template <class Char, std::size_t N, std::enable_if_t<detail::is_char_v<Char>, int> = 0>
    byte_view(Char (&text)[N]) noexcept : byte_view(text, detail::string_length(text, N)) {}
    template <class Bytes,
              std::enable_if_t<detail::is_byte_container_v<Bytes> && !detail::is_char_array_v<Bytes> &&
                                   !std::is_convertible_v<const Bytes&, const char*> &&
                                   !std::is_same_v<Bytes, byte_view>,
                               int> = 0>
    byte_view(const Bytes& bytes) noexcept
        : byte_view(std::data(bytes), std::size(bytes)) {}

    [[nodiscard]] const unsigned char* data() const noexcept { return data_; }
    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }

private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

namespace detail {

enum class kind { forward, forward_ic, backward, backward_ic };

constexpr bool is_backward(kind k) noexcept { return k == kind::backward || k == kind::backward_ic; }

inline std::optional<std::size_t> offset_in(byte_view text, const void* match) noexcept {
    if (match == nullptr) return std::nullopt;
    return static_cast<std::size_t>(static_cast<const unsigned char*>(match) - text.data());
}

// Runs search(region, count) over text in chunks of chunk_for(limit,
// pattern_size) bytes and returns the first match forwards or the last
// backwards. Consecutive chunks share pattern_size - 1 bytes, so every
// possible start of a match is tried in exactly one chunk, in order; the
// first chunk with a match therefore holds the overall answer.
template <kind K, class Search>
std::optional<std::size_t> in_chunks(byte_view text, std::size_t pattern_size, std::size_t limit,
                                     Search search) noexcept {
    if (pattern_size == 0 || pattern_size > text.size()) return std::nullopt;
    const std::size_t chunk = chunk_for(limit, pattern_size);
    const std::size_t step = chunk - (pattern_size - 1);
    const unsigned char* const bytes = text.data();
    if constexpr (!is_backward(K)) {
        for (std::size_t first = 0;; first += step) {
            const std::size_t count = std::min(chunk, text.size() - first);
            if (const void* match = search(bytes + first, static_cast<std::uint32_t>(count))) {
                return offset_in(text, match);
            }
            if (first + count == text.size()) return std::nullopt;
        }
    } else {
        // end is one past the chunk's last byte; the C interface takes the last byte itself.
        for (std::size_t end = text.size();; end -= step) {
            const std::size_t count = std::min(chunk, end);
            if (const void* match = search(bytes + end - 1, static_cast<std::uint32_t>(count))) {
                return offset_in(text, match);
            }
            if (count == end) return std::nullopt;
        }
    }
}

template <kind K>
std::optional<std::size_t> search_handle(FindHandle handle, std::size_t pattern_size, byte_view text,
                                         std::size_t limit = max_chunk) noexcept {
    return in_chunks<K>(text, pattern_size, limit, [handle](const void* region, std::uint32_t count) -> const void* {
        switch (K) {
            case kind::forward: return ::Find(handle, region, count);
            case kind::forward_ic: return ::FindIC(handle, region, count);
            case kind::backward: return ::FindBackward(handle, region, count);
            case kind::backward_ic: return ::FindBackwardIC(handle, region, count);
        }
        return nullptr;
    });
}

// One-shot: a single call of the C interface when the text fits one, else a
// handle compiled once for all the chunks.
template <kind K>
std::optional<std::size_t> search_once(byte_view text, byte_view pattern, std::size_t limit = max_chunk) noexcept {
    if (pattern.empty() || pattern.size() > text.size() || pattern.size() > UINT32_MAX) return std::nullopt;
    if (text.size() > chunk_for(limit, pattern.size())) {
        const FindHandle handle = ::CreateFindHandle(pattern.data(), static_cast<std::uint32_t>(pattern.size()));
        if (handle == nullptr) return std::nullopt;
        const auto result = search_handle<K>(handle, pattern.size(), text, limit);
        ::FreeFindHandle(handle);
        return result;
    }
    const auto m = static_cast<std::uint32_t>(pattern.size());
    const auto n = static_cast<std::uint32_t>(text.size());
    const unsigned char* const last = text.data() + (text.size() - 1);
    switch (K) {
        case kind::forward: return offset_in(text, ::Find2(pattern.data(), m, text.data(), n));
        case kind::forward_ic: return offset_in(text, ::FindIC2(pattern.data(), m, text.data(), n));
        case kind::backward: return offset_in(text, ::FindBackward2(pattern.data(), m, last, n));
        case kind::backward_ic: return offset_in(text, ::FindBackwardIC2(pattern.data(), m, last, n));
    }
    return std::nullopt;
}

// The same for a NUL-terminated pattern, through the C interface's own
// functions for one.
template <kind K>
std::optional<std::size_t> search_once(byte_view text, const char* pattern, std::size_t limit = max_chunk) noexcept {
    if (pattern == nullptr || text.empty()) return std::nullopt;
    if (text.size() > chunk_for(limit, 0)) return search_once<K>(text, byte_view(pattern), limit);
    const auto n = static_cast<std::uint32_t>(text.size());
    const unsigned char* const last = text.data() + (text.size() - 1);
    switch (K) {
        case kind::forward: return offset_in(text, ::Find3(pattern, text.data(), n));
        case kind::forward_ic: return offset_in(text, ::FindIC3(pattern, text.data(), n));
        case kind::backward: return offset_in(text, ::FindBackward3(pattern, last, n));
        case kind::backward_ic: return offset_in(text, ::FindBackwardIC3(pattern, last, n));
    }
    return std::nullopt;
}

// [first, last) of a contiguous byte sequence as a byte_view.
template <class It, std::enable_if_t<is_byte_iterator_v<It>, int> = 0>
byte_view view_of(It first, It last) noexcept {
    if (first == last) return byte_view();
    return byte_view(std::addressof(*first), static_cast<std::size_t>(last - first));
}

// Types whose rvalues still refer to bytes that outlive them.
template <class T>
inline constexpr bool is_view_v =
    std::is_same_v<T, byte_view> || std::is_pointer_v<T> || std::is_array_v<T>
#if defined(__cpp_lib_ranges)
    || std::ranges::borrowed_range<T>
#endif
    ;
template <class C, class Traits>
inline constexpr bool is_view_v<std::basic_string_view<C, Traits>> = true;

// An argument that would leave a match range reading freed memory.
template <class Text>
inline constexpr bool is_owning_temporary_v =
    !std::is_lvalue_reference_v<Text> && !is_view_v<std::remove_cv_t<std::remove_reference_t<Text>>>;

}  // namespace detail

// One-shot searches: the offset of the first (find) or last (rfind) match of
// pattern in text, or std::nullopt. The _ic forms compare ASCII letters
// without regard to case. A pointer to char as the pattern goes to the C
// interface's NUL-terminated forms (a template, so that arrays go to
// byte_view, which never reads past them).
[[nodiscard]] inline std::optional<std::size_t> find(byte_view text, byte_view pattern) noexcept {
    return detail::search_once<detail::kind::forward>(text, pattern);
}
[[nodiscard]] inline std::optional<std::size_t> find_ic(byte_view text, byte_view pattern) noexcept {
    return detail::search_once<detail::kind::forward_ic>(text, pattern);
}
[[nodiscard]] inline std::optional<std::size_t> rfind(byte_view text, byte_view pattern) noexcept {
    return detail::search_once<detail::kind::backward>(text, pattern);
}
[[nodiscard]] inline std::optional<std::size_t> rfind_ic(byte_view text, byte_view pattern) noexcept {
    return detail::search_once<detail::kind::backward_ic>(text, pattern);
}
template <class P, std::enable_if_t<detail::is_string_pointer_v<P>, int> = 0>
[[nodiscard]] std::optional<std::size_t> find(byte_view text, const P& pattern) noexcept {
    return detail::search_once<detail::kind::forward>(text, pattern);
}
template <class P, std::enable_if_t<detail::is_string_pointer_v<P>, int> = 0>
[[nodiscard]] std::optional<std::size_t> find_ic(byte_view text, const P& pattern) noexcept {
    return detail::search_once<detail::kind::forward_ic>(text, pattern);
}
template <class P, std::enable_if_t<detail::is_string_pointer_v<P>, int> = 0>
[[nodiscard]] std::optional<std::size_t> rfind(byte_view text, const P& pattern) noexcept {
    return detail::search_once<detail::kind::backward>(text, pattern);
}
template <class P, std::enable_if_t<detail::is_string_pointer_v<P>, int> = 0>
[[nodiscard]] std::optional<std::size_t> rfind_ic(byte_view text, const P& pattern) noexcept {
    return detail::search_once<detail::kind::backward_ic>(text, pattern);
}

// Whether text holds pattern at all. A one-shot search: to ask many texts,
// compile a finder.
[[nodiscard]] inline bool contains(byte_view text, byte_view pattern) noexcept { return find(text, pattern).has_value(); }
[[nodiscard]] inline bool contains_ic(byte_view text, byte_view pattern) noexcept {
    return find_ic(text, pattern).has_value();
}

namespace detail {

// What a match_range and each of its iterators carry: a few words, so that
// an iterator copies it rather than pointing back at its range.
struct match_walk {
    FindHandle handle = nullptr;
    std::size_t pattern_size = 0;
    byte_view text;
    kind direction = kind::forward;
    std::size_t chunk_limit = max_chunk;

    std::optional<std::size_t> search(byte_view region) const noexcept {
        switch (direction) {
            case kind::forward: return search_handle<kind::forward>(handle, pattern_size, region, chunk_limit);
            case kind::forward_ic: return search_handle<kind::forward_ic>(handle, pattern_size, region, chunk_limit);
            case kind::backward: return search_handle<kind::backward>(handle, pattern_size, region, chunk_limit);
            case kind::backward_ic: return search_handle<kind::backward_ic>(handle, pattern_size, region, chunk_limit);
        }
        return std::nullopt;
    }

    // The match after the one at offset at: in the bytes past its end
    // (forwards) or before its start (backwards).
    std::optional<std::size_t> next(std::size_t at) const noexcept {
        if (is_backward(direction)) return search(byte_view(text.data(), at));
        const std::size_t resume = at + pattern_size;
        const auto match = search(byte_view(text.data() + resume, text.size() - resume));
        return match ? std::optional<std::size_t>(resume + *match) : std::nullopt;
    }
};

}  // namespace detail

// The offsets of all non-overlapping matches of a finder's pattern in a text,
// in the order of the search: ascending for matches, descending for
// rmatches. Each search resumes past the previous match (forwards) or before
// it (backwards), so backward iteration pairs matches from the end. The finder
// and the text must outlive the range and its iterators.
class [[nodiscard]] match_range {
public:
    class iterator {
    public:
        // Dereferencing yields a value, so as a legacy iterator it is an input
        // iterator; it is multi-pass, a forward iterator to C++20 ranges.
        using iterator_category = std::input_iterator_tag;
        using iterator_concept = std::forward_iterator_tag;
        using value_type = std::size_t;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::size_t;

        iterator() noexcept = default;

        [[nodiscard]] std::size_t operator*() const noexcept { return *at_; }
        iterator& operator++() noexcept {
            at_ = walk_.next(*at_);
            return *this;
        }
        iterator operator++(int) noexcept {
            iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) noexcept { return a.at_ == b.at_; }
        friend bool operator!=(const iterator& a, const iterator& b) noexcept { return !(a == b); }

    private:
        friend class match_range;
        iterator(const detail::match_walk& walk, std::optional<std::size_t> at) noexcept : walk_(walk), at_(at) {}

        detail::match_walk walk_;
        std::optional<std::size_t> at_;  // nullopt: the end
    };

    match_range() noexcept = default;
    // What finder's matches functions make; tests make ranges with small
    // chunks through it.
    explicit match_range(const detail::match_walk& walk) noexcept : walk_(walk) {}

    [[nodiscard]] iterator begin() const noexcept { return iterator(walk_, walk_.search(walk_.text)); }
    [[nodiscard]] iterator end() const noexcept { return iterator(walk_, std::nullopt); }

private:
    detail::match_walk walk_;
};

// A compiled pattern: build once, search any number of times, from any
// number of threads at once. Move-only; a moved-from finder matches nothing.
class finder {
public:
    // Copies the pattern. Throws std::bad_alloc when the library cannot
    // allocate it, std::length_error beyond 0xFFFFFFFF bytes.
    explicit finder(byte_view pattern) : size_(pattern.size()) {
        if (pattern.size() > UINT32_MAX) throw std::length_error("seekra::finder: pattern longer than 0xFFFFFFFF bytes");
        // A non-null pointer even for an empty pattern: the C interface copies from it.
        handle_ = ::CreateFindHandle(pattern.empty() ? "" : static_cast<const void*>(pattern.data()),
                                     static_cast<std::uint32_t>(pattern.size()));
        if (handle_ == nullptr) throw std::bad_alloc();
    }
    finder(const void* pattern, std::size_t size) : finder(byte_view(pattern, size)) {}

    finder(finder&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    finder& operator=(finder&& other) noexcept {
        finder taken(std::move(other));
        std::swap(handle_, taken.handle_);
        std::swap(size_, taken.size_);
        return *this;
    }
    finder(const finder&) = delete;
    finder& operator=(const finder&) = delete;
    ~finder() { ::FreeFindHandle(handle_); }

    // The pattern's length in bytes.
    [[nodiscard]] std::size_t size() const noexcept { return size_; }
    // The handle, for the C interface; it stays the finder's, so a temporary
    // finder has none to give.
    [[nodiscard]] FindHandle handle() const& noexcept { return handle_; }
    FindHandle handle() const&& = delete;

    [[nodiscard]] std::optional<std::size_t> find(byte_view text) const noexcept {
        return detail::search_handle<detail::kind::forward>(handle_, size_, text);
    }
    [[nodiscard]] std::optional<std::size_t> find_ic(byte_view text) const noexcept {
        return detail::search_handle<detail::kind::forward_ic>(handle_, size_, text);
    }
    [[nodiscard]] std::optional<std::size_t> rfind(byte_view text) const noexcept {
        return detail::search_handle<detail::kind::backward>(handle_, size_, text);
    }
    [[nodiscard]] std::optional<std::size_t> rfind_ic(byte_view text) const noexcept {
        return detail::search_handle<detail::kind::backward_ic>(handle_, size_, text);
    }
    [[nodiscard]] std::optional<std::size_t> find(const void* text, std::size_t size) const noexcept {
        return find(byte_view(text, size));
    }
    [[nodiscard]] std::optional<std::size_t> find_ic(const void* text, std::size_t size) const noexcept {
        return find_ic(byte_view(text, size));
    }
    [[nodiscard]] std::optional<std::size_t> rfind(const void* text, std::size_t size) const noexcept {
        return rfind(byte_view(text, size));
    }
    [[nodiscard]] std::optional<std::size_t> rfind_ic(const void* text, std::size_t size) const noexcept {
        return rfind_ic(byte_view(text, size));
    }

    [[nodiscard]] bool contains(byte_view text) const noexcept { return find(text).has_value(); }
    [[nodiscard]] bool contains_ic(byte_view text) const noexcept { return find_ic(text).has_value(); }

    match_range matches(byte_view text) const& noexcept { return walk(text, detail::kind::forward); }
    match_range matches_ic(byte_view text) const& noexcept { return walk(text, detail::kind::forward_ic); }
    match_range rmatches(byte_view text) const& noexcept { return walk(text, detail::kind::backward); }
    match_range rmatches_ic(byte_view text) const& noexcept { return walk(text, detail::kind::backward_ic); }
    // A range over a temporary that owns its bytes would outlive them.
    template <class Text, std::enable_if_t<detail::is_owning_temporary_v<Text>, int> = 0>
    match_range matches(Text&&) const& = delete;
    template <class Text, std::enable_if_t<detail::is_owning_temporary_v<Text>, int> = 0>
    match_range matches_ic(Text&&) const& = delete;
    template <class Text, std::enable_if_t<detail::is_owning_temporary_v<Text>, int> = 0>
    match_range rmatches(Text&&) const& = delete;
    template <class Text, std::enable_if_t<detail::is_owning_temporary_v<Text>, int> = 0>
    match_range rmatches_ic(Text&&) const& = delete;
    // A range from a temporary finder would outlive the handle it searches
    // with (a range-for over one frees the finder before the first search),
    // whatever the text; the forms taking byte_view catch braced texts.
    match_range matches(byte_view) const&& = delete;
    match_range matches_ic(byte_view) const&& = delete;
    match_range rmatches(byte_view) const&& = delete;
    match_range rmatches_ic(byte_view) const&& = delete;
    template <class Text>
    match_range matches(Text&&) const&& = delete;
    template <class Text>
    match_range matches_ic(Text&&) const&& = delete;
    template <class Text>
    match_range rmatches(Text&&) const&& = delete;
    template <class Text>
    match_range rmatches_ic(Text&&) const&& = delete;

    // How many matches the range of the same name walks: the non-overlapping
    // matches found forwards (count) or paired from the end (rcount).
    [[nodiscard]] std::size_t count(byte_view text) const noexcept { return tally(matches(text)); }
    [[nodiscard]] std::size_t count_ic(byte_view text) const noexcept { return tally(matches_ic(text)); }
    [[nodiscard]] std::size_t rcount(byte_view text) const noexcept { return tally(rmatches(text)); }
    [[nodiscard]] std::size_t rcount_ic(byte_view text) const noexcept { return tally(rmatches_ic(text)); }

private:
    match_range walk(byte_view text, detail::kind direction) const noexcept {
        return match_range(detail::match_walk{handle_, size_, text, direction, detail::max_chunk});
    }
    static std::size_t tally(const match_range& range) noexcept {
        std::size_t matches = 0;
        for (auto at = range.begin(); at != range.end(); ++at) ++matches;
        return matches;
    }

    FindHandle handle_ = nullptr;
    std::size_t size_ = 0;
};

// Searchers for std::search (the C++17 searcher protocol) over contiguous
// sequences of bytes: std::search(text.begin(), text.end(),
// seekra::searcher(pattern.begin(), pattern.end())) returns an iterator to the
// first match, or text.end(). Called directly, a searcher returns the pair of
// iterators bounding the first match, or {last, last}. Only iterators known
// to be contiguous are accepted (see the header comment).
// Move-only, like the finder it holds.
template <bool IgnoreCase>
class basic_searcher {
public:
    template <class PatternIt, std::enable_if_t<detail::is_byte_iterator_v<PatternIt>, int> = 0>
    basic_searcher(PatternIt first, PatternIt last) : finder_(detail::view_of(first, last)) {}

    template <class It, std::enable_if_t<detail::is_byte_iterator_v<It>, int> = 0>
    [[nodiscard]] std::pair<It, It> operator()(It first, It last) const {
        const byte_view text = detail::view_of(first, last);
        const auto at = IgnoreCase ? finder_.find_ic(text) : finder_.find(text);
        if (!at) return {last, last};
        const It match = first + static_cast<typename std::iterator_traits<It>::difference_type>(*at);
        return {match, match + static_cast<typename std::iterator_traits<It>::difference_type>(finder_.size())};
    }

private:
    finder finder_;
};

using searcher = basic_searcher<false>;
using searcher_ic = basic_searcher<true>;

}  // namespace seekra

#endif  // SEEKRA_HPP
