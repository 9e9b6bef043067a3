// find_in_file_cpp: every non-overlapping match of a pattern in a file,
// ignoring ASCII case, with seekra's C++ interface. Exit status 0 when
// found, 1 when not, 2 on error.
//
//   find_in_file_cpp PATTERN FILE
#include <seekra.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " PATTERN FILE   (seekra " << SEEKRA_VERSION_STRING << ")\n";
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) {
        std::cerr << argv[2] << ": cannot open\n";
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

    const seekra::finder pattern(argv[1]);
    bool found = false;
    for (const std::size_t at : pattern.matches_ic(text)) {
        std::cout << at << '\n';
        found = true;
    }
    return found ? 0 : 1;
}
