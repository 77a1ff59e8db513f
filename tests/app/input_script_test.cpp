#include <gtest/gtest.h>

#include "app/input_script.h"

namespace sandcove {
namespace {

TEST(InputScript, ReadsPressesInTheOrderOfTheirMoments) {
    auto presses = parseInputScript(
        "# a comment\n"
        "{\"at\": 2, \"press\": \"bet\"}\n"
        "\n"
        "{\"at\": 1.5, \"press\": \"spin\", \"result\": [[0, -1, 2], [1, 1, 1]]}\n"
        "{\"at\": 2, \"press\": \"lines\"}\n");
    ASSERT_TRUE(presses.ok()) << presses.error();
    const std::vector<ScriptedPress>& list = presses.value();
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0].control, "spin");
    EXPECT_EQ(list[0].line, 4);
    ASSERT_TRUE(list[0].result.has_value());
    EXPECT_EQ(*list[0].result, (core::SuppliedResult{{0, -1, 2}, {1, 1, 1}}));
    // Presses at one moment keep the order of the script.
    EXPECT_EQ(list[1].control, "bet");
    EXPECT_EQ(list[2].control, "lines");
}

TEST(InputScript, ReportsEveryBadLineWithItsNumber) {
    auto presses = parseInputScript(
        "{\"at\": 1, \"press\": \"spin\"}\n"
        "not json\n"
        "{\"at\": -1, \"press\": \"spin\"}\n"
        "{\"at\": 1}\n"
        "{\"at\": 1, \"press\": \"bet\", \"result\": [[1]]}\n"
        "{\"at\": 1, \"press\": \"spin\", \"result\": [[1, \"x\"]]}\n"
        "{\"at\": 1, \"press\": \"spin\", \"when\": 2}\n");
    ASSERT_FALSE(presses.ok());
    const std::string& error = presses.error();
    for (const char* expected : {"line 2: not a JSON object", "line 3: \"at\" must be", "line 4: \"press\" must name",
                                 "line 5: only a \"spin\" press", "line 6: a symbol index", "line 7: unknown key \"when\""}) {
        EXPECT_NE(error.find(expected), std::string::npos) << expected << "\n" << error;
    }
    EXPECT_EQ(error.find("line 1:"), std::string::npos);
}

}  // namespace
}  // namespace sandcove
