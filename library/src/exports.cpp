// SPDX-License-Identifier: MIT
// The fourteen exports. They only forward: a one-shot search compiles a record
// that lives for the call, a handle search runs over the record the handle
// owns. Nothing here can throw; a failed allocation becomes a null result.
#include <seekra.h>

#include <cstring>

#include "find_pattern.h"
#include "strategy.h"

namespace {

using seekra::FindPattern;
using Scan = const std::uint8_t* (FindPattern::*)(const std::uint8_t*, std::uint32_t) const noexcept;

const std::uint8_t* asBytes(const void* p) noexcept {
    return static_cast<const std::uint8_t*>(p);
}

// The memchr convention: read-only in, a plain pointer into the caller's
// region out.
void* intoRegion(const std::uint8_t* match) noexcept {
    return const_cast<std::uint8_t*>(match);
}

// A null pointer with bytes behind it is no pattern and no region: the
// search reads nothing and finds nothing.
bool missing(const void* bytes, std::uint32_t count) noexcept {
    return bytes == nullptr && count != 0;
}

template <Scan scan>
constexpr bool foldsCase() {
    return scan == &FindPattern::scanForwardIC || scan == &FindPattern::scanBackwardIC;
}

template <Scan scan>
constexpr bool searchesBackward() {
    return scan == &FindPattern::scanBackward || scan == &FindPattern::scanBackwardIC;
}

template <Scan scan>
void* searchOnce(const void* pattern, std::uint32_t patternLength, const void* region,
                 std::uint32_t count) noexcept {
    if (missing(pattern, patternLength) || missing(region, count)) return nullptr;
    // No record can match then; building one would only cost time.
    if (patternLength == 0 || patternLength > count) return nullptr;
    const seekra::strategy::OneShotBuild build =
        seekra::strategy::oneShotBuild(seekra::activeScanPath(), patternLength, count, foldsCase<scan>(),
                                       searchesBackward<scan>());
    const FindPattern* record =
        seekra::newFindPattern(asBytes(pattern), patternLength, *build.path, build.scope);
    if (record == nullptr) return nullptr;  // the record or one of its copies could not be allocated
    const std::uint8_t* match = (record->*scan)(asBytes(region), count);
    seekra::deleteFindPattern(record);
    return intoRegion(match);
}

template <Scan scan>
void* searchOnceTerminated(const char* pattern, const void* region, std::uint32_t count) noexcept {
    // A missing region reads nothing, not even the pattern.
    if (pattern == nullptr || missing(region, count)) return nullptr;
    const std::size_t length = std::strlen(pattern);
    if (length > UINT32_MAX) {
        return nullptr;  // longer than any region can be
    }
    return searchOnce<scan>(pattern, static_cast<std::uint32_t>(length), region, count);
}

// A live handle is the address of the record it owns; null is no handle.
const FindPattern* recordOf(FindHandle handle) noexcept {
    return reinterpret_cast<const FindPattern*>(handle);
}

template <Scan scan>
void* searchHandle(FindHandle handle, const void* region, std::uint32_t count) noexcept {
    const FindPattern* record = recordOf(handle);
    return record == nullptr || missing(region, count) ? nullptr : intoRegion((record->*scan)(asBytes(region), count));
}

}  // namespace

extern "C" {

void* Find2(const void* pattern, uint32_t patternLength, const void* text, uint32_t count) {
    return searchOnce<&FindPattern::scanForward>(pattern, patternLength, text, count);
}
void* FindIC2(const void* pattern, uint32_t patternLength, const void* text, uint32_t count) {
    return searchOnce<&FindPattern::scanForwardIC>(pattern, patternLength, text, count);
}
void* Find3(const char* pattern, const void* text, uint32_t count) {
    return searchOnceTerminated<&FindPattern::scanForward>(pattern, text, count);
}
void* FindIC3(const char* pattern, const void* text, uint32_t count) {
    return searchOnceTerminated<&FindPattern::scanForwardIC>(pattern, text, count);
}

void* FindBackward2(const void* pattern, uint32_t patternLength, const void* end, uint32_t count) {
    return searchOnce<&FindPattern::scanBackward>(pattern, patternLength, end, count);
}
void* FindBackwardIC2(const void* pattern, uint32_t patternLength, const void* end, uint32_t count) {
    return searchOnce<&FindPattern::scanBackwardIC>(pattern, patternLength, end, count);
}
void* FindBackward3(const char* pattern, const void* end, uint32_t count) {
    return searchOnceTerminated<&FindPattern::scanBackward>(pattern, end, count);
}
void* FindBackwardIC3(const char* pattern, const void* end, uint32_t count) {
    return searchOnceTerminated<&FindPattern::scanBackwardIC>(pattern, end, count);
}

FindHandle CreateFindHandle(const void* pattern, uint32_t patternLength) {
    if (missing(pattern, patternLength)) return nullptr;
    FindPattern* record = seekra::newFindPattern(asBytes(pattern), patternLength);
    if (record != nullptr) seekra::prepareForManySearches(*record);
    return reinterpret_cast<FindHandle>(record);
}
void FreeFindHandle(FindHandle handle) {
    seekra::deleteFindPattern(recordOf(handle));
}

void* Find(FindHandle handle, const void* text, uint32_t count) {
    return searchHandle<&FindPattern::scanForward>(handle, text, count);
}
void* FindIC(FindHandle handle, const void* text, uint32_t count) {
    return searchHandle<&FindPattern::scanForwardIC>(handle, text, count);
}
void* FindBackward(FindHandle handle, const void* end, uint32_t count) {
    return searchHandle<&FindPattern::scanBackward>(handle, end, count);
}
void* FindBackwardIC(FindHandle handle, const void* end, uint32_t count) {
    return searchHandle<&FindPattern::scanBackwardIC>(handle, end, count);
}

}  // extern "C"
