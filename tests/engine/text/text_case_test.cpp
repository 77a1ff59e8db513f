// Upper-casing by a culture's rules. Every case names its culture, so the results hold
// whatever LANG the machine has.
#include "engine/text/text_case.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace {

using engine::toUpperCase;

TEST(TextCase, UpperCasesEveryLetterByTheCulturesRules) {
    struct Case {
        const char* text;
        const char* culture;
        const char* expected;
    };
    const Case cases[] = {
        {"3 Sevens on line 1 pays 50", "en-US", "3 SEVENS ON LINE 1 PAYS 50"},
        // Letters outside ASCII change too, whichever byte of them comes first.
        {"3 étoiles scatter pays 20", "fr-FR", "3 ÉTOILES SCATTER PAYS 20"},
        {"ñandú Ωmega жемчуг", "en-US", "ÑANDÚ ΩMEGA ЖЕМЧУГ"},
        // Full case mapping: one letter may become two.
        {"straße", "de-DE", "STRASSE"},
        // The few mappings that differ by language.
        {"istanbul", "tr-TR", "İSTANBUL"},
        {"istanbul", "en-US", "ISTANBUL"},
        {"", "en-US", ""},
        // An ill-formed byte becomes the replacement character.
        {"a\xff"
         "b",
         "en-US",
         "A\xEF\xBF\xBD"
         "B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toUpperCase(c.text, c.culture), c.expected) << c.text << " in " << c.culture;
    }
}

TEST(TextCase, TheDevicesCultureAndAnUnknownOneStillUpperCaseAndOnlyTheUnknownIsReported) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    // No "i": the one letter whose upper case some cultures change.
    EXPECT_EQ(toUpperCase("plage dorée"), "PLAGE DORÉE");
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(toUpperCase("plage dorée", "xx-QQ"), "PLAGE DORÉE");
    ASSERT_EQ(log.entries().size(), 1U);
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "\"xx-QQ\""));
}

}  // namespace
