#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "wins/save_editor.h"
#include "wins/simulator/simulator_machines.h"

namespace wins {
namespace {

using json = nlohmann::ordered_json;

TEST(SaveEditor, StartsWithTheToolsDefaults) {
    SaveEditor save;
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
    EXPECT_FALSE(save.showSymbolSetsPanel);
}

TEST(SaveEditor, AValueOfTheWrongTypeOrRangeKeepsTheDefault) {
    SaveEditor save = readSaveEditor(json::parse(R"({
        "autoCompute": 1, "returnPercentItterations": 1.5e3, "returnTotalWon": 99999999999,
        "returnData": ["rows"], "showReturnPanel": "yes", "returnPercent": "95"})"));
    EXPECT_EQ(save, SaveEditor{});
    EXPECT_EQ(readSaveEditor(json::parse(R"({"returnPercentItterations": -5})")).returnPercentItterations, -5);
}

TEST(SaveEditor, ReadsTheRecordOfAMachineFile) {
    auto machine = core::readMachineFile(testsupport::simulatorFixture("three_reel.json"));
    ASSERT_TRUE(machine.ok());
    // The fixture's record holds only keys of its own.
    EXPECT_EQ(readSaveEditor(machine.value().edsave), SaveEditor{});
}

}  // namespace
}  // namespace wins
