/*
 * Each case writes one settings text into a fresh folder, reads the application key back from
 * there and checks the key together with the reported problem. The two are checked side by side
 * because a file that cannot be used still yields a key, and the problem alone tells that it was
 * not taken from the file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ads/ads_manager.h"
#include "app/ads_setup.h"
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
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before readAppKey opens it.
        if (c.file) std::ofstream(dir.path() / ADS_SETTINGS_FILE) << *c.file;
        AppKeyReading reading = readAppKey(dir.path());
        EXPECT_EQ(reading.appKey, c.appKey);
        if (c.problem.empty()) {
            EXPECT_FALSE(reading.problem) << *reading.problem;
        } else {
            // A fatal check, because the next line dereferences the optional.
            ASSERT_TRUE(reading.problem);
            EXPECT_NE(reading.problem->find(c.problem), std::string::npos) << *reading.problem;
        }
    }
}

}  // namespace
}  // namespace sandcove
