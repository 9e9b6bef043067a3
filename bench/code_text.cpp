// SPDX-License-Identifier: MIT
// Debian installs crate sources under /usr/share/cargo/registry; the libc
// crate (bindings, declarations and functions: plenty of "fn" and "let") comes
// with the memchr crate's package. Its .rs files are read in sorted order, so
// every run on one machine searches the same bytes, up to 4 MiB.
#include "code_text.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "generated_text.h"
#include "haystack.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRegistry = "/usr/share/cargo/registry";
constexpr std::string_view kCrate = "libc-";

// The crate's newest version present, or an empty path.
fs::path findCrate() {
    std::error_code error;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(kRegistry, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().rfind(kCrate, 0) == 0) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found.empty() ? fs::path() : found.back();
}

std::string concatenateSources(const fs::path& crate) {
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(crate / "src", error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".rs") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    std::string text;
    for (const fs::path& file : files) {
        if (text.size() >= kFourMiB) break;
        // An unreadable file of the crate is left out, as a missing crate is.
        try {
            const auto bytes = readWholeFile(file);
            text.append(bytes.begin(), bytes.end());
        } catch (const std::runtime_error&) {
        }
    }
    if (text.size() > kFourMiB) text.resize(kFourMiB);
    return text;
}

// Lines of declarations and statements from a fixed token list.
std::string generatedCode() {
    constexpr std::string_view kLines[] = {
        "pub fn size_of_value(value: &Value) -> usize {\n",
        "    let mut total = 0;\n",
        "    for item in value.items() {\n",
        "        total += item.len();\n",
        "    }\n",
        "    if let Some(rest) = value.tail() { total += rest.count(); }\n",
        "    total\n",
        "}\n",
        "#[derive(Clone, Copy, Debug)]\n",
        "pub struct Header { pub kind: u32, pub flags: u16, pub length: u64 }\n",
        "// Returns the number of bytes read, or an error.\n",
        "let (head, tail) = buffer.split_at(offset);\n",
    };
    ZooRandom random(8);
    std::string text;
    while (text.size() < kFourMiB) text += kLines[random.draw() % std::size(kLines)];
    text.resize(kFourMiB);
    return text;
}

}  // namespace

CodeText loadCodeText() {
    if (const fs::path crate = findCrate(); !crate.empty()) {
        std::string bytes = concatenateSources(crate);
        if (!bytes.empty()) return {std::move(bytes), crate.string() + " (.rs files)"};
    }
    return {generatedCode(), "generated Rust-like lines"};
}

}  // namespace bench
