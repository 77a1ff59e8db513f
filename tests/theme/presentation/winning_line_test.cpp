// The payline of the win on show is drawn alone, and none between wins.
#include "theme/winning_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "theme/hud/hud_fixture.h"
#include "wins/slot_lines.h"

namespace hud_test {
namespace {

class WinningLineTest : public HudTest {
protected:
    // The drawn lines, "" for none, "0" for line 0 alone, "01" for both.
    std::string drawn() const {
        std::string shown;
        const auto& lines = scene_.slot->getComponent<wins::SlotLines>()->lineRenderers;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i]->activeSelf()) shown += std::to_string(i);
        }
        return shown;
    }
};

TEST_F(WinningLineTest, EachLineWinShowsItsOwnLineAloneAndThePauseBetweenNone) {
    scene_.machine->addComponent<theme::WinningLine>();
    frames(1);
    spinToRest(SHELLS_ON_BOTH_LINES);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        frames(1);
        if (seen.empty() || seen.back() != drawn()) seen.push_back(drawn());
    }
    ASSERT_GE(seen.size(), 5U);
    seen.resize(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "", "1", "", "0"}));

    scene_.slot->spinWithResult(NO_SHELLS, false);
    EXPECT_EQ(drawn(), "") << "a spin hides the line";
}

}  // namespace
}  // namespace hud_test
