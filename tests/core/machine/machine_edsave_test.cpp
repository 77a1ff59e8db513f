// Replacing the edsave record in a machine file's text: the record changes, every other byte stays.
#include <gtest/gtest.h>

#include <string>

#include "core/machine_edsave.h"

namespace core {
namespace {

using json = nlohmann::ordered_json;

// The ordered JSON type keeps returnPercent before lines. The default type would sort the keys,
// and the expected texts would no longer match.
const json RECORD = json::parse(R"({"returnPercent": 95.5, "lines": [1, 5]})");

// The new record takes on the file's indentation and line ends; in a file on one line it is
// written compactly. Texts are compared whole, so a number such as 1.50 rewritten as 1.5 would
// fail. Keys are compared after unescaping, so the escaped spelling is found and itself left as
// written. An edsave key inside a nested object does not count, and a new record is then added at
// the end.
TEST(MachineEdsave, OnlyTheRecordChangesInTheLayoutOfTheFile) {
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"a record in a file indented by two spaces",
         "{\n  \"name\": \"M\",\n  \"edsave\": {\"old\": true},\n  \"spinTime\": 1.0\n}\n",
         "{\n  \"name\": \"M\",\n  \"edsave\": {\n    \"returnPercent\": 95.5,\n    \"lines\": [\n      1,\n      5\n"
         "    ]\n  },\n  \"spinTime\": 1.0\n}\n"},
        {"no record: it follows the last key, in the file's indentation of four spaces",
         "{\n    \"name\": \"M\",\n    \"lines\": [{\"positions\": [1, 1, 1]}]\n}",
         "{\n    \"name\": \"M\",\n    \"lines\": [{\"positions\": [1, 1, 1]}],\n    \"edsave\": {\n"
         "        \"returnPercent\": 95.5,\n        \"lines\": [\n            1,\n            5\n        ]\n    }\n}"},
        {"a file on one line, numbers written as the designer wrote them",
         R"({"name": "M", "spinTime": 1.50, "spins": 1e6})",
         R"({"name": "M", "spinTime": 1.50, "spins": 1e6, "edsave": {"returnPercent":95.5,"lines":[1,5]}})"},
        {"tabs and Windows line ends", "{\r\n\t\"name\": \"M\",\r\n\t\"edsave\": null\r\n}\r\n",
         "{\r\n\t\"name\": \"M\",\r\n\t\"edsave\": {\r\n\t\t\"returnPercent\": 95.5,\r\n\t\t\"lines\": [\r\n\t\t\t1,"
         "\r\n\t\t\t5\r\n\t\t]\r\n\t}\r\n}\r\n"},
        {"an escaped key is the record's key", R"({"name": "M", "ed\u0073ave": 3})",
         R"({"name": "M", "ed\u0073ave": {"returnPercent":95.5,"lines":[1,5]}})"},
        {"keys and brackets inside texts and nested objects are not the record",
         R"({"name": "M \"edsave\": {[", "wins": {"edsave": 1}, "note": "}]"})",
         R"({"name": "M \"edsave\": {[", "wins": {"edsave": 1}, "note": "}]", "edsave": {"returnPercent":95.5,)"
         R"("lines":[1,5]}})"},
    };
    for (const Case& c : cases) {
        engine::Result<std::string> replaced = replaceEdsave(c.text, RECORD);
        // Stops here on failure, because value() below needs a successful result.
        ASSERT_TRUE(replaced.ok()) << c.what << ": " << replaced.error().message;
        EXPECT_EQ(replaced.value(), c.expected) << c.what;
    }
}

TEST(MachineEdsave, TextThatIsNotOneObjectIsRefused) {
    // In turn: an array, empty text, an object that is never closed, and a key without its colon.
    // Each must give an error rather than a partly changed text.
    for (const char* text : {"[1, 2]", "", "{\"name\": \"M\"", "{\"name\" \"M\"}"}) {
        engine::Result<std::string> replaced = replaceEdsave(text, RECORD);
        EXPECT_FALSE(replaced.ok()) << text;
    }
}

}  // namespace
}  // namespace core
