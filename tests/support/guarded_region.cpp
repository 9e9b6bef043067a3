// SPDX-License-Identifier: MIT
#include "guarded_region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace seekra::test {

namespace {

std::size_t pageSize() {
#if defined(_WIN32)
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

}  // namespace

GuardedRegion::GuardedRegion(std::size_t capacity) {
    const std::size_t page = pageSize();
    // Rounds capacity up to whole pages, since protection works by page, and takes at least one so
    // that a capacity of 0 still leaves usable memory. With 4096-byte pages, 5000 becomes 8192 and
    // 0 becomes 4096.
    const std::size_t inner = std::max<std::size_t>((capacity + page - 1) / page * page, page);
    mappingSize_ = inner + 2 * page;
#if defined(_WIN32)
    // Reserves the address range alone; the commit below opens just the inner pages, so the first
    // and last page stay inaccessible as fences.
    void* base = VirtualAlloc(nullptr, mappingSize_, MEM_RESERVE, PAGE_NOACCESS);
    if (base == nullptr ||
        VirtualAlloc(static_cast<std::uint8_t*>(base) + page, inner, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
        ADD_FAILURE() << "VirtualAlloc refused " << mappingSize_ << " bytes";
        if (base != nullptr) VirtualFree(base, 0, MEM_RELEASE);
        // Leaving before the members are set keeps valid() false and gives the destructor nothing
        // to release.
        return;
    }
#else
    void* base = mmap(nullptr, mappingSize_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED) {
        ADD_FAILURE() << "mmap refused " << mappingSize_ << " bytes";
        return;
    }
    if (mprotect(static_cast<std::uint8_t*>(base) + page, inner, PROT_READ | PROT_WRITE) != 0) {
        ADD_FAILURE() << "mprotect failed";
        munmap(base, mappingSize_);
        return;
    }
#endif
    mapping_ = static_cast<std::uint8_t*>(base);
    begin_ = mapping_ + page;
    end_ = begin_ + inner;
}

GuardedRegion::~GuardedRegion() {
    if (mapping_ == nullptr) return;
#if defined(_WIN32)
    VirtualFree(mapping_, 0, MEM_RELEASE);
#else
    munmap(mapping_, mappingSize_);
#endif
}

const std::uint8_t* GuardedRegion::place(std::string_view bytes, bool againstEnd) const {
    std::uint8_t* at = againstEnd ? flushWithEnd(bytes.size()) : flushWithStart();
    // The caller must keep bytes within the inner pages, as no size is checked here. An empty view
    // may hold a null pointer, which memcpy must not be given.
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    return at;
}

}  // namespace seekra::test
