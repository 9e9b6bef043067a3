// SPDX-License-Identifier: MIT
// The source-code haystack for the counting rows: the Rust sources of a
// packaged crate that has nothing to do with string search, found at run
// time, or generated text of the same shape when none is installed.
#pragma once

#include <string>

namespace bench {

struct CodeText {
    std::string bytes;
    std::string origin;  // the crate directory read, or "generated"
};

CodeText loadCodeText();

}  // namespace bench
