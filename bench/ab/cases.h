// SPDX-License-Identifier: MIT
// The A/B cases: which export a case calls, over which regions, with which
// needle, and how its figure is given.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ab {

enum class Search { Find, FindIC, FindBackward, FindBackwardIC, Find2, FindIC2, FindBackward2 };
const char* nameOf(Search search);
constexpr bool throughHandle(Search search) {
    return search == Search::Find || search == Search::FindIC || search == Search::FindBackward ||
           search == Search::FindBackwardIC;
}
constexpr bool isBackward(Search search) {
    return search == Search::FindBackward || search == Search::FindBackwardIC || search == Search::FindBackward2;
}

enum class Figure {
    RegionGBps,  // bytes of region searched per second
    NsPerCall,   // nanoseconds per search
    CountGBps,   // bytes of text per second of a loop that counts every match
};

struct Region {
    std::size_t offset;
    std::size_t length;
};

struct Case {
    std::string name;
    Search search;
    Figure figure;
    std::shared_ptr<const std::string> text;  // every region lies in it
    std::vector<Region> regions;              // a pass searches each once
    std::string needle;
    bool counting = false;  // a pass counts every match of its one region
};

// Every case, texts from fixed seeds; with a data directory, its two English
// texts as well (empty: none).
std::vector<Case> allCases(const std::string& dataDirectory);

}  // namespace ab
