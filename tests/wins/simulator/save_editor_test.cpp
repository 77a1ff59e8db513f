#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/machine_edsave.h"
#include "returns/simulator/save_editor.h"
#include "wins/simulator/simulator_machines.h"

namespace wins {
namespace {

using json = nlohmann::ordered_json;

TEST(SaveEditor, StartsWithTheToolsDefaults) {
    SaveEditor save;
    // Of the defaults checked here, the 10000 iterations and the visible notifications panel are
    // the ones that differ from zero, empty or false, so a reader that cleared its fields first
    // would lose them.
    EXPECT_FALSE(save.autoCompute);
    EXPECT_EQ(save.returnPercentItterations, 10000);
    EXPECT_TRUE(save.returnData.empty());
    EXPECT_FALSE(save.showReturnPanel);
    EXPECT_TRUE(save.showNotificationsPanel);
    // No record, or one that is not an object, reads as the defaults.
    for (const char* text : {"null", "[1, 2]", "\"settings\"", "{}"}) {
        EXPECT_EQ(readSaveEditor(json::parse(text)), save) << text;
    }
}

TEST(SaveEditor, ReadsTheKeysItKnowsAndKeepsDefaultsForTheRest) {
    SaveEditor save = readSaveEditor(json::parse(R"({
        "autoCompute": true, "returnPercent": 95.5, "returnTotalWon": 955, "returnTotalBet": 1000,
        "returnData": "Shells:3 120", "returnPercentItterations": 250000, "showReturnPanel": true,
        "showNotificationsPanel": false, "simulatedSpins": 7, "lines": [1, 5]})"));
    EXPECT_TRUE(save.autoCompute);
    EXPECT_FLOAT_EQ(save.returnPercent, 95.5F);
    EXPECT_EQ(save.returnTotalWon, 955);
    EXPECT_EQ(save.returnTotalBet, 1000);
    EXPECT_EQ(save.returnData, "Shells:3 120");
    EXPECT_EQ(save.returnPercentItterations, 250000);
    EXPECT_TRUE(save.showReturnPanel);
    EXPECT_FALSE(save.showNotificationsPanel);
    // The record has no key for this panel, so the default must survive even though the keys
    // around it were read.
    EXPECT_FALSE(save.showSymbolSetsPanel);
}

TEST(SaveEditor, AValueOfTheWrongTypeOrRangeKeepsTheDefault) {
    // Each value misses in its own way: 1 is not taken for true, 1.5e3 and 1e12 are refused for
    // being written as floating-point numbers, and -1 does not fit an unsigned total. Comparing
    // the whole struct also shows that no refused value leaked into another field.
    SaveEditor save = readSaveEditor(json::parse(R"({
        "autoCompute": 1, "returnPercentItterations": 1.5e3, "returnTotalWon": -1, "returnTotalBet": 1e12,
        "returnData": ["rows"], "showReturnPanel": "yes", "returnPercent": "95"})"));
    EXPECT_EQ(save, SaveEditor{});
    // A negative count is kept because only type and range are checked: -5 fits a 32-bit int,
    // while 99999999999 is above 2147483647 and gives 10000.
    EXPECT_EQ(readSaveEditor(json::parse(R"({"returnPercentItterations": -5})")).returnPercentItterations, -5);
    EXPECT_EQ(readSaveEditor(json::parse(R"({"returnPercentItterations": 99999999999})")).returnPercentItterations,
              10000);
}

TEST(SaveEditor, EachValueReadAsTheDefaultIsAWarningWithItsPath) {
    // Seven keys give five warnings: showReturnPanel is valid and simulatedSpins is not a known
    // key. The warnings come in a fixed order of fields, not in the record's order, where
    // returnPercentItterations stands second.
    std::vector<core::MachineProblem> warnings = saveEditorWarnings(json::parse(R"({
        "autoCompute": 1, "returnPercentItterations": 99999999999, "returnTotalWon": -1, "returnData": ["rows"],
        "returnPercent": "95", "showReturnPanel": true, "simulatedSpins": 7})"));
    std::vector<std::string> lines;
    for (const core::MachineProblem& warning : warnings) lines.push_back(core::describe(warning));
    const std::string tail = "; the simulator reads the default instead";
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "edsave.autoCompute: expected true or false, got 1" + tail,
                         "edsave.returnPercent: expected a number, got \"95\"" + tail,
                         "edsave.returnTotalWon: expected a whole number of 0 or more, got -1" + tail,
                         "edsave.returnData: expected a text in quotes, got a list" + tail,
                         "edsave.returnPercentItterations: expected a whole number from -2147483648 to 2147483647, "
                         "got 99999999999" +
                             tail}));
    EXPECT_EQ(saveEditorWarnings(json::parse(R"({"returnPercentItterations": -5, "returnTotalBet": 7})")).size(), 0U);
    EXPECT_EQ(saveEditorWarnings(json(nullptr)).size(), 0U);
    // A null record counts as absent and gives no warning, but a list gives a single one, whose
    // path is the record itself because no key can be named.
    ASSERT_EQ(saveEditorWarnings(json::parse("[1, 2]")).size(), 1U);
    EXPECT_EQ(saveEditorWarnings(json::parse("[1, 2]"))[0].path, "edsave");
}

TEST(SaveEditor, TheResultsOfARunAreWrittenIntoTheRecordAndReadBack) {
    SaveEditor results;
    // JSON numbers are stored as doubles, and 95.1F merely widened would print as
    // 95.0999984741211. The text expected below therefore needs a conversion by the writer, and
    // reading it back must still give exactly 95.1F.
    results.returnPercent = 95.1F;
    // A long run bets more than 32 bits can count.
    results.returnTotalWon = 190'200'000'000ULL;
    results.returnTotalBet = 200'000'000'000ULL;
    results.returnData = "Shells:3 120";
    json record = json::parse(R"({"showReturnPanel": true, "returnTotalBet": 7, "note": [1, 2]})");
    writeReturnResults(results, record);
    // Keys keep their places and the tool's other keys stay; the missing results follow them.
    EXPECT_EQ(record.dump(), R"({"showReturnPanel":true,"returnTotalBet":200000000000,"note":[1,2],)"
                             R"("returnPercent":95.1,"returnTotalWon":190200000000,"returnData":"Shells:3 120"})");
    SaveEditor read = readSaveEditor(record);
    EXPECT_EQ(read.returnPercent, 95.1F);
    EXPECT_EQ(read.returnTotalWon, results.returnTotalWon);
    EXPECT_EQ(read.returnTotalBet, results.returnTotalBet);
    EXPECT_EQ(read.returnData, results.returnData);
    EXPECT_TRUE(read.showReturnPanel);

    // A record that is not an object becomes one of the results alone.
    for (const char* text : {"null", "[1]", "\"settings\""}) {
        json other = json::parse(text);
        writeReturnResults(results, other);
        // The four are the percentage, the two totals and the rows; what the record held before is
        // dropped.
        EXPECT_EQ(other.size(), 4U) << text;
        EXPECT_EQ(readSaveEditor(other).returnTotalBet, results.returnTotalBet) << text;
    }
}

TEST(SaveEditor, ReadsTheRecordOfAMachineFile) {
    auto machine = core::readMachineFile(testsupport::simulatorFixture("three_reel.json"));
    ASSERT_TRUE(machine.ok());
    // The fixture's record holds only keys of its own.
    EXPECT_EQ(readSaveEditor(core::edsaveOf(machine.value())), SaveEditor{});
}

}  // namespace
}  // namespace wins
