// SPDX-License-Identifier: MIT
// The stage trace's storage: one fixed array per thread, so that searches on
// other threads (the concurrency tests) leave a test's trace alone. Built
// with the baseline instruction set, as every path calls it.
#include "stage_trace.h"

namespace seekra {

const char* stageName(Stage stage) noexcept {
    switch (stage) {
        case Stage::Portable: return "Portable";
        case Stage::TwoWay: return "TwoWay";
        case Stage::CLibraryByte: return "CLibraryByte";
        case Stage::ByteScan: return "ByteScan";
        case Stage::Unplanned: return "Unplanned";
        case Stage::ShortRegion: return "ShortRegion";
        case Stage::FewBlocks: return "FewBlocks";
        case Stage::Streaming: return "Streaming";
        case Stage::CoveredBlocks: return "CoveredBlocks";
        case Stage::CoveredStretch: return "CoveredStretch";
        case Stage::FirstBlock: return "FirstBlock";
        case Stage::Filter: return "Filter";
        case Stage::WideFilter: return "WideFilter";
        case Stage::BitPlanes: return "BitPlanes";
        case Stage::GroupSets: return "GroupSets";
        case Stage::GroupSetsEights: return "GroupSetsEights";
        case Stage::Qgram: return "Qgram";
        case Stage::Widened: return "Widened";
        case Stage::LearnedAnchor: return "LearnedAnchor";
        case Stage::RankedByText: return "RankedByText";
        case Stage::HandOver: return "HandOver";
    }
    return "?";
}

namespace trace {

// Only the invariant builds keep a trace: a release library holds no
// thread-local storage of its own, and its trace is always empty.
#if defined(SEEKRA_CHECK_INVARIANTS)

namespace {

// Trivially constructed and destroyed: no thread-exit hook, which would need
// the C++ runtime.
struct Records {
    TraceEntry entry[kEntries];
    std::size_t count;
    std::size_t perStage[kStages];
};
thread_local Records records;

}  // namespace

void start() noexcept {
    records.count = 0;
    for (std::size_t& n : records.perStage) n = 0;
}

void record(Stage stage, const std::uint8_t* window) noexcept {
    if (records.count < kEntries) records.entry[records.count] = {stage, window};
    ++records.count;
    ++records.perStage[static_cast<std::size_t>(stage)];
}

std::size_t countOf(Stage stage) noexcept { return records.perStage[static_cast<std::size_t>(stage)]; }

const TraceEntry* entries() noexcept { return records.entry; }
std::size_t count() noexcept { return records.count; }

#else

void start() noexcept {}
void record(Stage, const std::uint8_t*) noexcept {}
const TraceEntry* entries() noexcept { return nullptr; }
std::size_t count() noexcept { return 0; }
std::size_t countOf(Stage) noexcept { return 0; }

#endif

}  // namespace trace
}  // namespace seekra
