// SPDX-License-Identifier: MIT
#include "entry_points.h"

#include <gtest/gtest.h>
#include <seekra.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "find_pattern.h"
#include "scan_path.h"
#include "two_way.h"

namespace seekra::test {

namespace {

// Backward searches are given the region's last byte. For an empty region that
// is the byte before the first; it is never read.
const std::uint8_t* lastByte(const std::uint8_t* first, std::uint32_t count) {
    return reinterpret_cast<const std::uint8_t*>(reinterpret_cast<std::uintptr_t>(first) + count - 1);
}

// The library's entries below take no chunk limit: they are given every
// region whole, in one call, and accepts() keeps smaller limits from them.

// A scan path's own scans over a record built here: each path the CPU has is
// tested on its own, whichever one the library would choose.
const void* scanOn(const ScanPath& path, const FindPattern& record, Kind kind, const std::uint8_t* first,
                   std::uint32_t count) {
    switch (kind) {
        case Kind::Forward: return path.scans.forward(record, first, count);
        case Kind::ForwardIC: return path.scans.forwardIC(record, first, count);
        case Kind::Backward: return path.scans.backward(record, lastByte(first, count), count);
        case Kind::BackwardIC: return path.scans.backwardIC(record, lastByte(first, count), count);
    }
    return nullptr;
}

// The record is planned for the path it is scanned on, as the library plans
// it: the plan says which planes, and which build of them, its scans run.
// With reviewBlocks lowered (kOftenReviewedBlocks), a widened filter asks
// whether it still needs its width every few blocks: the skip loops then stop
// for it, and narrow the filter, within short inputs. With streamingFrom
// lowered to 0, a path that narrows its vectors for regions streamed from
// memory does so for every region, over a record planned for its own width.
template <ScanPathId id, std::uint32_t reviewBlocks = kFilterReviewBlocks, bool streaming = false>
const void* viaScan(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count,
                    std::size_t) {
    const ScanPath& path = *supportedScanPath(id);
    FindPattern record(reinterpret_cast<const std::uint8_t*>(pattern.data()),
                       static_cast<std::uint32_t>(pattern.size()), path);
    record.plan.reviewBlocks = reviewBlocks;
    if (streaming) record.plan.streamingFrom = 0;
    return scanOn(path, record, kind, first, count);
}

// The scans' linear-time fallback on its own, over every input, not only the
// adversarial ones that make a scan hand over to it.
const void* viaTwoWay(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count,
                      std::size_t) {
    const FindPattern record(reinterpret_cast<const std::uint8_t*>(pattern.data()),
                             static_cast<std::uint32_t>(pattern.size()));
    const std::uint32_t m = record.length;
    switch (kind) {
        case Kind::Forward: return twoWayScanForward<false>(record.pattern, m, first, count);
        case Kind::ForwardIC: return twoWayScanForward<true>(record.upperPattern, m, first, count);
        case Kind::Backward: return twoWayScanBackward<false>(record.pattern, m, lastByte(first, count), count);
        case Kind::BackwardIC:
            return twoWayScanBackward<true>(record.upperPattern, m, lastByte(first, count), count);
    }
    return nullptr;
}

// The same with the skip tables a handle builds, from lengths lowered so that
// short inputs reach the scans over them and their hand-over to the filter:
// the q-gram tables of long patterns, built for every pattern, or the group
// sets of patterns of middling length, built for every pattern of a group's
// length or more.
template <ScanPathId id, std::uint32_t qgramsFrom, std::uint32_t gramSetsFrom>
const void* viaPreparedScan(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count,
                            std::size_t) {
    const ScanPath& path = *supportedScanPath(id);
    FindPattern record(reinterpret_cast<const std::uint8_t*>(pattern.data()),
                       static_cast<std::uint32_t>(pattern.size()), path);
    prepareForManySearches(record, qgramsFrom, gramSetsFrom, gramSetsFrom);
    return scanOn(path, record, kind, first, count);
}

// The scans of a path that a one-shot search of a short region runs, over a
// record planned for them as that search plans it: with no plan at all.
template <ScanPathId id>
const void* viaUnplannedScan(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count,
                             std::size_t) {
    const ScanPath& unplanned = *supportedScanPath(id)->unplanned;
    const FindPattern record(reinterpret_cast<const std::uint8_t*>(pattern.data()),
                             static_cast<std::uint32_t>(pattern.size()), unplanned);
    return scanOn(unplanned, record, kind, first, count);
}

template <ScanPathId id>
void addScanPath(std::vector<EntryPoint>& entryPoints) {
    if (const ScanPath* path = supportedScanPath(id)) {
        const std::string name = std::string("Scan_") + path->name;
        entryPoints.push_back({name, Layer::Library, viaScan<id>});
        if (id != ScanPathId::Portable) {
            entryPoints.push_back({name + "_qgram", Layer::Library, viaPreparedScan<id, 0, 0>});
            entryPoints.push_back({name + "_sampled", Layer::Library, viaPreparedScan<id, UINT32_MAX, 0>});
            entryPoints.push_back({name + "_reviewed", Layer::Library, viaScan<id, kOftenReviewedBlocks>});
        }
        if (path->capabilities.narrowsWhenStreaming) {
            entryPoints.push_back({name + "_streaming", Layer::Library, viaScan<id, kFilterReviewBlocks, true>});
        }
        if (path->unplanned != nullptr) {
            entryPoints.push_back({name + "_unplanned", Layer::Library, viaUnplannedScan<id>});
        }
    }
}

// Every path in the library's own list, so that a new one is tested as soon
// as it is listed there.
template <std::size_t... k>
void addScanPaths(std::vector<EntryPoint>& entryPoints, std::index_sequence<k...>) {
    (addScanPath<kScanPaths[k].id>(entryPoints), ...);
}

const void* viaLengthForm(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count,
                          std::size_t) {
    const auto m = static_cast<std::uint32_t>(pattern.size());
    switch (kind) {
        case Kind::Forward: return Find2(pattern.data(), m, first, count);
        case Kind::ForwardIC: return FindIC2(pattern.data(), m, first, count);
        case Kind::Backward: return FindBackward2(pattern.data(), m, lastByte(first, count), count);
        case Kind::BackwardIC: return FindBackwardIC2(pattern.data(), m, lastByte(first, count), count);
    }
    return nullptr;
}

const void* viaTerminatedForm(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count,
                              std::size_t) {
    const std::string terminated(pattern);  // a zero byte of its own after the pattern
    switch (kind) {
        case Kind::Forward: return Find3(terminated.c_str(), first, count);
        case Kind::ForwardIC: return FindIC3(terminated.c_str(), first, count);
        case Kind::Backward: return FindBackward3(terminated.c_str(), lastByte(first, count), count);
        case Kind::BackwardIC: return FindBackwardIC3(terminated.c_str(), lastByte(first, count), count);
    }
    return nullptr;
}

const void* viaHandle(Kind kind, std::string_view pattern, const std::uint8_t* first, std::uint32_t count,
                      std::size_t) {
    std::string copy(pattern);
    const FindHandle handle = CreateFindHandle(copy.data(), static_cast<std::uint32_t>(copy.size()));
    EXPECT_NE(handle, nullptr);
    // The handle owns its own copy: the caller's bytes may change at once.
    std::memset(copy.data(), '?', copy.size());
    const void* result = nullptr;
    switch (kind) {
        case Kind::Forward: result = Find(handle, first, count); break;
        case Kind::ForwardIC: result = FindIC(handle, first, count); break;
        case Kind::Backward: result = FindBackward(handle, lastByte(first, count), count); break;
        case Kind::BackwardIC: result = FindBackwardIC(handle, lastByte(first, count), count); break;
    }
    FreeFindHandle(handle);
    return result;
}

// Entries registered at start-up, before any test runs.
std::vector<EntryPoint>& registered() {
    static std::vector<EntryPoint> entries;
    return entries;
}

bool& listIsBuilt() {
    static bool built = false;
    return built;
}

// Built at the first request, not at start-up: the scan paths the CPU has
// are asked for only once the library is ready to answer.
const std::vector<EntryPoint>& allEntryPoints() {
    static const std::vector<EntryPoint> entryPoints = [] {
        std::vector<EntryPoint> all = {
            {"LengthForm", Layer::Library, viaLengthForm},
            {"TerminatedForm", Layer::Library, viaTerminatedForm, true},
            {"Handle", Layer::Library, viaHandle},
            {"TwoWay", Layer::Library, viaTwoWay},
        };
        addScanPaths(all, std::make_index_sequence<std::size(kScanPaths)>{});
        all.insert(all.end(), registered().begin(), registered().end());
        listIsBuilt() = true;
        return all;
    }();
    return entryPoints;
}

}  // namespace

RegisterEntryPoints::RegisterEntryPoints(std::vector<EntryPoint> entries) {
    if (listIsBuilt()) std::abort();  // too late to be tested
    registered().insert(registered().end(), entries.begin(), entries.end());
}

std::vector<EntryPoint> entryPoints(Layer layer) {
    std::vector<EntryPoint> ofLayer;
    for (const EntryPoint& entry : allEntryPoints()) {
        if (entry.layer == layer) ofLayer.push_back(entry);
    }
    return ofLayer;
}

const EntryPoint& entryPointNamed(std::string_view name) {
    for (const EntryPoint& entry : allEntryPoints()) {
        if (entry.name == name) return entry;
    }
    ADD_FAILURE() << "no entry point is named " << name;
    std::abort();
}

const void* resultAt(const std::uint8_t* first, std::optional<std::size_t> offset) {
    if (!offset) return nullptr;
    return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(first) + *offset);
}

std::optional<std::uint32_t> offsetInRegion(const void* result, const std::uint8_t* first,
                                            std::uint32_t count, std::size_t patternLength) {
    if (result == nullptr) return std::nullopt;
    const auto at = reinterpret_cast<std::uintptr_t>(result);
    const auto begin = reinterpret_cast<std::uintptr_t>(first);
    if (at < begin || at - begin + patternLength > count) {
        ADD_FAILURE() << "result lies outside the region: " << (static_cast<std::intmax_t>(at - begin));
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(at - begin);
}

}  // namespace seekra::test
