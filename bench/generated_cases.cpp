// SPDX-License-Identifier: MIT
// Gathers the generated rows and the outside texts some of them search.
#include "generated_cases.h"

#include "case_builders.h"
#include "code_text.h"

namespace bench {

GeneratedCases generatedCases(const std::optional<std::filesystem::path>& dataDir) {
    SourceTexts texts;
    if (dataDir) {
        // Named apart from the same file loaded for the data rows: each haystack
        // has its own ceiling row.
        texts.english = std::make_shared<const Haystack>("en-subtitles", readWholeFile(*dataDir / "opensubtitles-en-huge.txt"));
    }
    CodeText code = loadCodeText();
    texts.code = makeHaystack("rust-source", code.bytes);

    GeneratedCases generated;
    generated.codeOrigin = code.origin;
    addOriginalCases(generated.cases);
    addSmallAlphabetCases(generated.cases);
    addShortPeriodCases(generated.cases);
    addLongNeedleCases(generated.cases, texts);
    addOtherScriptCases(generated.cases);
    addJsonIndexCases(generated.cases);
    addHugeRegionCases(generated.cases, texts);
    addCountCases(generated.cases, texts);
    addShortRegionCases(generated.cases);
    addTinyRegionCases(generated.cases, texts);
    return generated;
}

}  // namespace bench
