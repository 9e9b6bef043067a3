// SPDX-License-Identifier: MIT
// 2 MiB of Japanese-like, Russian-like and Chinese-like UTF-8 text, characters drawn by
// rough frequencies from fixed seeds: each character is two or three bytes,
// most of them from a few lead bytes, so a needle's bytes are the text's most
// common ones however they are ranked. A needle of one repeated common
// character ("ののの") lines its anchors up with that character wherever it
// stands, and keeps a filter busy that an ordinary word does not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "case_builders.h"
#include "generated_text.h"

namespace bench {
namespace {

constexpr std::size_t kTwoMiB = 2 * 1024 * 1024;

// Characters and how many draws in 1000 pick each; the rest of the draws
// pick one of `common`, each equally.
struct Weighted {
    std::string_view character;
    unsigned perThousand;
};

struct Needle {
    std::string_view row;
    std::string bytes;
};

struct Script {
    std::string_view name;
    std::uint32_t seed;
    std::vector<Weighted> frequent;
    std::vector<std::string_view> common;
    std::string_view replacement;  // a character no needle holds, as long as their last one
    std::vector<Needle> needles;
};

std::vector<std::string_view> charactersOf(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(text.substr(at, length));
        at += length;
    }
    return out;
}

std::string generate(const Script& script) {
    ZooRandom random(script.seed);
    std::string text;
    text.reserve(kTwoMiB + 8);
    while (text.size() < kTwoMiB) {
        unsigned draw = random.draw() % 1000;
        std::string_view pick;
        for (const Weighted& w : script.frequent) {
            if (draw < w.perThousand) {
                pick = w.character;
                break;
            }
            draw -= w.perThousand;
        }
        if (pick.empty()) pick = script.common[random.draw() % script.common.size()];
        text += pick;
    }
    // None of the needles: the last character of each occurrence is replaced
    // by one that no needle holds, which cannot complete another.
    for (const Needle& needle : script.needles) {
        const std::size_t last = charactersOf(needle.bytes).back().size();
        for (std::size_t at = 0; (at = text.find(needle.bytes, at)) != std::string::npos;) {
            text.replace(at + needle.bytes.size() - last, last, script.replacement);
        }
    }
    return text;
}

std::vector<Script> scripts() {
    const std::vector<std::string_view> kana = charactersOf(
        "あいうえおかきくけこさしすせそたちつてとなにぬねはひふへほまみむめもやゆよらりるれろわをん"
        "がぎぐげござじずぜぞだでどばびぶべぼアイウエオカキクケコサシスセソタチツテトナニヌネノ"
        "ハヒフヘホマミムメモヤユヨラリルレロワンガギグゲゴザジズゼゾダデドバビブベボッャュョー"
        "日本語文字検索表示設定場合使用時間名前情報変更作成指定以下必要実行出力入力");
    const std::vector<std::string_view> cyrillic = charactersOf(
        "абвгдежзийклмнопрстуфхцчшщыьэюяАБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЭЯ");
    const std::vector<std::string_view> hanzi = charactersOf(
        "一人大中上下来去出说要就也和会对能好看到时年家里后自己什么没过天地还想都样事生可以"
        "心作开手知道很多把它她被从给为所话用最进行面前发现问题因学工文字查找表示设定名情");
    return {
        {"ja", 11,
         {{"の", 70}, {"に", 30}, {"は", 30}, {"を", 30}, {"が", 25}, {"て", 25}, {"し", 25}, {"た", 25},
          {"、", 30}, {"。", 20}, {"\n", 10}},
         kana,
         "ゑ",
         {{"ja-never-no3", "ののの"},
          {"ja-never-no4", "のののの"},
          {"ja-never-katakana", "ファイルを削除します"},
          {"ja-never-kanji", "正規表現による検索"}}},
        {"ru", 12,
         {{" ", 150}, {"о", 80}, {"е", 65}, {"а", 60}, {"и", 55}, {"н", 50}, {"т", 45}, {"с", 40},
          {"р", 35}, {"в", 35}, {"л", 35}, {",", 15}, {".", 10}, {"\n", 5}},
         cyrillic,
         "ъ",
         {{"ru-never-word", "Использование"},
          {"ru-never-yo", "ёжик"},
          {"ru-never-o3", "ооо"},
          {"ru-never-ne3", "не не не"}}},
        {"zh", 13,
         {{"的", 60}, {"是", 25}, {"不", 25}, {"了", 25}, {"在", 20}, {"我", 20}, {"有", 18}, {"他", 15},
          {"这", 15}, {"们", 15}, {"个", 15}, {"那", 6}, {"，", 60}, {"。", 30}, {"\n", 10}},
         hanzi,
         "乂",
         {{"zh-never-word", "正则表达式搜索"}}},
    };
}

}  // namespace

std::string otherScriptText(std::string_view name) {
    for (const Script& script : scripts()) {
        if (script.name == name) return generate(script);
    }
    return {};
}

void addOtherScriptCases(std::vector<Case>& cases) {
    for (const Script& script : scripts()) {
        const HaystackPtr text = makeHaystack(std::string(script.name) + "-text", generate(script));
        for (const Needle& needle : script.needles) addForms(cases, std::string(needle.row), text, needle.bytes);
    }
}

}  // namespace bench
