// SPDX-License-Identifier: MIT
// Searches through one handle on many threads at once, beside one-shot calls
// on others: each result is what the same search gives alone.
#include <gtest/gtest.h>
#include <seekra.h>

#include <atomic>
#include <thread>
#include <vector>

#include "entry_points.h"
#include "random_text.h"
#include "reference.h"

namespace seekra::test {
namespace {

// One text with its expected offset for each kind, indexed by the kind's integer value, where
// nullopt means no match. Jobs are filled before the first thread starts and only read afterwards,
// so the threads share them without a lock.
struct Job {
    std::string region;
    std::optional<std::uint32_t> expected[4];
};

const void* searchThrough(FindHandle handle, Kind kind, const std::string& region) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(region.data());
    const auto count = static_cast<std::uint32_t>(region.size());
    // Needs a region that isn't empty, as a count of 0 would put this before the buffer. The jobs
    // ask for at least 2000 bytes.
    const std::uint8_t* last = first + count - 1;
    switch (kind) {
        case Kind::Forward: return Find(handle, first, count);
        case Kind::ForwardIC: return FindIC(handle, first, count);
        case Kind::Backward: return FindBackward(handle, last, count);
        case Kind::BackwardIC: return FindBackwardIC(handle, last, count);
    }
    return nullptr;
}

// Eight threads share one handle while four make one-shot calls, 200 searches each, 2400 in all.
// The expected offsets are worked out beforehand on one thread by the reference search.
TEST(Concurrency, OneHandleManyThreadsBesideOneShotCalls) {
    const std::string pattern = "abAab";
    RandomText random(99);
    std::vector<Job> jobs(64);
    for (Job& job : jobs) {
        // The alphabet is both cases of the pattern's two letters, so text that matches only when
        // case is ignored is common and the IC kinds can differ from the exact ones.
        job.region = random.text("aAbB", 2000 + random.below(2000));
        for (Kind kind : kAllKinds) job.expected[static_cast<int>(kind)] = referenceSearch(kind, pattern, job.region);
    }
    const FindHandle handle = CreateFindHandle(pattern.data(), static_cast<std::uint32_t>(pattern.size()));
    ASSERT_NE(handle, nullptr);

    // Threads only count mismatches here, and the single expectation is checked after they have
    // all been joined.
    std::atomic<int> wrong{0};
    const auto check = [&](const void* result, const Job& job, Kind kind) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(job.region.data());
        const auto at = result == nullptr
                            ? std::nullopt
                            : std::optional<std::uint32_t>(static_cast<const std::uint8_t*>(result) - first);
        if (at != job.expected[static_cast<int>(kind)]) ++wrong;
    };
    // Both one-shot families, each on two of the threads without a handle.
    const EntryPoint* const oneShots[] = {&entryPointNamed("LengthForm"), &entryPointNamed("TerminatedForm")};
    std::vector<std::thread> threads;
    for (int t = 0; t < 12; ++t) {
        // Threads 0 to 7 use the handle. Of the rest, t % 2 sends 8 and 10 to LengthForm, 9 and 11
        // to TerminatedForm.
        const bool throughHandle = t < 8;
        // t and throughHandle are copied because they change or go out of scope while the thread
        // runs. Everything else is captured by reference and outlives the joins.
        threads.emplace_back([&, t, throughHandle] {
            for (int round = 0; round < 200; ++round) {
                // In step, the twelve threads would be on twelve different jobs. As 7 and 64 share
                // no factor, each thread passes through all 64 jobs in 64 rounds; thread 3 in
                // round 10 takes job 73 % 64 = 9.
                const Job& job = jobs[(round * 7 + t) % jobs.size()];
                const Kind kind = kAllKinds[(round + t) % 4];
                const auto* first = reinterpret_cast<const std::uint8_t*>(job.region.data());
                check(throughHandle ? searchThrough(handle, kind, job.region)
                                    : oneShots[t % 2]->search(kind, pattern, first,
                                                              static_cast<std::uint32_t>(job.region.size())),
                      job, kind);
            }
        });
    }
    // Every thread has to finish before the handle is freed, since eight of them search through it
    // until their last round.
    for (std::thread& thread : threads) thread.join();
    FreeFindHandle(handle);
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace seekra::test
