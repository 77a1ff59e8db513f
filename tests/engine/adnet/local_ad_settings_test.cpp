#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/adnet/local_ad_settings.h"
#include "engine/base/log.h"
#include "engine/store/settings.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a test loads it.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(LocalAdSettings, AMissingFileGivesTheDefaultsWithoutAWord) {
    testsupport::TempDir dir;
    CapturingLogSink log;
    // Declared after the sink it refers to, so it is destroyed first and the sink outlives its
    // use.
    ScopedLogSink scoped(log);
    LocalAdSettings settings = LocalAdSettings::load(dir.path() / LocalAdSettings::FILE_NAME);
    EXPECT_TRUE(settings.enabled);
    EXPECT_FLOAT_EQ(settings.interstitialLoadSeconds, 1.5F);
    EXPECT_FLOAT_EQ(settings.interstitialFailureRate, 0.1F);
    EXPECT_FLOAT_EQ(settings.rewardedFirstSeconds, 30);
    EXPECT_FLOAT_EQ(settings.rewardedEverySeconds, 120);
    EXPECT_FLOAT_EQ(settings.closeAfterSeconds, 3);
    EXPECT_EQ(settings.seed, 0);
    EXPECT_TRUE(log.entries().empty());
}

// The unknown key "other" is passed over without a log entry, and the negative seed is accepted as
// it is.
TEST(LocalAdSettings, KeysGivenAreReadAndKeysLeftOutKeepTheirDefaults) {
    testsupport::TempDir dir;
    write(dir.path() / LocalAdSettings::FILE_NAME,
          R"({"enabled": false, "interstitialFailureRate": 1, "closeAfterSeconds": 0.5, "seed": -7, "other": 3})");
    CapturingLogSink log;
    ScopedLogSink scoped(log);
    // An in-memory store has no directory and so no settings file beside it.
    EXPECT_TRUE(LocalAdSettings::loadBeside(Settings()).enabled);
    // The settings file itself is not written here; its path alone tells in which directory to
    // look for the ad settings.
    LocalAdSettings settings = LocalAdSettings::loadBeside(Settings(dir.path() / Settings::FILE_NAME));
    EXPECT_FALSE(settings.enabled);
    EXPECT_FLOAT_EQ(settings.interstitialFailureRate, 1);
    EXPECT_FLOAT_EQ(settings.closeAfterSeconds, 0.5F);
    EXPECT_EQ(settings.seed, -7);
    EXPECT_FLOAT_EQ(settings.interstitialLoadSeconds, 1.5F);
    EXPECT_FLOAT_EQ(settings.rewardedFirstSeconds, 30);
    EXPECT_TRUE(log.entries().empty());
}

TEST(LocalAdSettings, ABrokenFileOrValueIsLoggedAndTheDefaultsServe) {
    struct Case {
        std::string text;
        std::string logged;
        float failureRate;
        // A file that is no document is moved aside, never read again; one with a wrong value stays.
        bool movedAside = false;
    };
    const Case cases[] = {
        {R"({"interstitialFailureRate": 0.5,)", "parse error", 0.1F, true},
        {R"({"seed": 1e999})", "number overflow parsing '1e999'", 0.1F, true},
        {R"({"enabled": )" + std::string(70000, '[') + std::string(70000, ']') + "}",
         "lists and objects nest more than 64 levels deep at line 1, column 76", 0.1F, true},
        {R"([0.5])", "expected a JSON object of ad settings, got array", 0.1F},
        {R"({"interstitialFailureRate": 1.5, "seed": 3})",
         "\"interstitialFailureRate\" must be a number from 0 to 1, got 1.5; it keeps its default", 0.1F},
        {R"({"interstitialFailureRate": "high"})", "\"interstitialFailureRate\" must be a number", 0.1F},
        {R"({"seed": 2.5, "interstitialFailureRate": 0})", "\"seed\" must be a whole number", 0},
        {R"({"enabled": 1})", "\"enabled\" must be true or false, got 1", 0.1F},
        {R"({"closeAfterSeconds": -1})", "\"closeAfterSeconds\" must be a number from 0", 0.1F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        testsupport::TempDir dir;
        std::filesystem::path file = dir.path() / LocalAdSettings::FILE_NAME;
        write(file, c.text);
        CapturingLogSink log;
        ScopedLogSink scoped(log);
        LocalAdSettings settings = LocalAdSettings::load(file);
        EXPECT_TRUE(log.contains(LogLevel::error, file.string() + ": ")) << "the file is named";
        EXPECT_TRUE(log.contains(LogLevel::error, c.logged));
        EXPECT_FLOAT_EQ(settings.interstitialFailureRate, c.failureRate);
        EXPECT_FLOAT_EQ(settings.closeAfterSeconds, 3);
        EXPECT_TRUE(settings.enabled);
        EXPECT_EQ(std::filesystem::exists(file), !c.movedAside);
        EXPECT_EQ(log.contains(LogLevel::error, "moved it to " + file.string() + ".corrupt-"), c.movedAside);
    }
}

}  // namespace
}  // namespace engine
