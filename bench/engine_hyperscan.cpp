// SPDX-License-Identifier: MIT
// Hyperscan in block mode, the needle compiled as a literal (caseless for the
// case-insensitive rows). Hyperscan reports matches in order of their end,
// and all matches of one literal have the same length, so the first report
// gives the first match's start as its end minus the needle's length; no
// start-of-match tracking is needed.
#include "engine_hyperscan.h"

#include <hs.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

struct Compiled {
    hs_database_t* database = nullptr;
    hs_scratch_t* scratch = nullptr;
    ~Compiled() {
        hs_free_scratch(scratch);
        hs_free_database(database);
    }
};

int stopAtFirst(unsigned, unsigned long long, unsigned long long to, unsigned, void* context) {
    *static_cast<unsigned long long*>(context) = to;
    return 1;
}

}  // namespace

bool hyperscanFits(const Case& c) {
    static const bool platformOk = hs_valid_platform() == HS_SUCCESS;
    // Its compiler refuses the 16 KiB needles ("Pattern length exceeds
    // limit"); 8 KiB ones compile.
    constexpr std::size_t kLongestLiteral = 8192;
    // Its literal matcher, too, takes time proportional to haystack times
    // needle on the adversarial rows (a second per call at k = 1024), and
    // refuses their longest needle outright.
    return platformOk && c.form.direction == Direction::Forward && c.task == Task::Find && c.group != Group::PerCall &&
           !c.needle.empty() && c.needle.size() <= kLongestLiteral && !c.adversarial;
}

Search prepareHyperscan(const Case& c) {
    auto compiled = std::make_shared<Compiled>();
    const unsigned flags = HS_FLAG_SINGLEMATCH | (c.form.fold == Fold::IgnoreCase ? HS_FLAG_CASELESS : 0u);
    hs_compile_error_t* error = nullptr;
    if (hs_compile_lit(c.needle.data(), flags, c.needle.size(), HS_MODE_BLOCK, nullptr, &compiled->database,
                       &error) != HS_SUCCESS) {
        const std::string message = error ? error->message : "unknown error";
        hs_free_compile_error(error);
        throw std::runtime_error("hs_compile_lit: " + message);
    }
    if (hs_alloc_scratch(compiled->database, &compiled->scratch) != HS_SUCCESS)
        throw std::runtime_error("hs_alloc_scratch failed");

    const HaystackPtr haystack = c.haystack;
    const auto length = static_cast<unsigned long long>(c.needle.size());
    return [compiled, haystack, length]() -> std::ptrdiff_t {
        unsigned long long end = 0;
        const hs_error_t status = hs_scan(compiled->database, haystack->chars(),
                                          static_cast<unsigned>(haystack->size()), 0, compiled->scratch,
                                          stopAtFirst, &end);
        if (status == HS_SUCCESS) return kNoMatch;
        // Any other status is an answer no case expects, so it fails the check.
        if (status != HS_SCAN_TERMINATED) return kNoMatch - 1;
        return static_cast<std::ptrdiff_t>(end - length);
    };
}

}  // namespace bench
