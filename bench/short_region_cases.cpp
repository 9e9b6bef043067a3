// SPDX-License-Identifier: MIT
// Regions of 16 to 256 bytes, where the fixed cost of a call outweighs the
// scan. Two kinds: handle searches with the match in the region's last byte
// (its first backwards), whose time against the region's length has the
// per-call cost as its intercept; and one-shot searches, which build a
// pattern in every call, over 16-, 32- and 64-byte regions, and over 4 KiB
// regions of random letters with absent needles of 16 to 1024 bytes, where
// the build is weighed against a scan of a few dozen blocks.
#include <string>
#include <string_view>

#include "case_builders.h"
#include "generated_text.h"

namespace bench {
namespace {

// Lowercase letters without z, so that a needle ending in z (starting with
// it backwards) matches only where it is put.
constexpr std::string_view kFillerLetters = "abcdefghijklmnopqrstuvwxy";

// The needle at the far end of a region of the given size: the end
// forwards, the start backwards.
HaystackPtr regionWithNeedleAtFarEnd(const std::string& name, std::string_view filler, std::string_view needle,
                                     bool forward) {
    const std::string rest(filler.substr(0, filler.size() - needle.size()));
    return makeHaystack(name, forward ? rest + std::string(needle) : std::string(needle) + rest);
}

void addPerCallCases(std::vector<Case>& cases) {
    ZooRandom random(7);
    const std::string filler = random.text(kFillerLetters, 256);
    for (std::size_t length : {1u, 8u}) {
        const std::string inner = random.text(kFillerLetters, length - 1);
        for (std::size_t size : {16u, 32u, 64u, 128u, 256u}) {
            const std::string name = "per-call-m" + std::to_string(length) + "-" + std::to_string(size);
            for (const Form& form : kForms) {
                if (form.fold != Fold::Exact) continue;
                const bool forward = form.direction == Direction::Forward;
                const std::string needle = forward ? inner + "z" : "z" + inner;
                Case c{name, regionWithNeedleAtFarEnd(name, std::string_view(filler).substr(0, size), needle, forward),
                       needle, form};
                c.tiny = true;
                c.group = Group::PerCall;
                addCase(cases, std::move(c));
            }
        }
    }
}

void addOneShotCases(std::vector<Case>& cases) {
    constexpr std::string_view kFiller = "zebra, gnu, okapi, ibex, yak, eland, kudu, oryx, gazelle, hare, ";
    constexpr std::string_view kNeedles[] = {"Puma", "Snow Tigers", "Clouded Leopard!"};
    for (std::size_t size : {16u, 32u, 64u}) {
        for (std::string_view needle : kNeedles) {
            const std::string name = "oneshot-" + std::to_string(size) + "-m" + std::to_string(needle.size());
            const HaystackPtr atEnd = regionWithNeedleAtFarEnd(name, kFiller.substr(0, size), needle, true);
            const HaystackPtr atStart = regionWithNeedleAtFarEnd(name + "-bwd", kFiller.substr(0, size), needle, false);
            for (const Form& form : kForms) {
                const bool forward = form.direction == Direction::Forward;
                Case c{name, forward ? atEnd : atStart,
                       form.fold == Fold::Exact ? std::string(needle) : mixedCase(std::string(needle)), form};
                c.tiny = true;
                c.group = Group::OneShot;
                addCase(cases, std::move(c));
            }
        }
    }
}

void addOneShotRegionCases(std::vector<Case>& cases) {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
    constexpr std::size_t kRegion = 4096;
    ZooRandom random(41);
    const std::string region = random.text(kLetters, kRegion);
    for (std::size_t length : {16u, 64u, 256u, 1024u}) {
        std::string text = region;
        const std::string needle = random.text(kLetters, length);
        editAway(text, kLetters, {needle});
        const std::string name = "oneshot-4096-m" + std::to_string(length);
        const HaystackPtr haystack = makeHaystack(name, text);
        for (const Form& form : kForms) {
            Case c{name, haystack, form.fold == Fold::Exact ? needle : mixedCase(needle), form};
            c.tiny = true;
            c.group = Group::OneShotRegion;
            addCase(cases, std::move(c));
        }
    }
}

}  // namespace

void addShortRegionCases(std::vector<Case>& cases) {
    addPerCallCases(cases);
    addOneShotCases(cases);
    addOneShotRegionCases(cases);
}

}  // namespace bench
