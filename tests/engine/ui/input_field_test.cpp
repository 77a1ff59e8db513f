/*
 * Checks how an input field filters text set from code and whom it tells about the result. Text
 * passes the content type and the character limit before it is stored, and the stored text is what
 * the label shows and the listeners receive. Change listeners and end-of-edit listeners are
 * recorded in separate lists, so a silent change can be told from a reported one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

TEST(InputField, TheContentTypeAndTheCharacterLimitFilterTheText) {
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means no limit. For integers a minus survives only at the front, so "4-2"
    // becomes "42"; decimals also keep the first point, so "-3.1.4" becomes "-3.14". The literal
    // before "7" is split because a hex escape would otherwise take the 7 as one more digit.
    const Case cases[] = {
        {ContentType::standard, 0, "Sandcove beach", "Sandcove beach"},
        {ContentType::standard, 4, "Sandcove", "Sand"},
        // The limit counts characters, and never splits one.
        {ContentType::standard, 3, "\xC3\xA9t\xC3\xA9s", "\xC3\xA9t\xC3\xA9"},
        {ContentType::integerNumber, 0, "-12a3.5", "-1235"},
        {ContentType::integerNumber, 0, "4-2", "42"},
        {ContentType::integerNumber, 2, "9876", "98"},
        {ContentType::integerNumber, 0,
         "\xC3\xA9"
         "7",
         "7"},
        {ContentType::decimalNumber, 0, "-3.1.4", "-3.14"},
    };
    Engine engine;
    // One field serves all the cases, so both settings are written again before the text is set.
    auto& field = engine.createObject("bet").addComponent<InputField>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field.contentType = c.type;
        field.characterLimit = c.limit;
        field.setText(c.typed);
        EXPECT_EQ(field.text(), c.kept);
    }
}

TEST(InputField, ChangesAreShownAndHeardAndEndingTheEditReportsTheText) {
    Engine engine;
    SceneObject& object = engine.createObject("name");
    auto& field = object.addComponent<InputField>();
    auto& label = engine.createObject("label", &object).addComponent<Text>();
    field.textComponent = &label;
    field.contentType = ContentType::integerNumber;
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    // The listener receives a view, so a string of its own is stored for the comparison after the
    // call.
    field.onValueChanged.add([&changed](std::string_view text) { changed.emplace_back(text); });
    field.onEndEdit.add([&ended](std::string_view text) { ended.emplace_back(text); });

    field.setText("25");
    // The x is filtered out, which leaves "25" again; as the stored text does not change, no
    // second entry is heard.
    field.setText("2x5");
    // Skips the change listeners but still updates the label and the text that endEdit reports.
    field.setTextWithoutNotify("100");
    field.endEdit();
    EXPECT_EQ(changed, std::vector<std::string>{"25"});
    EXPECT_EQ(ended, std::vector<std::string>{"100"});
    EXPECT_EQ(label.text, "100");
}

}  // namespace
}  // namespace engine
