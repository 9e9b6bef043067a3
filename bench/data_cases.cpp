// SPDX-License-Identifier: MIT
// The needles over the public texts: common and absent words in English,
// and inputs crafted to defeat the usual prefilters, each with the needle it
// was crafted against.
#include "data_cases.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "case_builders.h"

namespace bench {
namespace {

struct DataRow {
    std::string_view name;
    std::string_view file;
    std::string_view needle;
};

const std::string kDefeatFreq = "qj" + std::string(49, 'a') + "z";
const std::string kDefeatRepeated = std::string(135, 'z') + "az";

const std::vector<DataRow>& rows() {
    static const std::vector<DataRow> all = {
        {"en-sherlock-holmes", "opensubtitles-en-huge.txt", "Sherlock Holmes"},
        {"en-sherlock", "opensubtitles-en-huge.txt", "Sherlock"},
        {"en-medium-needle", "opensubtitles-en-huge.txt", "homer, marge, bart, lisa, maggie"},
        {"en-long-needle", "opensubtitles-en-huge.txt",
         "I feel afraid of Mostafa\nHe is stronger and older than I am, and more experienced\nShould I turn "
         "back?\nDoc you're beginning to sound like Sherlock Holmes."},
        {"en-never-john-watson", "opensubtitles-en-huge.txt", "John Watson"},
        {"en-never-all-common-bytes", "opensubtitles-en-huge.txt", "sternness"},
        {"en-never-some-rare-bytes", "opensubtitles-en-huge.txt", "quartz"},
        {"en-two-space", "opensubtitles-en-huge.txt", "  "},
        {"en-common-the", "opensubtitles-en-huge.txt", "the"},
        {"en-common-you", "opensubtitles-en-huge.txt", "you"},
        {"en-one-byte-z", "opensubtitles-en-huge.txt", "z"},
        {"sherlock-holmes", "sherlock-huge.txt", "Sherlock Holmes"},
        {"sherlock-never-zqj", "sherlock-huge.txt", "zqj"},
        {"sherlock-long", "sherlock-huge.txt", "upon the morning of the"},
        {"pathological-rare-repeated", "pathological-repeated-rare-huge.txt", "abczdef"},
        {"pathological-rare-repeated-match", "pathological-repeated-rare-huge.txt", "zzzzzzzzzz"},
        {"pathological-defeat-vector", "pathological-defeat-simple-vector.txt", "qbz"},
        {"pathological-defeat-vector-freq", "pathological-defeat-simple-vector-freq.txt", kDefeatFreq},
        {"pathological-defeat-vector-repeated", "pathological-defeat-simple-vector-repeated.txt", kDefeatRepeated},
        {"pathological-md5-never", "pathological-md5-huge.txt", "61a1a40effcf97de24505f154a306597"},
        {"pathological-md5-last", "pathological-md5-huge.txt", "831df319d8597f5bc793d690f08b159b"},
        {"pathological-random-never", "pathological-random-huge.txt", "zzzzzzzzzzzz"},
    };
    return all;
}

}  // namespace

std::vector<Case> dataCases(const std::filesystem::path& dir) {
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error))
        throw std::runtime_error("--data " + dir.string() + ": not a directory that can be read");
    // Named by file, as the directory holds them; read once each.
    std::map<std::string_view, HaystackPtr> haystacks;
    for (const DataFile& file : kDataFiles) {
        try {
            haystacks[file.name] = std::make_shared<const Haystack>(std::string(file.name), readWholeFile(dir / file.name));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(std::string(e.what()) + " (--data: see \"The data directory\" in bench/README.md)");
        }
    }
    std::vector<Case> cases;
    for (const DataRow& row : rows()) addForms(cases, std::string(row.name), haystacks.at(row.file), std::string(row.needle));
    return cases;
}

}  // namespace bench
