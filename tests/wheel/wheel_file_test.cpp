// Wheel files: reading what the wheel scene authors, and every problem named by its JSON path.
#include "wheel/wheel_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"
#include "wheel/prize_data.h"

namespace {

using Kestrelo::parseWheelFile;
using Kestrelo::RewardType;
using Kestrelo::WheelFile;
using nlohmann::json;

// Returns a document that parses without a problem. Each test starts from its own copy and changes
// it, so whatever is reported comes from the change.
json validWheel() {
    json prizes = json::array();
    for (int i = 0; i < 12; ++i) {
        prizes.push_back(
            {{"quantity", 25 * (i + 1)}, {"type", 1}, {"picture", "prizes/p" + std::to_string(i) + ".svg"}});
    }
    // A null picture is accepted and read as an empty name, while an empty text is reported as a
    // problem; this prize covers the first of the two. Its different type also shows that types
    // are read per prize.
    prizes[1] = {{"quantity", 30}, {"type", 2}, {"picture", nullptr}};
    json strings = {"START", "NEXT FREE SPIN IN", "CONGRATULATIONS YOU WIN!", "CLAIM", "FREE SPIN", "SPIN FOR"};
    return {{"prizes", prizes},
            {"spinTurnCost", 100},
            {"speedMultiplier", 4},
            {"duration", 6},
            {"curve",
             {{{"time", 0}, {"value", 0}, {"inTangent", 0}, {"outTangent", 2.4}},
              {{"time", 0.5}, {"value", 0.8}, {"inTangent", 1}, {"outTangent", 1}},
              {{"time", 1}, {"value", 1}, {"inTangent", 0}, {"outTangent", 0}}}},
            {"freeSpinTime", 10},
            {"langId", 1},
            {"langs", {{{"langName", "English"}, {"stringList", strings}}}},
            {"prizeSource", "server"},
            {"localPrizeList", "prizes.json"},
            {"serverURL", "https://prizes.example/wheel/"}};
}

std::vector<std::string> problemsOf(const json& document) {
    auto read = parseWheelFile(document.dump());
    if (read) return {};
    std::vector<std::string> lines;
    for (const engine::JsonProblem& problem : read.error()) lines.push_back(engine::describe(problem));
    return lines;
}

TEST(WheelFile, ReadsEveryField) {
    auto read = parseWheelFile(validWheel().dump());
    // The streamed text is evaluated only when the assertion fails, so front() is not called on
    // the empty list that an accepted document gives.
    ASSERT_TRUE(read) << problemsOf(validWheel()).front();
    const WheelFile& wheel = read.value();
    ASSERT_EQ(wheel.prizes.size(), 12U);
    EXPECT_EQ(wheel.prizes[0].quantity, 25);
    EXPECT_EQ(wheel.prizes[0].type, RewardType::Coin);
    EXPECT_EQ(wheel.prizes[0].picture, "prizes/p0.svg");
    EXPECT_EQ(wheel.prizes[1].type, RewardType::Diamond);
    EXPECT_EQ(wheel.prizes[1].picture, "");
    EXPECT_EQ(wheel.spinTurnCost, 100);
    EXPECT_EQ(wheel.speedMultiplier, 4);
    EXPECT_EQ(wheel.duration, 6);
    ASSERT_EQ(wheel.curve.size(), 3U);
    // The decimals are stored as float, so they are compared with float constants, allowing for a
    // few units of rounding.
    EXPECT_FLOAT_EQ(wheel.curve[0].outTangent, 2.4F);
    EXPECT_FLOAT_EQ(wheel.curve[1].value, 0.8F);
    EXPECT_EQ(wheel.freeSpinTime, 10);
    EXPECT_EQ(wheel.langId, 1);
    ASSERT_EQ(wheel.langs.size(), 1U);
    EXPECT_EQ(wheel.langs[0].stringList[2], "CONGRATULATIONS YOU WIN!");
    EXPECT_FALSE(wheel.localPrizes);
    EXPECT_EQ(wheel.localPrizeList, "prizes.json");
    EXPECT_EQ(wheel.serverURL, "https://prizes.example/wheel/");
}

// Puts several fields on a limit at once, such as 0 for the cost, 5 for the multiplier and 2 for
// the duration. The values one step outside these three are in NamesEachProblemByItsPath, so
// moving such a limit means changing both tests.
TEST(WheelFile, AcceptsTheEdgesOfEachRange) {
    json document = validWheel();
    document["spinTurnCost"] = 0;
    document["speedMultiplier"] = 5;
    document["duration"] = 2;
    document["freeSpinTime"] = 1;
    // -1 is accepted, here together with an empty list of languages.
    document["langId"] = -1;
    document["langs"] = json::array();
    document["prizeSource"] = "local";
    document["serverURL"] = "http://127.0.0.1:8765/";
    document["prizes"][0]["quantity"] = 1;
    document["prizes"][0]["type"] = 5;
    EXPECT_EQ(problemsOf(document), std::vector<std::string>{});
}

TEST(WheelFile, NamesEachProblemByItsPath) {
    struct Case {
        // A JSON Pointer into the document; the report spells the same place with dots and
        // brackets, so /prizes/3/type becomes prizes[3].type.
        const char* path;
        json value;
        std::string problem;
    };
    // Each value must cause exactly one problem, since the whole list is compared. Moving the last
    // curve key to 0.9 leaves it after the key at 0.5, so only the end rule fails; moving the
    // middle key to 0 makes two times equal, which does not count as rising. 1e300 fits a double
    // but not a float.
    const std::vector<Case> cases = {
        {"/spinTurnCost", -1, "spinTurnCost: must be at least 0, got -1"},
        {"/speedMultiplier", 0, "speedMultiplier: must be from 1 to 5, got 0"},
        {"/speedMultiplier", 6, "speedMultiplier: must be from 1 to 5, got 6"},
        {"/duration", 1, "duration: must be from 2 to 10, got 1"},
        {"/duration", 11, "duration: must be from 2 to 10, got 11"},
        {"/freeSpinTime", 0, "freeSpinTime: must be at least 1, got 0"},
        {"/langId", "first", "langId: expected a whole number, got \"first\""},
        {"/prizes/3/quantity", 0, "prizes[3].quantity: must be at least 1, got 0"},
        {"/prizes/3/type", 0, "prizes[3].type: must be from 1 to 5, got 0"},
        {"/prizes/3/picture", "../secret.svg",
         "prizes[3].picture: the file name leaves the wheel file's folder with \"..\""},
        {"/prizes/3/picture", "prizes/../../x.svg",
         "prizes[3].picture: the file name leaves the wheel file's folder with \"..\""},
        {"/prizes/3/picture", "/etc/passwd",
         "prizes[3].picture: the file name is an absolute path; name it relative to the wheel file's folder"},
        {"/prizes/3/picture", "", "prizes[3].picture: the file name is empty"},
        {"/prizes/3/colour", "red", "prizes[3].colour: unknown key"},
        {"/curve/0/value", 0.1, "curve[0]: the first key must be at time 0 with value 0"},
        {"/curve/2/time", 0.9, "curve[2]: the last key must be at time 1 with value 1"},
        {"/curve/1/time", 0, "curve[1].time: the keys' times must rise from one key to the next"},
        {"/curve/1/inTangent", "steep", "curve[1].inTangent: expected a number, got \"steep\""},
        {"/curve/1/outTangent", 1e300, "curve[1].outTangent: the number 1e+300 is too large"},
        {"/curve", json::array({{{"time", 0}, {"value", 0}, {"inTangent", 0}, {"outTangent", 0}}}),
         "curve: expected a list of at least two keys from (0, 0) to (1, 1), got a list"},
        {"/langs/0/stringList", json::array({"START"}),
         "langs[0].stringList: expected a list of 6 texts, one per "
         "label, got a list"},
        {"/langs/0/stringList/5", 5, "langs[0].stringList[5]: expected a text in quotes, got 5"},
        {"/prizeSource", "cloud", "prizeSource: expected \"local\" or \"server\", got \"cloud\""},
        {"/serverURL", "ftp://prizes.example/",
         "serverURL: the prize server's address must start with http:// or "
         "https://"},
        {"/serverURL", "http://prizes.example/wheel",
         "serverURL: the prize server's address must end in \"/\": file names are appended to it"},
        {"/serverURL", "https:///", "serverURL: the prize server's address names no host"},
        {"/localPrizeList", "../prizes.json",
         "localPrizeList: the file name leaves the wheel file's folder with \"..\""},
        {"/speedMultipler", 4, "speedMultipler: unknown key"},
    };
    for (const Case& c : cases) {
        json document = validWheel();
        // Assigning through the pointer adds a key that is not there yet, which is how the two
        // unknown-key cases work; the real speedMultiplier stays, so it is not reported as
        // missing.
        document[json::json_pointer(c.path)] = c.value;
        EXPECT_EQ(problemsOf(document), std::vector<std::string>{c.problem}) << c.path << " = " << c.value.dump();
    }
}

TEST(WheelFile, NeedsExactlyTwelvePrizesAndEveryKey) {
    json document = validWheel();
    // Copied before the type is erased below, so the thirteenth prize still has its type and only
    // prizes[0] lacks one.
    document["prizes"].push_back(document["prizes"][0]);
    document.erase("duration");
    document["prizes"][0].erase("type");
    // Reading goes on after a problem: the wrong count, the missing type and the missing duration
    // come back from one call, in this order.
    EXPECT_EQ(
        problemsOf(document),
        (std::vector<std::string>{"prizes: the wheel has 12 slices, so exactly that many prizes are needed; got 13",
                                  "prizes[0].type: missing", "duration: missing"}));
    document = validWheel();
    document["prizes"].erase(11);
    EXPECT_EQ(
        problemsOf(document),
        std::vector<std::string>{"prizes: the wheel has 12 slices, so exactly that many prizes are needed; got 11"});
}

TEST(WheelFile, FileThatCannotBeReadOrIsNotJsonSaysWhy) {
    testsupport::TempDir dir;
    auto missing = Kestrelo::readWheelFile(dir.path() / "wheel.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(engine::describe(missing.error().front()).find("cannot read"), std::string::npos);

    std::ofstream(dir.path() / "wheel.json") << "{\"prizes\": [";
    auto broken = Kestrelo::readWheelFile(dir.path() / "wheel.json");
    ASSERT_FALSE(broken);
    EXPECT_NE(engine::describe(broken.error().front()).find("line 1, column"), std::string::npos);
}

// Both readers of the wheel's files refuse a text nested too deeply before parsing it, and say which kind of
// file needs only a few levels.
TEST(WheelFile, NestingTooDeepIsRefusedNamingTheKindOfFile) {
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    const std::string tooDeep = "line 1, column 65: lists and objects nest more than 64 levels deep here; ";
    auto wheel = parseWheelFile(deep);
    ASSERT_FALSE(wheel);
    EXPECT_EQ(wheel.error(), (std::vector<engine::JsonProblem>{{"", tooDeep + "a wheel file needs only a few"}}));
    auto list = Kestrelo::readPrizeList(deep);
    ASSERT_FALSE(list);
    EXPECT_EQ(list.error(), (std::vector<engine::JsonProblem>{{"", tooDeep + "a prize list needs only a few"}}));
}

}  // namespace
