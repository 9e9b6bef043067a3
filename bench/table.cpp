// The report's layout: sections as data (which form, which columns), printed
// as Markdown tables so that the output can be pasted as it is.
#include "table.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engines.h"

namespace bench {
namespace {

enum class Kind {
    ShareRead,           // how much of the haystack the answer needs read
    Rate,                // GB/s of an engine ("memchr": the haystack's ceiling)
    Speedup,             // seekra's speed over the engine's
    UnderCeiling,        // seekra's speed over memchr's, where the answer needs most of the haystack
    BackwardOverForward, // seekra's backward time over its forward time
    Nanoseconds,         // time per call
    OneShotOverMemmem,   // one-shot time over memmem's on the forward exact row
};

constexpr double kMostOfTheHaystack = 0.9;

struct Column {
    Kind kind;
    std::string_view engine;
};

struct Section {
    std::string_view title;
    std::string_view tag;  // the form; empty: every form
    bool tiny;
    std::vector<Column> columns;
};

const std::vector<Section>& sections() {
    using K = Kind;
    static const std::vector<Section> all = {
        {"Forward, exact (GB/s)", "fwd", false,
         {{K::ShareRead, ""}, {K::Rate, "seekra"}, {K::Rate, "oneshot"}, {K::Rate, "memmem"}, {K::Rate, "bmh"},
          {K::Rate, "sv.find"}, {K::Rate, "hs"}, {K::Rate, "memchr"}, {K::Speedup, "memmem"}, {K::Speedup, "bmh"},
          {K::Speedup, "sv.find"}, {K::Speedup, "hs"}, {K::UnderCeiling, "memchr"}}},
        {"Forward, ASCII case-insensitive (GB/s)", "fwd-ic", false,
         {{K::ShareRead, ""}, {K::Rate, "seekra"}, {K::Rate, "oneshot"}, {K::Rate, "strcasestr"}, {K::Rate, "hs"},
          {K::Rate, "memchr"}, {K::Speedup, "strcasestr"}, {K::Speedup, "hs"}, {K::UnderCeiling, "memchr"}}},
        {"Backward, exact (GB/s)", "bwd", false,
         {{K::ShareRead, ""}, {K::Rate, "seekra"}, {K::Rate, "oneshot"}, {K::Rate, "sv.rfind"}, {K::Rate, "memchr"},
          {K::Speedup, "sv.rfind"}, {K::BackwardOverForward, ""}, {K::UnderCeiling, "memchr"}}},
        {"Backward, ASCII case-insensitive (GB/s)", "bwd-ic", false,
         {{K::ShareRead, ""}, {K::Rate, "seekra"}, {K::Rate, "oneshot"}, {K::Rate, "memchr"},
          {K::BackwardOverForward, ""}, {K::UnderCeiling, "memchr"}}},
        {"Tiny haystacks (ns per call)", "", true,
         {{K::Nanoseconds, "seekra"}, {K::Nanoseconds, "oneshot"}, {K::Nanoseconds, "memmem"},
          {K::Nanoseconds, "bmh"}, {K::Nanoseconds, "sv.find"}, {K::Nanoseconds, "sv.rfind"},
          {K::Nanoseconds, "strcasestr"}, {K::Nanoseconds, "hs"}, {K::OneShotOverMemmem, ""}}},
    };
    return all;
}

bool engineBuilt(std::string_view name) {
    if (name.empty() || name == "memchr") return true;
    const auto all = engines();
    return std::any_of(all.begin(), all.end(), [&](const Engine& e) { return e.name == name; });
}

bool anyMeasured(const Results& results, const Case& c) {
    const auto all = engines();
    return std::any_of(all.begin(), all.end(), [&](const Engine& e) { return results.seconds(c, e.name) || results.failed(c, e.name); });
}

std::string heading(const Column& column) {
    switch (column.kind) {
    case Kind::Rate:
    case Kind::Nanoseconds: return std::string(column.engine);
    case Kind::ShareRead: return "reads";
    case Kind::Speedup:
    case Kind::UnderCeiling: return "seekra/" + std::string(column.engine);
    case Kind::BackwardOverForward: return "bwd/fwd time";
    case Kind::OneShotOverMemmem: return "oneshot/memmem time";
    }
    return {};
}

std::string format(std::optional<double> value, const char* pattern) {
    if (!value) return "-";
    char text[32];
    std::snprintf(text, sizeof text, pattern, *value);
    return text;
}

std::string cell(const Results& results, const Case& c, const Column& column) {
    if ((column.kind == Kind::Rate || column.kind == Kind::Nanoseconds) && results.failed(c, column.engine))
        return "FAIL";
    switch (column.kind) {
    case Kind::Rate: {
        std::string text = format(results.gigabytesPerSecond(c, column.engine), "%.2f");
        // The ceiling of a haystack holding every byte value is measured on
        // a stand-in of the same size.
        if (column.engine == "memchr" && text != "-" && !c.haystack->absentByte()) text += "*";
        return text;
    }
    case Kind::ShareRead: {
        const double percent = 100 * shareRead(c);
        return format(percent, percent >= 99.5 ? "100%%" : percent >= 1 ? "%.0f%%" : "%.2f%%");
    }
    case Kind::Speedup: return format(results.speedup(c, column.engine), "%.2f");
    case Kind::UnderCeiling:
        // Against a row that stops early the ceiling says nothing.
        return shareRead(c) < kMostOfTheHaystack ? "-" : format(results.speedup(c, column.engine), "%.2f");
    case Kind::BackwardOverForward: return format(results.backwardOverForward(c), "%.2f");
    case Kind::Nanoseconds: {
        const auto s = results.seconds(c, column.engine);
        return format(s ? std::optional<double>(*s * 1e9) : std::nullopt, "%.0f");
    }
    case Kind::OneShotOverMemmem: {
        const Case* forward = results.inForm(c, Direction::Forward, Fold::Exact);
        return format(forward ? ratio(results.seconds(c, "oneshot"), results.seconds(*forward, "memmem")) : std::nullopt,
                      "%.2f");
    }
    }
    return "-";
}

void printMarkdown(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    auto line = [&](const std::vector<std::string>& row) {
        out << '|';
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::string pad(widths[i] - row[i].size(), ' ');
            out << ' ' << (i == 0 ? row[i] + pad : pad + row[i]) << " |";
        }
        out << '\n';
    };
    line(rows.front());
    out << '|';
    for (std::size_t i = 0; i < widths.size(); ++i)
        out << (i == 0 ? ":" : "") << std::string(widths[i] + 1, '-') << (i == 0 ? "" : ":") << '|';
    out << '\n';
    for (std::size_t r = 1; r < rows.size(); ++r) line(rows[r]);
}

}  // namespace

void printTable(std::ostream& out, const Results& results) {
    for (const Section& section : sections()) {
        std::vector<Column> columns;
        for (const Column& column : section.columns)
            if (engineBuilt(column.engine)) columns.push_back(column);

        std::vector<std::vector<std::string>> rows{{"case"}};
        for (const Column& column : columns) rows.front().push_back(heading(column));
        for (const Case& c : results.cases()) {
            if (c.tiny != section.tiny || (!section.tag.empty() && c.form.tag != section.tag)) continue;
            if (!anyMeasured(results, c)) continue;  // filtered out of this run
            std::vector<std::string> row{section.tag.empty() ? c.name + " " + std::string(c.form.tag) : c.name};
            for (const Column& column : columns) row.push_back(cell(results, c, column));
            rows.push_back(std::move(row));
        }
        if (rows.size() == 1) continue;
        out << "\n### " << section.title << "\n\n";
        printMarkdown(out, rows);
    }

    out << "\nEngines:\n";
    for (const Engine& engine : engines()) out << "- " << engine.name << ": " << engine.legend << '\n';
    out << "- memchr: glibc memchr for a byte absent from the haystack, the ceiling"
           " (* a same-size stand-in: that haystack holds all 256 byte values)\n\n"
           "GB/s: haystack bytes (10^9) per second of one search, whichever way it runs. reads: the share of\n"
           "the haystack a correct answer needs read (100% for an absent needle); a row that stops early\n"
           "shows a large rate. seekra/X: how many times faster seekra through a handle is than X\n"
           "(seekra/memchr only where the answer needs 90% of the haystack or more). bwd/fwd time: seekra's\n"
           "backward time over its forward time, for needles absent both ways. oneshot/memmem time: the\n"
           "one-shot time over memmem's on the forward exact haystack of the same size.\n";
}

}  // namespace bench
