// SPDX-License-Identifier: MIT
// Runs one case through a library and times two libraries against each
// other, their trials alternated.
#pragma once

#include <cstdint>
#include <string>

#include "cases.h"
#include "library.h"

namespace ab {

// What a pass found: how many matches, and a hash of where each lay, so that
// two libraries' passes compare equal only when every result does.
struct Digest {
    std::uint64_t matches = 0;
    std::uint64_t hash = 0;
    bool operator==(const Digest&) const = default;
};

// A library ready to run one case: its handle, when the case uses one.
class Bound {
public:
    Bound(const Library& library, const Case& c);
    ~Bound();
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    Digest pass() const { return pass_(*library_, handle_, *case_); }
    const Library& library() const { return *library_; }

    using Pass = Digest (*)(const Library&, FindHandle, const Case&);

private:
    const Library* library_;
    const Case* case_;
    FindHandle handle_ = nullptr;
    Pass pass_;
};

struct Timing {
    double secondsA;  // the best pass of A
    double secondsB;
    Digest digest;    // what both found
};

// Best of trials for each library, A's trial and B's taking turns, each trial
// as many passes as last about trialSeconds. Exits, naming the case, when a
// pass of B finds other than A's.
Timing timeAlternated(const Bound& a, const Bound& b, const Case& c, int trials, double trialSeconds);

// Keeps the process on the allowed core that was idle longest over a moment;
// returns that core, or -1 when it cannot be pinned.
int pinToOneCore();

}  // namespace ab
