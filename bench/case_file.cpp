// SPDX-License-Identifier: MIT
// cases.tsv: name, haystack file, needle (\n \t \\ escaped), forward match
// count, first and last exact match, first and last ASCII case-insensitive
// match; -1 for none. Lines starting with # are comments.
#include "case_file.h"

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "expected.h"

namespace bench {
namespace {

// Turns each listed line into four cases, one per form, and stops at the first figure the naive
// reference contradicts. loadCaseFile splits the line, fetches its haystack through a cache,
// unescapes the needle, then parses and checks the count before the offsets. Lines naming the same
// file share one loaded haystack, which the cases keep alive after the cache is gone. Splitting
// keeps empty fields, so two tabs in a row still count as two separators.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab - from));
        if (tab == std::string::npos) return fields;
        from = tab + 1;
    }
}

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it stands.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: throw std::runtime_error("unknown escape \\" + std::string(1, text[i]));
        }
    }
    return out;
}

std::ptrdiff_t parseOffset(const std::string& field) {
    std::size_t used = 0;
    const long long value = std::stoll(field, &used);
    // stoll stops at the first character it cannot use: for "12x" it returns 12 with used at 2 of
    // 3, which is refused here. -1 passes, as it stands for no match.
    if (used != field.size() || value < kNoMatch) throw std::runtime_error("bad offset '" + field + "'");
    return static_cast<std::ptrdiff_t>(value);
}

class HaystackFiles {
public:
    explicit HaystackFiles(std::filesystem::path dir) : dir_(std::move(dir)) {}

    HaystackPtr get(const std::string& file) {
        // A first request creates a null slot, and the reference lets the loaded haystack be
        // stored in the map without a second lookup.
        auto& slot = loaded_[file];
        if (!slot) {
            auto bytes = readWholeFile(dir_ / file);
            if (!bytes) throw std::runtime_error("cannot read haystack " + (dir_ / file).string());
            slot = std::make_shared<const Haystack>(file, std::move(*bytes));
        }
        return slot;
    }

private:
    std::filesystem::path dir_;
    std::map<std::string, HaystackPtr> loaded_;
};

void expectReference(const std::string& where, const std::string& what, long long listed, long long found) {
    if (listed != found) {
        throw std::runtime_error(where + ": " + what + " is listed as " + std::to_string(listed) +
                                 " but the naive reference finds " + std::to_string(found));
    }
}

}  // namespace

std::vector<Case> loadCaseFile(const std::filesystem::path& dir, std::ostream& log) {
    const auto listPath = dir / "cases.tsv";
    std::ifstream list(listPath);
    if (!list) {
        log << "seekra_bench: no " << listPath.string()
            << " (set SEEKRA_BENCH_DATA or --data=DIR); skipping the cases it lists\n";
        return {};
    }

    HaystackFiles files(dir);
    std::vector<Case> cases;
    std::string line;
    for (int lineNumber = 1; std::getline(list, line); ++lineNumber) {
        // Skipped lines still advance lineNumber, so the position in an error message matches the
        // file.
        if (line.empty() || line[0] == '#') continue;
        const std::string where = listPath.string() + ":" + std::to_string(lineNumber);
        const auto fields = splitTabs(line);
        if (fields.size() != 8) throw std::runtime_error(where + ": expected 8 tab-separated fields");

        try {
            const HaystackPtr haystack = files.get(fields[1]);
            const std::string needle = unescape(fields[2]);
            const std::ptrdiff_t count = parseOffset(fields[3]);
            const std::string_view text(haystack->chars(), haystack->size());
            // The count is only checked, for forward exact matching; no case built here carries
            // it.
            expectReference(where, "the match count", count, static_cast<long long>(expectedCount(text, needle, Direction::Forward, Fold::Exact)));

            // Field order after the count: first, last, first_ic, last_ic.
            const Form* order[] = {&kForms[0], &kForms[2], &kForms[1], &kForms[3]};
            // With i = 1, field 5, the last exact match, meets kForms[2], the backward exact form.
            for (std::size_t i = 0; i < 4; ++i) {
                const Form& form = *order[i];
                Case c{fields[0], haystack, needle, form, parseOffset(fields[4 + i])};
                expectReference(where, "the " + std::string(form.tag) + " result", c.expected,
                                expectedFind(text, needle, form.direction, form.fold));
                cases.push_back(std::move(c));
            }
        } catch (const std::invalid_argument&) {
            // stoll throws this for a field without a leading number, such as an empty one. The
            // std::runtime_error thrown above is not of this family and passes through both
            // handlers unchanged.
            throw std::runtime_error(where + ": a count or offset is not a number");
        } catch (const std::out_of_range&) {
            throw std::runtime_error(where + ": a count or offset is out of range");
        }
    }
    return cases;
}

}  // namespace bench
