// SPDX-License-Identifier: MIT
// The report's layout: the key first, then sections as data (which rows,
// which columns), printed as Markdown tables so that the output can be
// pasted as it is.
#include "table.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engines.h"
#include "per_call.h"
#include "table_format.h"

namespace bench {
namespace {

// Each value needs a case in heading() and another in cell(). A value missing from them would
// compile, but its column would get an empty heading and "-" in every row.
enum class Kind {
    ShareRead,           // how much of the haystack the answer needs read
    Matches,             // the count a counting row must return
    Rate,                // GB/s of an engine ("memchr": the haystack's ceiling)
    Speedup,             // seekra's speed over the engine's
    UnderCeiling,        // seekra's speed over memchr's, where the answer needs most of the haystack
    BackwardOverForward, // seekra's backward time over its forward time
    Nanoseconds,         // time per call
    NanosecondsPerMatch, // a counting row's time per match found
    OneShotOverMemmem,   // one-shot time over memmem's on the forward exact row
};

// One column of a section. The engine is left empty where the kind alone fixes what is compared.
// It is a view, so the name must outlive the column; the ones in sections() are string literals.
struct Column {
    Kind kind;
    std::string_view engine;
};

struct Section {
    std::string_view title;
    std::function<bool(const Case&)> rows;
    bool labelWithForm;  // the section mixes forms, so each row says its own
    std::vector<Column> columns;
    bool followedByPerCallFits = false;
    // A scan section: its rows whose answer comes early go to a section of
    // their own under this title, in ns per call.
    std::string_view earlyTitle = {};
};

// Tiny haystacks are kept out because their time is mostly the cost of the call, which GB/s would
// misstate. They are reported in nanoseconds by the sections chosen by group.
bool scans(const Case& c, Direction direction, Fold fold) {
    return c.task == Task::Find && !c.tiny && c.form.direction == direction && c.form.fold == fold;
}

const std::vector<Section>& sections() {
    using K = Kind;
    using D = Direction;
    using F = Fold;
    static const std::vector<Section> all = {
        {"Forward, exact (GB/s)", [](const Case& c) { return scans(c, D::Forward, F::Exact); }, false,
         {{K::ShareRead, ""}, {K::Rate, "seekra"}, {K::Rate, "oneshot"}, {K::Rate, "memmem"}, {K::Rate, "bmh"},
          {K::Rate, "sv.find"}, {K::Rate, "hs"}, {K::Rate, "mc.Finder"}, {K::Rate, "mc.find"}, {K::Rate, "memchr"},
          {K::Speedup, "memmem"}, {K::Speedup, "bmh"}, {K::Speedup, "sv.find"}, {K::Speedup, "hs"},
          {K::Speedup, "mc.Finder"}, {K::UnderCeiling, "memchr"}},
         false, "Forward, exact: answer found early (ns per call)"},
        {"Forward, ASCII case-insensitive (GB/s)", [](const Case& c) { return scans(c, D::Forward, F::IgnoreCase); },
         false,
         {{K::ShareRead, ""}, {K::Rate, "seekra"}, {K::Rate, "oneshot"}, {K::Rate, "strcasestr"}, {K::Rate, "hs"},
          {K::Rate, "memchr"}, {K::Speedup, "strcasestr"}, {K::Speedup, "hs"}, {K::UnderCeiling, "memchr"}},
         false, "Forward, ASCII case-insensitive: answer found early (ns per call)"},
        {"Backward, exact (GB/s)", [](const Case& c) { return scans(c, D::Backward, F::Exact); }, false,
         {{K::ShareRead, ""}, {K::Rate, "seekra"}, {K::Rate, "oneshot"}, {K::Rate, "sv.rfind"},
          {K::Rate, "mc.FinderRev"}, {K::Rate, "mc.rfind"}, {K::Rate, "memchr"}, {K::Speedup, "sv.rfind"},
          {K::Speedup, "mc.FinderRev"}, {K::BackwardOverForward, ""}, {K::UnderCeiling, "memchr"}},
         false, "Backward, exact: answer found early (ns per call)"},
        {"Backward, ASCII case-insensitive (GB/s)", [](const Case& c) { return scans(c, D::Backward, F::IgnoreCase); },
         false,
         {{K::ShareRead, ""}, {K::Rate, "seekra"}, {K::Rate, "oneshot"}, {K::Rate, "memchr"},
          {K::BackwardOverForward, ""}, {K::UnderCeiling, "memchr"}},
         false, "Backward, ASCII case-insensitive: answer found early (ns per call)"},
        {"Counting every match (GB/s)", [](const Case& c) { return c.task == Task::Count; }, true,
         {{K::Matches, ""}, {K::Rate, "seekra"}, {K::Rate, "memchr-call"}, {K::Rate, "memmem"},
          {K::Rate, "mc.Finder"}, {K::Rate, "mc.FinderRev"}, {K::NanosecondsPerMatch, "seekra"},
          {K::Speedup, "memchr-call"}, {K::Speedup, "memmem"}, {K::Speedup, "mc.Finder"},
          {K::Speedup, "mc.FinderRev"}}},
        {"Short regions through a handle, match in the far byte (ns per call)",
         [](const Case& c) { return c.group == Group::PerCall; }, true,
         {{K::Nanoseconds, "seekra"}, {K::Nanoseconds, "memchr-call"}, {K::Nanoseconds, "memmem"},
          {K::Nanoseconds, "mc.Finder"}, {K::Nanoseconds, "mc.FinderRev"}},
         true},
        {"Tiny regions cut from text, through a handle (ns per call)",
         [](const Case& c) { return c.group == Group::TinyRegion; }, true,
         {{K::Nanoseconds, "seekra"}, {K::Nanoseconds, "memmem"}, {K::Nanoseconds, "mc.Finder"},
          {K::Nanoseconds, "mc.FinderRev"}, {K::Speedup, "mc.Finder"}, {K::Speedup, "mc.FinderRev"}}},
        {"Tiny haystacks, one-shot calls (ns per call)", [](const Case& c) { return c.group == Group::OneShot; }, true,
         {{K::Nanoseconds, "seekra"}, {K::Nanoseconds, "oneshot"}, {K::Nanoseconds, "memmem"},
          {K::Nanoseconds, "mc.find"}, {K::Nanoseconds, "mc.rfind"}, {K::Nanoseconds, "bmh"},
          {K::Nanoseconds, "sv.find"}, {K::Nanoseconds, "sv.rfind"}, {K::Nanoseconds, "strcasestr"},
          {K::Nanoseconds, "hs"}, {K::OneShotOverMemmem, ""}}},
        {"4 KiB regions of random letters, one-shot calls, needles absent (ns per call)",
         [](const Case& c) { return c.group == Group::OneShotRegion; }, true,
         {{K::Nanoseconds, "seekra"}, {K::Nanoseconds, "oneshot"}, {K::Nanoseconds, "memmem"},
          {K::Nanoseconds, "mc.find"}, {K::Nanoseconds, "mc.rfind"}, {K::Nanoseconds, "hs"},
          {K::OneShotOverMemmem, ""}}},
    };
    return all;
}

// Tells whether a column can hold figures in this build. "memchr" is let through by name because
// it is the ceiling, which printKey() also describes apart from the engines() list. Columns with
// no engine are kept whatever was built.
bool columnBuilt(const Column& column) {
    return column.engine.empty() || column.engine == "memchr" || engineBuilt(column.engine);
}

// A wrong answer counts as measured. Otherwise a case that every engine got wrong would drop out
// of the table instead of showing FAIL.
bool anyMeasured(const Results& results, const Case& c) {
    const auto all = engines();
    return std::any_of(all.begin(), all.end(),
                       [&](const Engine& e) { return results.seconds(c, e.name) || results.failed(c, e.name); });
}

std::string heading(const Column& column) {
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out a kind that was added without a heading.
    switch (column.kind) {
    case Kind::Rate:
    case Kind::Nanoseconds: return std::string(column.engine);
    case Kind::ShareRead: return "reads";
    case Kind::Matches: return "matches";
    case Kind::Speedup:
    case Kind::UnderCeiling: return "seekra/" + std::string(column.engine);
    case Kind::BackwardOverForward: return "bwd/fwd time";
    case Kind::NanosecondsPerMatch: return "seekra ns/match";
    case Kind::OneShotOverMemmem: return "oneshot/memmem time";
    }
    return {};
}

// Converts seconds to nanoseconds, so 2.5e-8 s gives 25. A missing time stays missing and is not
// turned into zero, so format() prints it as "-".
std::optional<double> nanoseconds(const Results& results, const Case& c, std::string_view engine) {
    const auto s = results.seconds(c, engine);
    return s ? std::optional<double>(*s * 1e9) : std::nullopt;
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
    case Kind::Matches: return std::to_string(c.expected);
    case Kind::Speedup: return format(results.speedup(c, column.engine), "%.2f");
    case Kind::UnderCeiling: return format(results.speedup(c, column.engine), "%.2f");
    case Kind::BackwardOverForward: return format(results.backwardOverForward(c), "%.2f");
    case Kind::Nanoseconds: return format(nanoseconds(results, c, column.engine), "%.0f");
    case Kind::NanosecondsPerMatch: {
        const auto ns = nanoseconds(results, c, column.engine);
        if (!ns || c.expected <= 0) return "-";
        return format(*ns / static_cast<double>(c.expected), "%.1f");
    }
    case Kind::OneShotOverMemmem: return format(results.oneShotOverMemmem(c), "%.2f");
    }
    return "-";
}

void printKey(std::ostream& out) {
    out << "\nEngines:\n";
    for (const Engine& engine : engines()) out << "- " << engine.name << ": " << engine.legend << '\n';
    out << "- memchr: glibc memchr for a byte absent from the haystack, the ceiling"
           " (* a same-size stand-in: that haystack holds all 256 byte values)\n\n"
           "GB/s: decimal gigabytes (10^9 bytes) of haystack per second of one call, whichever way it runs.\n"
           "reads: the share of the haystack a correct answer needs read (100% for an absent needle).\n"
           "Rows whose answer comes before 90% of the haystack stand apart, in ns per call: spread over\n"
           "the whole haystack their time would read as a rate no scan reaches.\n"
           "seekra/X: how many times faster seekra through a handle is than X.\n"
           "bwd/fwd time: seekra's backward time over its forward time, for needles absent both ways.\n"
           "Counting rows: every non-overlapping match, each search resuming past the last one.\n"
           "oneshot/memmem time: the one-shot time over memmem's on the forward exact haystack of the same\n"
           "size. FAIL: that engine gave a wrong answer (the run then exits with status 1).\n";
}

std::string rowLabel(const Section& section, const Case& c) {
    std::string label = c.name;
    if (section.labelWithForm) label.append(" ").append(c.form.tag);
    return label;
}

void printRows(std::ostream& out, std::string_view title, const Section& section, const std::vector<Column>& columns,
               const Results& results, bool early) {
    Rows rows{{"case"}};
    for (const Column& column : columns) rows.front().push_back(heading(column));
    for (const Case& c : results.cases()) {
        if (!section.rows(c) || !anyMeasured(results, c)) continue;  // not this section's, or filtered out
        if (!section.earlyTitle.empty() && answersEarly(c) != early) continue;
        std::vector<std::string> row{rowLabel(section, c)};
        for (const Column& column : columns) row.push_back(cell(results, c, column));
        rows.push_back(std::move(row));
    }
    if (rows.size() == 1) return;
    out << "\n### " << title << "\n\n";
    printMarkdown(out, rows);
}

// An early answer's columns: each engine's time in place of its rate, and
// none of the ratios that only a whole scan gives meaning to.
std::vector<Column> earlyColumns(const std::vector<Column>& columns) {
    std::vector<Column> early;
    for (const Column& column : columns) {
        if (column.engine == "memchr" || column.kind == Kind::BackwardOverForward) continue;
        early.push_back(column.kind == Kind::Rate ? Column{Kind::Nanoseconds, column.engine} : column);
    }
    return early;
}

void printSection(std::ostream& out, const Section& section, const Results& results) {
    std::vector<Column> columns;
    std::copy_if(section.columns.begin(), section.columns.end(), std::back_inserter(columns), columnBuilt);
    printRows(out, section.title, section, columns, results, false);
    if (!section.earlyTitle.empty()) printRows(out, section.earlyTitle, section, earlyColumns(columns), results, true);
}

// The fitted lines of the short-region rows, one for each direction and
// needle length.
void printPerCallFits(std::ostream& out, const Results& results) {
    Rows rows{{"series", "seekra ns/call", "seekra ns/byte", "memchr-call ns/call", "memchr-call ns/byte",
               "seekra/memchr-call per-call"}};
    for (const Direction direction : {Direction::Forward, Direction::Backward}) {
        for (const std::size_t length : perCallNeedleLengths(results)) {
            const auto seekra = perCallFit(results, direction, length, "seekra");
            if (!seekra) continue;
            // The baseline is the one-byte fit whatever the series' needle length, since memchr
            // looks for a single byte. All series of one direction therefore repeat the same
            // memchr-call figures.
            const auto memchr = perCallFit(results, direction, 1, "memchr-call");
            std::string series = std::string(direction == Direction::Forward ? "fwd" : "bwd") + " needle of " +
                                 std::to_string(length) + (length == 1 ? " byte" : " bytes");
            // The intercept is the fixed cost of a call and the slope the cost of each further
            // byte: 5 ns and 0.020 ns/byte would put a 256-byte region at about 10.1 ns. If the
            // memchr-call fit is missing, its cells show "-" and the seekra figures still appear.
            rows.push_back({series, format(seekra->interceptNs, "%.1f"), format(seekra->nsPerByte, "%.3f"),
                            format(memchr ? std::optional(memchr->interceptNs) : std::nullopt, "%.1f"),
                            format(memchr ? std::optional(memchr->nsPerByte) : std::nullopt, "%.3f"),
                            format(perCallRatio(results, direction, length), "%.2f")});
        }
    }
    if (rows.size() == 1) return;
    out << "\n### Per-call cost: time against region length fitted to a line (the intercept is the cost of a call)\n\n";
    printMarkdown(out, rows);
}

}  // namespace

void printTable(std::ostream& out, const Results& results) {
    printKey(out);
    for (const Section& section : sections()) {
        printSection(out, section, results);
        // Called whether or not printSection() printed a table; printPerCallFits() decides for
        // itself and prints nothing when no seekra line could be fitted.
        if (section.followedByPerCallFits) printPerCallFits(out, results);
    }
}

}  // namespace bench
