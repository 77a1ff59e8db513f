// `sandcove simulate --save`: the results go into the machine file's edsave record, and nothing else changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/cli/simulate_save.h"
#include "core/machine/machine_fixture.h"
#include "core/machine_edsave.h"
#include "engine/base/sha256.h"
#include "support/temp_dir.h"

namespace sandcove {
namespace {

namespace fs = std::filesystem;

using testsupport::readText;

wins::SaveEditor someResults() {
    wins::SaveEditor results;
    results.returnPercent = 94.5F;
    results.returnTotalWon = 18'900;
    results.returnTotalBet = 20'000;
    results.returnData = "2,000 spins at bet 1 per line on 5 lines, mt seed 1\n";
    return results;
}

// A copy of the three-reel fixture, whose record is one line near the end of the file, beside the fixture art.
struct MachineCopy {
    MachineCopy() {
        fs::create_directory_symlink(testsupport::machineFixtures() / "art", dir.path() / "art");
        fs::copy_file(testsupport::machineFixtures() / "three_reel.json", file);
        original = readText(file);
    }

    testsupport::TempDir dir;
    fs::path file = dir.path() / "three_reel.json";
    std::string original;
};

TEST(SimulateSave, TheRecordTakesTheResultsAndEveryOtherByteStays) {
    MachineCopy machine;
    fs::permissions(machine.file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    engine::Result<void> saved = saveResultsToMachine(machine.file, engine::sha256Hex(machine.original), someResults());
    ASSERT_TRUE(saved.ok()) << saved.error().message;

    // The fixture's record is its last value: the text before it and the end of the file after it stay, and in
    // between stands the record with the results added after its own keys.
    const std::string& original = machine.original;
    std::size_t recordStart = original.find(R"("edsave": )") + 10;
    std::string tail = original.substr(original.rfind('}', original.rfind('}') - 1) + 1);
    std::string text = readText(machine.file);
    EXPECT_EQ(text.substr(0, recordStart), original.substr(0, recordStart));
    ASSERT_TRUE(text.ends_with(tail));
    nlohmann::ordered_json expected = nlohmann::ordered_json::parse(
        R"({"simulatedSpins": 100000, "lastReturn": 0.951, "lines": [1, 5], "returnPercent": 94.5,
            "returnTotalWon": 18900, "returnTotalBet": 20000,
            "returnData": "2,000 spins at bet 1 per line on 5 lines, mt seed 1\n"})");
    EXPECT_EQ(nlohmann::ordered_json::parse(text.substr(recordStart, text.size() - recordStart - tail.size())),
              expected);
    EXPECT_EQ(fs::status(machine.file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(machine.dir.path() / "three_reel.json.tmp"));

    // The machine still passes check, and its record reads back.
    EXPECT_EQ(core::checkMachineFile(machine.file), std::vector<core::MachineProblem>{});
    core::MachineResult<core::MachineFile> read = core::readMachineFile(machine.file);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(core::edsaveOf(read.value()), expected);
    wins::SaveEditor back = wins::readSaveEditor(core::edsaveOf(read.value()));
    EXPECT_EQ(back.returnPercent, 94.5F);
    EXPECT_EQ(back.returnTotalWon, 18'900U);
    EXPECT_EQ(back.returnTotalBet, 20'000U);
    EXPECT_EQ(back.returnData, someResults().returnData);
}

TEST(SimulateSave, ALinkToTheMachineStaysALink) {
    MachineCopy machine;
    fs::path link = machine.dir.path() / "linked.json";
    fs::create_symlink(machine.file, link);
    engine::Result<void> saved = saveResultsToMachine(link, engine::sha256Hex(machine.original), someResults());
    ASSERT_TRUE(saved.ok()) << saved.error().message;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(readText(machine.file).find("returnTotalBet"), std::string::npos);
}

// Each way the save can fail reports why and leaves the designer's file exactly as it was.
TEST(SimulateSave, AFailureIsReportedAndLeavesTheFileAlone) {
    {
        SCOPED_TRACE("the file changed during the run");
        MachineCopy machine;
        engine::Result<void> saved = saveResultsToMachine(machine.file, engine::sha256Hex("other text"), someResults());
        ASSERT_FALSE(saved.ok());
        EXPECT_NE(saved.error().message.find("the file changed while the simulation ran"), std::string::npos);
        EXPECT_EQ(readText(machine.file), machine.original);
    }
    {
        SCOPED_TRACE("the temporary file cannot be created");
        MachineCopy machine;
        fs::create_directory(machine.dir.path() / "three_reel.json.tmp");
        engine::Result<void> saved =
            saveResultsToMachine(machine.file, engine::sha256Hex(machine.original), someResults());
        ASSERT_FALSE(saved.ok());
        const std::string& error = saved.error().message;
        EXPECT_TRUE(error.starts_with("creating " + machine.file.string() + ".tmp: ")) << error;
        EXPECT_EQ(readText(machine.file), machine.original);
    }
    {
        SCOPED_TRACE("the folder is not writable");
        MachineCopy machine;
        fs::permissions(machine.dir.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // A privileged user writes into any folder; the case then says nothing.
        bool writable = std::ofstream(machine.dir.path() / "probe").good();
        if (!writable) {
            engine::Result<void> saved =
                saveResultsToMachine(machine.file, engine::sha256Hex(machine.original), someResults());
            ASSERT_FALSE(saved.ok());
            EXPECT_NE(saved.error().message.find("Permission denied"), std::string::npos) << saved.error().message;
            EXPECT_EQ(readText(machine.file), machine.original);
        }
        fs::permissions(machine.dir.path(), fs::perms::owner_write, fs::perm_options::add);
    }
}

}  // namespace
}  // namespace sandcove
