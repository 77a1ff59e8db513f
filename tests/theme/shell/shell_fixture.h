// The demo shell's test world: a headless engine whose resources hold the
// five-reel fixture machine as an object template, and helpers that read the
// last GUI pass and press its buttons by their text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/gui/gui.h"
#include "engine/loop/engine.h"

namespace shell_test {

// The fixture machine's template name; the machine is five reels of a three-row window.
inline constexpr const char* MACHINE_TEMPLATE = "FiveByFive";

class ShellTest : public testing::Test {
protected:
    ShellTest();

    engine::Gui& gui() { return engine_.gui(); }
    // Presses the button of that text in the next frame's pass and runs that frame.
    void press(const std::string& text);
    // The controls of the last pass of that text, in order.
    std::vector<engine::Gui::Drawn> drawn(const std::string& text);
    // The one control of that text in the last pass; fails the test when there is not exactly one.
    engine::Gui::Drawn only(const std::string& text);
    // The texts of the last pass, in order.
    std::vector<std::string> texts();

    engine::CapturingLogSink log_;
    engine::ScopedLogSink logScope_{log_};
    engine::Engine engine_;
};

}  // namespace shell_test
