// SPDX-License-Identifier: MIT
// prowlr as a user runs it: the built program started as a child process,
// its standard output and exit status checked. The zoo is seeded from the
// clock, so every run is checked against the animals offset it prints.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace prowlr::test {
namespace {

// Windows finds a program's DLLs beside it, so the build puts prowlr.exe and
// seekra.dll beside this test; elsewhere the build tells us where it is.
std::string prowlrPath() {
#if defined(_WIN32)
    char self[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path(self, length);
    return path.substr(0, path.find_last_of("\\/") + 1) + PROWLR_FILE_NAME;
#else
    return PROWLR_PATH;
#endif
}

// A cross build's tests run under an emulator, and so must the program they
// start; the build names the emulator's command line when there is one.
// (Windows builds need none here: their tests already run inside wine.)
ChildRun runProwlr(const std::vector<std::string>& arguments, std::size_t memoryLimit = 0) {
#if defined(PROWLR_LAUNCHER)
    std::vector<std::string> command = {PROWLR_LAUNCHER};
#else
    std::vector<std::string> command;
#endif
    command.push_back(prowlrPath());
    command.insert(command.end(), arguments.begin(), arguments.end());
    const std::string program = command.front();
    command.erase(command.begin());
    return runChild(program, command, memoryLimit);
}

const char* const kSearches[] = {"Find3", "FindIC3", "FindBackward3", "FindBackwardIC3"};

// The times vary from run to run: each "time=<digits> msec" becomes
// "time=T msec", and anything else is left for the comparison to catch.
std::string withoutTimes(const std::string& output) {
    std::string result = output;
    for (std::size_t at = result.find("time="); at != std::string::npos; at = result.find("time=", at + 1)) {
        const std::size_t digits = at + 5;
        std::size_t end = digits;
        while (end < result.size() && result[end] >= '0' && result[end] <= '9') ++end;
        if (end > digits && result.compare(end, 5, " msec") == 0) result.replace(digits, end - digits, "T");
    }
    return result;
}

TEST(Prowlr, WithoutAnArgumentPrintsTheUsageAndSucceeds) {
    const ChildRun run = runProwlr({});
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output,
              "In the 4M space zoo, some targets are hidden:\n"
              "\tTiger, Lion, Leopard, Jaguar, Puma, Wild Cat\n"
              "Your mission is to hunt them.\n"
              "Usage:\n"
              "\tprowlr <animal name>\n");
}

// One run: its arguments, and for each search in the order of the program's
// output, where it finds the name relative to the animals offset.
struct Hunt {
    std::vector<std::string> arguments;
    std::optional<std::uint32_t> positionInList[4];
};

void PrintTo(const Hunt& hunt, std::ostream* os) {
    *os << "prowlr";
    for (const std::string& argument : hunt.arguments) *os << " \"" << argument << "\"";
}

constexpr std::nullopt_t kMissed = std::nullopt;

const Hunt kHunts[] = {
    {{"Tiger"}, {0u, 0u, 0u, 0u}},
    {{"Jaguar"}, {22u, 22u, 22u, 22u}},
    {{"Wild Cat"}, {36u, 36u, 36u, 36u}},
    // The list is planted as one text, separators and all.
    {{"Puma, Wild"}, {30u, 30u, 30u, 30u}},
    {{"tiger"}, {kMissed, 0u, kMissed, 0u}},
    {{"lEOPARD"}, {kMissed, 13u, kMissed, 13u}},
    {{"Zebra"}, {kMissed, kMissed, kMissed, kMissed}},
    // Only the first argument is hunted for.
    {{"Tiger", "Zebra", "x"}, {0u, 0u, 0u, 0u}},
    {{"Zebra", "Tiger"}, {kMissed, kMissed, kMissed, kMissed}},
};

class ProwlrHunt : public ::testing::TestWithParam<Hunt> {};

TEST_P(ProwlrHunt, ReportsEachSearchInOrder) {
    const ChildRun run = runProwlr(GetParam().arguments);
    ASSERT_TRUE(run.ran);

    unsigned animalsOffset = 0;
    char newline = 0;
    ASSERT_EQ(std::sscanf(run.output.c_str(), "Animals offset = %u%c", &animalsOffset, &newline), 2) << run.output;
    EXPECT_EQ(animalsOffset % 128u, 0u);
    EXPECT_LE(animalsOffset, 32767u * 128u);

    // Everything but the times is fixed by the offset.
    std::ostringstream expected;
    expected << "Animals offset = " << animalsOffset << "\n";
    for (int i = 0; i < 4; ++i) {
        const std::optional<std::uint32_t> position = GetParam().positionInList[i];
        if (position) expected << kSearches[i] << "() offset = " << animalsOffset + *position << ", time=T msec\n";
        else expected << kSearches[i] << "() not found\n";
    }
    EXPECT_EQ(withoutTimes(run.output), expected.str());
}

INSTANTIATE_TEST_SUITE_P(Names, ProwlrHunt, ::testing::ValuesIn(kHunts));

// The failure is reached for real, by starting prowlr with ever more memory
// until it starts at all: with so little room to spare, its first start
// cannot hold the 4 MiB zoo as well.
TEST(Prowlr, ReportsAZooThatCannotBeAllocated) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under an address-space limit";
#endif
    constexpr std::size_t kStep = std::size_t{1} << 20;
    for (std::size_t limit = kStep; limit <= 256 * kStep; limit += kStep) {
        const ChildRun run = runProwlr({"Tiger"}, limit);
        if (!run.ran) continue;
#if defined(_WIN32) || defined(PROWLR_LAUNCHER)
        if (run.exitStatus != 1 && run.output.rfind("Animals offset = ", 0) == 0) {
#if defined(_WIN32)
            GTEST_SKIP() << "this Windows does not enforce a job's memory limit (wine does not): prowlr ran in full "
#else
            GTEST_SKIP() << "the limit capped the emulator, which does not pass it on to prowlr: prowlr ran in full "
#endif
                            "under a limit of "
                         << limit << " bytes";
        }
#endif
        EXPECT_EQ(run.exitStatus, 1) << "under a limit of " << limit << " bytes";
        EXPECT_EQ(run.output, "Not enough space for the zoo\n") << "under a limit of " << limit << " bytes";
        return;
    }
    FAIL() << "prowlr did not start even with 256 MiB";
}

}  // namespace
}  // namespace prowlr::test
