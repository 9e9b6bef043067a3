// SPDX-License-Identifier: MIT
// The case's name is the file's name, so that its row reads as what the user
// asked for.
#include "file_case.h"

#include <cstdint>
#include <stdexcept>

#include "case_builders.h"
#include "expected.h"

namespace bench {

std::vector<Case> fileCases(const FileSearch& search) {
    if (search.needle.empty()) throw std::runtime_error("--needle must not be empty");
    auto bytes = readWholeFile(search.file);
    if (bytes.empty()) throw std::runtime_error(search.file.string() + " is empty");
    if (bytes.size() > UINT32_MAX) throw std::runtime_error(search.file.string() + " is 4 GiB or more");

    const std::string name = search.file.filename().string();
    const auto haystack = std::make_shared<const Haystack>(name, std::move(bytes));
    for (const Form& form : kForms) {
        if (form.direction != search.direction || form.fold != search.fold) continue;
        std::vector<Case> cases;
        addCase(cases, Case{name, haystack, search.needle, form});
        return cases;
    }
    return {};
}

}  // namespace bench
