// SPDX-License-Identifier: MIT
// The helpers every case builder uses.
#include "case_builders.h"

#include <memory>

#include "expected.h"

namespace bench {

// Turns one search into four cases, one per form, and computes each answer from the case itself,
// so the fields that decide the answer must be set before addCase runs.
void addCase(std::vector<Case>& cases, Case c) {
    c.expected = expectedAnswer(c);
    cases.push_back(std::move(c));
}

void addForms(std::vector<Case>& cases, const std::string& name, const HaystackPtr& haystack,
              const std::string& forwardNeedle, const std::string& backwardNeedle, Group group) {
    for (const Form& form : kForms) {
        // The answer is left out here and stays kNoMatch until addCase replaces it.
        Case c{name, haystack, form.direction == Direction::Forward ? forwardNeedle : backwardNeedle, form};
        c.group = group;
        addCase(cases, std::move(c));
    }
}

HaystackPtr makeHaystack(std::string name, std::string_view bytes) {
    return std::make_shared<const Haystack>(std::move(name), std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

}  // namespace bench
