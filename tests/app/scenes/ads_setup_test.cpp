#include <gtest/gtest.h>

#include <fstream>

#include "ads/ads_manager.h"
#include "app/scenes/ads_setup.h"
#include "support/temp_dir.h"

namespace sandcove {
namespace {

const std::string DEFAULT_KEY = ads::AdsManager::DEFAULT_APP_KEY;

TEST(AdsSetup, TheAppKeyComesFromTheSettingsFileAndABadFileIsNamedWhileTheBuiltInKeyServes) {
    const struct {
        const char* name;
        // The file's text; nothing for no file.
        std::optional<std::string> file;
        std::string appKey;
        // A piece of the problem, or empty for none.
        std::string problem;
    } cases[] = {
        {"no file", std::nullopt, DEFAULT_KEY, ""},
        {"a key", R"({"appKey": "0123abcd", "fillDelay": 0.5})", "0123abcd", ""},
        // The ad manager judges the form of a key given as text.
        {"a malformed key", R"({"appKey": "not hex"})", "not hex", ""},
        {"no key", R"({"fillDelay": 0.5})", DEFAULT_KEY, ""},
        {"not JSON", R"({"appKey": )", DEFAULT_KEY, "ads.json: not valid JSON: "},
        {"no object", R"(["0123abcd"])", DEFAULT_KEY, "ads.json: expected a JSON object"},
        {"a key that is no text", R"({"appKey": 1234})", DEFAULT_KEY,
         "ads.json: \"appKey\" must be a text of 8 hexadecimal digits, got 1234; the built-in application key "
         "serves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        if (c.file) std::ofstream(dir.path() / ADS_SETTINGS_FILE) << *c.file;
        AppKeyReading reading = readAppKey(dir.path());
        EXPECT_EQ(reading.appKey, c.appKey);
        if (c.problem.empty()) {
            EXPECT_FALSE(reading.problem) << *reading.problem;
        } else {
            ASSERT_TRUE(reading.problem);
            EXPECT_NE(reading.problem->find(c.problem), std::string::npos) << *reading.problem;
        }
    }
}

// The key's reader runs first at start-up: a file it cannot read as a document is moved aside, so neither it nor the
// network's reader after it meets the file again, while a document with a wrong value stays for the player to mend.
TEST(AdsSetup, AFileThatIsNoDocumentIsMovedAsideAndOneWithAWrongValueStays) {
    const struct {
        const char* name;
        std::string file;
        bool movedAside;
        std::string problem;
    } cases[] = {
        {"nested 70,000 levels deep", R"({"appKey": )" + std::string(70000, '[') + std::string(70000, ']') + "}", true,
         "ads.json: lists and objects nest more than 64 levels deep at line 1, column 75; moved it to "},
        {"not JSON", R"({"appKey": )", true, "ads.json: not valid JSON: "},
        {"beyond a double", R"({"seed": 1e999})", true, "number overflow parsing '1e999'"},
        {"a key that is no text", R"({"appKey": 1234})", false, "\"appKey\" must be a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::filesystem::path file = dir.path() / ADS_SETTINGS_FILE;
        std::ofstream(file) << c.file;
        AppKeyReading reading = readAppKey(dir.path());
        EXPECT_EQ(reading.appKey, DEFAULT_KEY);
        ASSERT_TRUE(reading.problem);
        EXPECT_NE(reading.problem->find(c.problem), std::string::npos) << *reading.problem;
        EXPECT_EQ(std::filesystem::exists(file), !c.movedAside);
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            ++files;
            if (c.movedAside) {
                EXPECT_TRUE(entry.path().filename().string().starts_with("ads.json.corrupt-")) << entry.path();
                EXPECT_NE(reading.problem->find("moved it to " + entry.path().string()), std::string::npos);
            }
        }
        EXPECT_EQ(files, 1);
    }
}

}  // namespace
}  // namespace sandcove
