// SPDX-License-Identifier: MIT
// Uses of the C++ layer that must not compile: each MISUSE_ macro picks one,
// and the test runs the compiler expecting its diagnostic. MEMBER names the
// finder member a misuse goes through (matches by default). With MISUSE_none
// the file must compile, so that a failure points at the misuse rather than
// at a typo.
#include <seekra.hpp>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#ifndef MEMBER
#define MEMBER matches
#endif

std::string makeText();
seekra::finder makeFinder();

void use() {
    const std::string text = "Tiger, Lion, Leopard";
    const seekra::finder lion("Lion");
#if defined(MISUSE_dropped_result)
    seekra::find(text, "Lion");  // a result dropped
#elif defined(MISUSE_dropped_range)
    lion.MEMBER(text);  // a range dropped
#elif defined(MISUSE_range_over_temporary)
    for (const std::size_t at : lion.MEMBER(makeText())) static_cast<void>(at);  // freed before the walk
#elif defined(MISUSE_range_of_temporary_finder)
    for (const std::size_t at : seekra::finder("Lion").MEMBER(text)) static_cast<void>(at);  // freed before the walk
#elif defined(MISUSE_range_of_returned_finder)
    const seekra::match_range range = makeFinder().MEMBER(std::string_view(text));  // freed at the semicolon
    static_cast<void>(range);
#elif defined(MISUSE_range_of_temporary_finder_braced)
    const seekra::match_range range = makeFinder().MEMBER({text.data(), text.size()});
    static_cast<void>(range);
#elif defined(MISUSE_range_of_moved_finder)
    seekra::finder leopard("Leopard");
    const seekra::match_range range = std::move(leopard).MEMBER(text);  // the finder may be freed
    static_cast<void>(range);
#elif defined(MISUSE_handle_of_temporary_finder)
    const FindHandle handle = makeFinder().handle();  // freed at the semicolon
    static_cast<void>(handle);
#elif defined(MISUSE_search_over_deque)
    const std::deque<char> pieces(text.begin(), text.end());  // not one block of memory
    static_cast<void>(std::search(pieces.begin(), pieces.end(), seekra::searcher(text.begin(), text.end())));
#else
    static_cast<void>(seekra::find(text, "Lion"));
    for (const std::size_t at : lion.matches(text)) static_cast<void>(at);
    for (const std::size_t at : lion.matches_ic(std::string_view(text))) static_cast<void>(at);
    for (const std::size_t at : lion.rmatches({text.data(), text.size()})) static_cast<void>(at);
    for (const std::size_t at : lion.rmatches_ic("a lion")) static_cast<void>(at);
    static_cast<void>(lion.handle());
    // A temporary finder's results that are values.
    static_cast<void>(makeFinder().count(text) + makeFinder().rcount_ic(makeText()));
    static_cast<void>(makeFinder().find(makeText()));
    static_cast<void>(std::search(text.begin(), text.end(), seekra::searcher(text.begin(), text.end())));
#endif
}
