// SPDX-License-Identifier: MIT
// Uses of the C++ layer that must not compile: each MISUSE_ macro picks one,
// and the test runs the compiler expecting its diagnostic. With MISUSE_none
// the file must compile, so that a failure points at the misuse rather than
// at a typo.
#include <seekra.hpp>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>

std::string makeText();

void use() {
    const std::string text = "Tiger, Lion, Leopard";
    const seekra::finder lion("Lion");
#if defined(MISUSE_dropped_result)
    seekra::find(text, "Lion");  // a result dropped
#elif defined(MISUSE_dropped_range)
    lion.matches(text);  // a range dropped
#elif defined(MISUSE_range_over_temporary)
    for (const std::size_t at : lion.matches(makeText())) static_cast<void>(at);  // freed before the walk
#elif defined(MISUSE_search_over_deque)
    const std::deque<char> pieces(text.begin(), text.end());  // not one block of memory
    static_cast<void>(std::search(pieces.begin(), pieces.end(), seekra::searcher(text.begin(), text.end())));
#else
    static_cast<void>(seekra::find(text, "Lion"));
    for (const std::size_t at : lion.matches(text)) static_cast<void>(at);
    static_cast<void>(std::search(text.begin(), text.end(), seekra::searcher(text.begin(), text.end())));
#endif
}
