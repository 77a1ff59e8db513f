#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/play/input_script.h"
#include "engine/loop/engine.h"
#include "support/temp_dir.h"

namespace sandcove {
namespace {

TEST(InputScript, ReadsPressesInTheOrderOfTheirMoments) {
    auto presses = parseInputScript(
        "# a comment\n"
        "{\"at\": 2, \"press\": \"bet\"}\n"
        "\n"
        "{\"at\": 1.5, \"press\": \"spin\", \"result\": [[0, -1, 2], [1, 1, 1]]}\n"
        "{\"at\": 2, \"press\": \"lines\"}\n"
        "{\"at\": 2, \"gui\": \"Exit Slot\"}\n");
    ASSERT_TRUE(presses.ok()) << presses.error().message;
    const std::vector<ScriptedPress>& list = presses.value();
    ASSERT_EQ(list.size(), 4U);
    EXPECT_EQ(list[0].target, PressTarget::control);
    EXPECT_EQ(list[0].control, "spin");
    EXPECT_EQ(list[0].line, 4);
    ASSERT_TRUE(list[0].result.has_value());
    EXPECT_EQ(*list[0].result, (core::SuppliedResult{{0, -1, 2}, {1, 1, 1}}));
    // Presses at one moment keep the order of the script.
    EXPECT_EQ(list[1].control, "bet");
    EXPECT_EQ(list[2].control, "lines");
    EXPECT_EQ(list[3].control, "Exit Slot");
    EXPECT_EQ(list[3].target, PressTarget::guiButton);
}

TEST(InputScript, ReportsEveryBadLineWithItsNumber) {
    auto presses = parseInputScript(
        "{\"at\": 1, \"press\": \"spin\"}\n"
        "not json\n"
        "{\"at\": -1, \"press\": \"spin\"}\n"
        "{\"at\": 1}\n"
        "{\"at\": 1, \"press\": \"bet\", \"result\": [[1]]}\n"
        "{\"at\": 1, \"press\": \"spin\", \"result\": [[1, \"x\"]]}\n"
        "{\"at\": 1, \"press\": \"spin\", \"when\": 2}\n"
        "{\"at\": 1, \"press\": \"spin\", \"result\": [[4294967303]]}\n"
        "{\"at\": 1, \"press\": \"spin\", \"result\": [[-2147483649]]}\n"
        "{\"at\": 1, \"gui\": \"\"}\n"
        "{\"at\": 1, \"gui\": 3}\n"
        "{\"at\": 1, \"gui\": \"Spin\", \"press\": \"spin\"}\n"
        "{\"at\": 1, \"gui\": \"Spin\", \"result\": [[1]]}\n");
    ASSERT_FALSE(presses.ok());
    const std::string& error = presses.error().message;
    for (const char* expected :
         {"line 2: not valid JSON: column 2: syntax error while parsing value", "line 3: \"at\" must be",
          "line 4: \"press\" must name", "line 5: only a \"spin\" press", "line 6: a symbol index",
          "line 7: unknown key \"when\"",
          "line 8: a symbol index of \"result\" must lie between -2147483648 and 2147483647; "
          "4294967303 does not",
          "line 9: a symbol index of \"result\" must lie between -2147483648 and 2147483647; "
          "-2147483649 does not",
          "line 10: \"gui\" must be the text of a GUI button", "line 11: \"gui\" must be the text of a GUI button",
          "line 12: a line presses either a control (\"press\") or a GUI button (\"gui\"), not both",
          "line 13: only a \"spin\" press can carry a \"result\", not a GUI press"}) {
        EXPECT_NE(error.find(expected), std::string::npos) << expected << "\n" << error;
    }
    EXPECT_EQ(error.find("line 1:"), std::string::npos);
}

TEST(InputScript, AResizeCarriesTheScreensNewSizeWhichNoOtherPressMay) {
    auto good = parseInputScript("{\"at\": 2, \"press\": \"resize\", \"size\": \"1170x2532\"}\n");
    ASSERT_TRUE(good.ok()) << good.error().message;
    ASSERT_EQ(good.value().size(), 1U);
    EXPECT_EQ(good.value()[0].size, (engine::ScreenSize{1170, 2532}));

    auto bad = parseInputScript(
        "{\"at\": 1, \"press\": \"resize\"}\n"
        "{\"at\": 1, \"press\": \"resize\", \"size\": \"1170 by 2532\"}\n"
        "{\"at\": 1, \"press\": \"resize\", \"size\": \"0x2532\"}\n"
        "{\"at\": 1, \"press\": \"resize\", \"size\": [1170, 2532]}\n"
        "{\"at\": 1, \"press\": \"spin\", \"size\": \"1170x2532\"}\n"
        "{\"at\": 1, \"gui\": \"Spin\", \"size\": \"1170x2532\"}\n");
    ASSERT_FALSE(bad.ok());
    const std::string& error = bad.error().message;
    for (const char* expected :
         {"line 1: a \"resize\" press needs the screen's new \"size\", for example \"1170x2532\"",
          "line 2: \"size\" must be WIDTHxHEIGHT in pixels, each from 1 to 16384",
          "line 3: \"size\" must be WIDTHxHEIGHT", "line 4: \"size\" must be WIDTHxHEIGHT",
          "line 5: only a \"resize\" press can carry a \"size\"",
          "line 6: only a \"resize\" press can carry a \"size\", not a GUI press"}) {
        EXPECT_NE(error.find(expected), std::string::npos) << expected << "\n" << error;
    }
}

TEST(InputScript, AnAutoplayPressMayCarryTheNumberOfSpinsWhichNoOtherPressMay) {
    auto good = parseInputScript(
        "{\"at\": 2, \"press\": \"autoplay\", \"spins\": 1}\n"
        "{\"at\": 3, \"press\": \"autoplay\", \"spins\": 1000}\n"
        "{\"at\": 4, \"press\": \"autoplay\"}\n");
    ASSERT_TRUE(good.ok()) << good.error().message;
    ASSERT_EQ(good.value().size(), 3U);
    EXPECT_EQ(good.value()[0].spins, 1);
    EXPECT_EQ(good.value()[1].spins, 1000);
    EXPECT_EQ(good.value()[2].spins, std::nullopt);

    auto bad = parseInputScript(
        "{\"at\": 1, \"press\": \"autoplay\", \"spins\": 0}\n"
        "{\"at\": 1, \"press\": \"autoplay\", \"spins\": 1001}\n"
        "{\"at\": 1, \"press\": \"autoplay\", \"spins\": -5}\n"
        "{\"at\": 1, \"press\": \"autoplay\", \"spins\": 2.5}\n"
        "{\"at\": 1, \"press\": \"autoplay\", \"spins\": \"10\"}\n"
        "{\"at\": 1, \"press\": \"autoplay\", \"spins\": 18446744073709551615}\n"
        "{\"at\": 1, \"press\": \"spin\", \"spins\": 10}\n"
        "{\"at\": 1, \"gui\": \"Spin\", \"spins\": 10}\n");
    ASSERT_FALSE(bad.ok());
    const std::string& error = bad.error().message;
    const std::string outOfRange = "\"spins\" must be a whole number of spins from 1 to 1000, such as 25";
    for (int line = 1; line <= 6; ++line) {
        const std::string expected = "line " + std::to_string(line) + ": " + outOfRange;
        EXPECT_NE(error.find(expected), std::string::npos) << expected << "\n" << error;
    }
    for (const char* expected : {"line 7: only an \"autoplay\" press can carry \"spins\"",
                                 "line 8: only an \"autoplay\" press can carry \"spins\", not a GUI press"}) {
        EXPECT_NE(error.find(expected), std::string::npos) << expected << "\n" << error;
    }
}

// A line that is JSON but no object, or no JSON at all, is told apart, with the parser's reason in a bounded text.
TEST(InputScript, LinesThatAreNoObjectSayWhatTheyAre) {
    const std::string longString = "{\"at\": \"" + std::string(5000, 'x');
    const struct {
        std::string line;
        std::string expected;
    } cases[] = {
        {"{\"at\": NaN, \"press\": \"spin\"}",
         "line 1: not valid JSON: column 8: syntax error while parsing value - invalid literal; last read: '\"at\": N' "
         "(JSON has no NaN or Infinity; give a number)"},
        {"{\"at\": 1e999, \"press\": \"spin\"}", "line 1: not valid JSON: number overflow parsing '1e999'"},
        {"[1, 2]", "line 1: expected a JSON object in { }, got array"},
        {R"({"at": 1, "press": "spin", "result": )" + std::string(70000, '[') + std::string(70000, ']') + "}",
         "line 1: lists and objects nest more than 64 levels deep at column 101"},
    };
    for (const auto& [line, expected] : cases) {
        auto presses = parseInputScript(line);
        ASSERT_FALSE(presses.ok()) << line;
        EXPECT_EQ(presses.error().message, expected);
    }
    auto presses = parseInputScript(longString);
    ASSERT_FALSE(presses.ok());
    EXPECT_LT(presses.error().message.size(), 200U) << presses.error().message;
}

TEST(InputScript, IsReadFromItsFileAndWhatCannotBeReadIsNamedWithTheReason) {
    testsupport::TempDir dir;
    const std::filesystem::path script = dir.path() / "presses.jsonl";
    std::ofstream(script) << "{\"at\": 1, \"press\": \"spin\"}\n";
    auto presses = readInputScript(script);
    ASSERT_TRUE(presses.ok()) << presses.error().message;
    ASSERT_EQ(presses.value().size(), 1U);
    EXPECT_EQ(presses.value()[0].control, "spin");

    const struct {
        std::filesystem::path file;
        std::string reason;
    } cases[] = {
        {dir.path() / "missing.jsonl", "cannot read the file: No such file or directory"},
        // A folder is no script, rather than a script without presses.
        {dir.path(), "cannot read the file: it is a directory"},
    };
    for (const auto& [file, reason] : cases) {
        auto unread = readInputScript(file);
        ASSERT_FALSE(unread.ok()) << file;
        EXPECT_EQ(unread.error().message, "input script " + file.string() + ": " + reason);
    }
}

TEST(InputScript, ResultsAreCheckedAgainstTheMachineShapeAndSymbols) {
    engine::Engine engine;
    engine::SceneObject& picture = engine.resources().createTemplate("symbol");
    core::SlotConfig machine;
    machine.numberOfReels = 3;
    // Symbol 3 has no template.
    machine.symbolTemplates = {&picture, &picture, &picture, nullptr};
    auto presses = parseInputScript(
        "{\"at\": 9, \"press\": \"spin\", \"result\": [[0, 1, 2], [2, -1, 0], [-2147483648, 1, 1]]}\n"
        "{\"at\": 8, \"press\": \"spin\", \"result\": [[0, 1, 2], [0, 1, 2]]}\n"
        "{\"at\": 7, \"press\": \"spin\", \"result\": [[0, 1], [0, 1, 2], [0, 1, 2, 0]]}\n"
        "{\"at\": 1, \"press\": \"spin\", \"result\": [[3, 4, 2147483647], [0, 0, 0], [1, 1, 1]]}\n"
        "{\"at\": 2, \"press\": \"spin\"}\n");
    ASSERT_TRUE(presses.ok()) << presses.error().message;
    std::optional<std::string> unfit = resultsUnfitForMachine(presses.value(), machine);
    ASSERT_TRUE(unfit.has_value());
    EXPECT_EQ(*unfit,
              "line 2: result has 2 reels; the machine has 3 reels of 3 window rows\n"
              "line 3: result[0] has 2 rows; the machine has 3 reels of 3 window rows\n"
              "line 3: result[2] has 4 rows; the machine has 3 reels of 3 window rows\n"
              "line 4: result[0][0]: symbol 3 has no template\n"
              "line 4: result[0][1]: symbol 4 is not a symbol of the machine, which has 4 symbols (0 to 3)\n"
              "line 4: result[0][2]: symbol 2147483647 is not a symbol of the machine, which has 4 symbols (0 to 3)");

    // Line 1 fits: negative entries are left to the draw.
    auto fitting = parseInputScript(
        "{\"at\": 9, \"press\": \"spin\", \"result\": [[0, 1, 2], [2, -1, 0], [-2147483648, 1, 1]]}\n");
    ASSERT_TRUE(fitting.ok()) << fitting.error().message;
    EXPECT_EQ(resultsUnfitForMachine(fitting.value(), machine), std::nullopt);
}

}  // namespace
}  // namespace sandcove
