// Reading JSON text with the nesting bound shared by every reader of the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/json_reading.h"

namespace engine {
namespace {

std::string nested(int levels, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(levels), open) + std::string(static_cast<std::size_t>(levels), close);
}

TEST(JsonReading, NestingDeeperThanTheBoundIsRefusedWithWhereItGoesTooDeep) {
    const struct {
        const char* name;
        std::string text;
        // The offset of the bracket that goes too deep; 0 for none.
        std::size_t tooDeepAt;
    } cases[] = {
        {"at the bound", nested(MOST_JSON_NESTING), 0},
        {"one level more", nested(MOST_JSON_NESTING + 1), 65},
        {"objects count too", "{\"a\": " + nested(MOST_JSON_NESTING) + "}", 65 + 6 - 1},
        {"closed levels do not add up", nested(MOST_JSON_NESTING) + "\n" + nested(MOST_JSON_NESTING), 0},
        {"brackets in strings do not count", "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]", 0},
        {"an unclosed text", std::string(70000, '['), 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tooDeeplyNestedAt(c.text), c.tooDeepAt);
        auto read = readJson(c.text);
        if (c.tooDeepAt == 0) continue;
        ASSERT_FALSE(read.ok());
        EXPECT_TRUE(read.error().nestedTooDeep);
        EXPECT_EQ(read.error().message,
                  "lists and objects nest more than 64 levels deep at line 1, column " + std::to_string(c.tooDeepAt));
    }
}

TEST(JsonReading, TextThatIsNoDocumentGivesTheParsersReasonAndNeverThrows) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{\"a\": ", "parse error at line 1, column 7"},
        {"", "parse error at line 1, column 1"},
        {"[1e999]", "number overflow parsing '1e999'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto read = readJson(c.text);
        ASSERT_FALSE(read.ok());
        EXPECT_FALSE(read.error().nestedTooDeep);
        EXPECT_NE(read.error().message.find(c.reason), std::string::npos) << read.error().message;
    }
    auto read = readJson("{\"a\": [1, {\"b\": \"[[[\"}]}");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value()["a"][1]["b"], "[[[");
}

TEST(JsonReading, LineAndColumnCountFromOne) {
    EXPECT_EQ(lineAndColumn("ab\ncd", 1), "line 1, column 1");
    EXPECT_EQ(lineAndColumn("ab\ncd", 5), "line 2, column 2");
    // An offset past the end names the place after the last character.
    EXPECT_EQ(lineAndColumn("ab", 9), "line 1, column 3");
}

}  // namespace
}  // namespace engine
