// Cases built in memory with fixed seeds, so every run searches the same bytes.
#pragma once

#include <vector>

#include "case.h"

namespace bench {

// The demonstration program's 4 MiB zoo, a one-letter adversarial buffer,
// absent needles of many lengths over random text, and tiny haystacks for the
// one-shot calls; every answer computed by the naive reference.
std::vector<Case> generatedCases();

}  // namespace bench
