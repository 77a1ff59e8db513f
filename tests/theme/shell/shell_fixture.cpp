/*
 * Builds the machine template the shell tests instantiate, and turns the last GUI pass into text
 * look-ups. A press is queued for the next pass and then a frame is run, so its effect on other
 * controls may show only in the frame after.
 */
#include "theme/shell/shell_fixture.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "wins/machine_build.h"

namespace shell_test {

ShellTest::ShellTest() {
    engine::SceneObject& root = engine_.resources().createTemplate(MACHINE_TEMPLATE);
    auto machine = wins::loadMachine(engine_, std::string(SANDCOVE_FIXTURES) + "/machines/five_by_five.json", &root);
    // Throwing from the constructor fails the test at once, before its body could use a half-built
    // template.
    if (!machine.ok()) throw std::runtime_error("the fixture machine five_by_five.json does not load");
}

void ShellTest::press(const std::string& text) {
    gui().pressNextPass(text);
    engine_.runFrame();
}

std::vector<engine::Gui::Drawn> ShellTest::drawn(const std::string& text) {
    std::vector<engine::Gui::Drawn> found;
    for (const engine::Gui::Drawn& control : engine_.gui().lastPass()) {
        if (control.text == text) found.push_back(control);
    }
    return found;
}

engine::Gui::Drawn ShellTest::only(const std::string& text) {
    std::vector<engine::Gui::Drawn> found = drawn(text);
    // EXPECT lets the test go on, so an empty result is answered with a default control instead of
    // calling front() on an empty vector.
    EXPECT_EQ(found.size(), 1U) << "controls reading '" << text << "'";
    return found.empty() ? engine::Gui::Drawn{} : found.front();
}

std::vector<std::string> ShellTest::texts() {
    std::vector<std::string> out;
    for (const engine::Gui::Drawn& control : engine_.gui().lastPass()) out.push_back(control.text);
    return out;
}

}  // namespace shell_test
