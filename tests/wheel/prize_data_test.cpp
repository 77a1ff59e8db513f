// Prize lists: reading the format, every problem named by its JSON path, and the picture names that may be put
// into a path or an address.
#include "wheel/prize_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Kestrelo::PrizeDataList;
using Kestrelo::readPrizeList;
using nlohmann::json;

// The nested braces become a JSON object, because each inner pair starts with a string.
json entry(int quant, const std::string& imgId, int rewardId) {
    return {{"quant", quant}, {"imgId", imgId}, {"rewardId", rewardId}};
}

// Builds a document that is valid from 12 entries up: quantities 10, 20, 30 and so on, pictures
// p0, p1 and so on, and rewardId 1. Tests then break single values in it.
json listOf(std::size_t entries) {
    json list = json::array();
    for (std::size_t i = 0; i < entries; ++i)
        list.push_back(entry(10 * static_cast<int>(i + 1), "p" + std::to_string(i), 1));
    return {{"prizeList", list}};
}

std::vector<std::string> problemsOf(const std::string& text) {
    auto read = readPrizeList(text);
    if (read) return {};
    std::vector<std::string> lines;
    for (const engine::JsonProblem& problem : read.error()) lines.push_back(engine::describe(problem));
    return lines;
}

// Fourteen entries are two more than the wheel needs, and the last is checked to show that the
// surplus is kept. The unknown keys sit at both levels, one inside an entry and one beside the
// list.
TEST(PrizeList, ReadsEveryEntryInOrderKeepingRewardIdsAsTheyComeAndIgnoringUnknownKeys) {
    json document = listOf(14);
    document["prizeList"][0] = entry(5, "coins_small", 0);
    document["prizeList"][1] = entry(7, "pearl", 9);
    document["prizeList"][2]["sparkle"] = true;
    document["version"] = 3;
    auto read = readPrizeList(document.dump());
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty vector that an accepted list gives.
    ASSERT_TRUE(read) << problemsOf(document.dump()).front();
    const PrizeDataList& list = read.value();
    ASSERT_EQ(list.prizeList.size(), 14U);
    EXPECT_EQ(list.prizeList[0].quant, 5);
    EXPECT_EQ(list.prizeList[0].imgId, "coins_small");
    EXPECT_EQ(list.prizeList[0].rewardId, 0);
    EXPECT_EQ(list.prizeList[1].rewardId, 9);
    EXPECT_EQ(list.prizeList[13].imgId, "p13");
}

TEST(PrizeList, NamesEachProblemByItsPath) {
    struct Case {
        const char* what;
        json document;
        std::vector<std::string> problems;
    };
    // Starts from a fresh valid list on each call and changes one key, so that a case holds no
    // other problem than the one it names.
    auto with = [](std::size_t index, const char* key, json value) {
        json document = listOf(12);
        document["prizeList"][index][key] = std::move(value);
        return document;
    };
    auto without = [](std::size_t index, const char* key) {
        json document = listOf(12);
        document["prizeList"][index].erase(key);
        return document;
    };
    json notAnObject = listOf(12);
    notAnObject["prizeList"][4] = 17;
    // Each case expects exactly one line, which also shows that one mistake does not set off
    // further reports. The range cases lie one step outside std::int32_t at either end, and the
    // quantity cases include the last slice, index 11.
    const std::vector<Case> cases = {
        {"no list", json{{"prizes", json::array()}}, {"prizeList: missing"}},
        {"list not an array", json{{"prizeList", "many"}}, {"prizeList: expected a list of prizes, got \"many\""}},
        {"top level not an object", json::array(), {"expected an object with the key \"prizeList\", got a list"}},
        {"eleven entries",
         listOf(11),
         {"prizeList: a list of at least 12 prizes is needed, one per slice of the wheel; got 11"}},
        {"entry not an object",
         notAnObject,
         {"prizeList[4]: expected an object with \"quant\", \"imgId\" and \"rewardId\", got 17"}},
        {"missing key", without(3, "imgId"), {"prizeList[3].imgId: missing"}},
        {"wrong type", with(3, "quant", "100"), {"prizeList[3].quant: expected a whole number, got \"100\""}},
        {"fraction", with(3, "rewardId", 1.5), {"prizeList[3].rewardId: expected a whole number, got 1.5"}},
        {"beyond 32 bits",
         with(0, "quant", 2147483648LL),
         {"prizeList[0].quant: the number 2147483648 is out of range; whole numbers here lie between -2147483648 and "
          "2147483647"}},
        {"rewardId beyond 32 bits",
         with(0, "rewardId", -2147483649LL),
         {"prizeList[0].rewardId: the number -2147483649 is out of range; whole numbers here lie between "
          "-2147483648 and 2147483647"}},
        {"quant zero", with(11, "quant", 0), {"prizeList[11].quant: a prize pays at least 1 coin, got 0"}},
        {"quant negative", with(2, "quant", -5), {"prizeList[2].quant: a prize pays at least 1 coin, got -5"}},
    };
    for (const Case& c : cases) {
        // The document is turned back into text, so every case passes through the parser as a
        // received list would.
        EXPECT_EQ(problemsOf(c.document.dump()), c.problems) << c.what;
    }
}

// A list that is too short does not stop the check of its entries. The problem of the whole list
// comes first, then those of the entries by rising index.
TEST(PrizeList, ReportsEveryProblemAtOnce) {
    json document = listOf(10);
    document["prizeList"][1]["quant"] = 0;
    document["prizeList"][7].erase("rewardId");
    EXPECT_EQ(problemsOf(document.dump()),
              (std::vector<std::string>{
                  "prizeList: a list of at least 12 prizes is needed, one per slice of the wheel; got 10",
                  "prizeList[1].quant: a prize pays at least 1 coin, got 0", "prizeList[7].rewardId: missing"}));
}

TEST(PrizeList, TextThatIsNotJsonGetsItsPosition) {
    for (const char* text : {"", "{\"prizeList\": [", "{\"prizeList\": [1,]}", "<html>Not Found</html>"}) {
        std::vector<std::string> found = problemsOf(text);
        ASSERT_EQ(found.size(), 1U) << text;
        EXPECT_NE(found.front().find("line 1, column"), std::string::npos) << text << " -> " << found.front();
    }
}

// The two functions must agree on every name: a reason is given exactly when the name is refused.
TEST(PrizeList, PlainPictureNamesAreOneNameAndNothingElse) {
    using Kestrelo::isPlainPictureName;
    using Kestrelo::whyNotPlainPictureName;
    // A single dot, a space and letters outside ASCII are all allowed.
    for (const char* name : {"coins_small", "pearl", "shell.v2", "Münze", "a b"}) {
        EXPECT_TRUE(isPlainPictureName(name)) << name;
        EXPECT_FALSE(whyNotPlainPictureName(name)) << name;
    }
    // The length is given because the literal holds a NUL: 5 letters, the NUL and 4 more
    // characters make 10. Without it the string would end at "pearl", which is an accepted name.
    // The views below keep the length as well.
    const std::string withNul("pearl\0.png", 10);
    for (std::string_view name :
         {std::string_view(""), std::string_view("../../etc/passwd"), std::string_view(".."), std::string_view("a..b"),
          std::string_view("prizes/pearl"), std::string_view("prizes\\pearl"), std::string_view("/etc/passwd"),
          std::string_view("C:pearl"), std::string_view(withNul)}) {
        EXPECT_FALSE(isPlainPictureName(name)) << name;
        EXPECT_TRUE(whyNotPlainPictureName(name).has_value()) << name;
    }
}

}  // namespace
