// SPDX-License-Identifier: MIT
// find_in_file_cpp: every non-overlapping match of a pattern in a file,
// ignoring ASCII case, with seekra's C++ interface. Exit status 0 when
// found, 1 when not, 2 on error.
//
//   find_in_file_cpp PATTERN FILE
#include <seekra.hpp>

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " PATTERN FILE   (seekra " << SEEKRA_VERSION_STRING << ")\n";
        return 2;
    }
    try {
        std::ifstream file(argv[2], std::ios::binary);
        if (!file) {
            std::cerr << argv[2] << ": cannot open\n";
            return 2;
        }
        // istream::read turns a failed read (a directory opens, then cannot
        // be read) into badbit rather than an exception.
        std::string text;
        char block[65536];
        while (file.read(block, sizeof block) || file.gcount() > 0) {
            text.append(block, static_cast<std::size_t>(file.gcount()));
        }
        if (file.bad()) {
            std::cerr << argv[2] << ": cannot read\n";
            return 2;
        }

        const seekra::finder pattern(argv[1]);
        bool found = false;
        for (const std::size_t at : pattern.matches_ic(text)) {
            std::cout << at << '\n';
            found = true;
        }
        if (!found) std::cout << "not found\n";
        return found ? 0 : 1;
    } catch (const std::exception&) {  // no memory for the text or the pattern
        std::cerr << argv[2] << ": too large or no memory for it\n";
        return 2;
    }
}
