// The immediate-mode GUI without a window: where controls land, scripted presses, and what a pass records.
#include "engine/gui/gui.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {

using Kind = Gui::Drawn::Kind;

// The headless measure: half the font size per character, 8 pixels each side and 6 above and below.
constexpr float FONT_SIZE = 20;
// "One" is 3 * 20 / 2 + 16 = 46 pixels wide.
float buttonWidth(std::string_view text) { return static_cast<float>(text.size()) * FONT_SIZE / 2 + 16; }
// 20 + 12 = 32 pixels.
constexpr float BUTTON_HEIGHT = FONT_SIZE + 12;
// The gap both between the buttons of a row and between one row and the next.
constexpr float SPACING = 4;

// Runs passes on a bare Gui and captures the log meanwhile. The capture is built from the log, so
// it has to be declared after it; it is then also destroyed first.
struct GuiTest : testing::Test {
    Gui gui;
    CapturingLogSink log;
    ScopedLogSink capture{log};

    // The expected button sizes are worked out from FONT_SIZE, so the skin has to use the same
    // size.
    GuiTest() { gui.skin.button.fontSize = static_cast<int>(FONT_SIZE); }

    template <typename Draw>
    void pass(Draw&& draw) {
        gui.beginPass();
        draw();
        gui.endPass();
    }

    // Returns the first entry with this text, so it suits only texts drawn once in a pass. A
    // missing text throws, which fails the test at that point.
    const Gui::Drawn& drawn(std::string_view text) const {
        for (const Gui::Drawn& entry : gui.lastPass()) {
            if (entry.text == text) return entry;
        }
        throw std::runtime_error("nothing drawn reads " + std::string(text));
    }
};

TEST_F(GuiTest, AreasOffsetWhatIsInsideThemAndRowsGoLeftToRightThenDown) {
    pass([&] {
        gui.label({5, 5, 100, 20}, "outside");
        gui.beginArea({100, 200, 800, 400});
        gui.label({10, 20, 100, 20}, "inside");
        gui.beginHorizontal(gui.skin.box);
        gui.layoutButton("One");
        gui.layoutButton("Three");
        gui.endHorizontal();
        gui.beginHorizontal(gui.skin.box);
        gui.layoutButton("Two");
        gui.endHorizontal();
        gui.beginArea({50, 60, 200, 100});
        gui.button({1, 2, 30, 40}, "nested");
        gui.endArea();
        gui.endArea();
        gui.button({7, 8, 9, 10}, "after");
    });
    EXPECT_EQ(drawn("outside").rect, (GuiRect{5, 5, 100, 20}));
    EXPECT_EQ(drawn("inside").rect, (GuiRect{110, 220, 100, 20}));
    EXPECT_EQ(drawn("One").rect, (GuiRect{100, 200, buttonWidth("One"), BUTTON_HEIGHT}));
    EXPECT_EQ(drawn("Three").rect,
              (GuiRect{100 + buttonWidth("One") + SPACING, 200, buttonWidth("Three"), BUTTON_HEIGHT}));
    EXPECT_EQ(drawn("Two").rect, (GuiRect{100, 200 + BUTTON_HEIGHT + SPACING, buttonWidth("Two"), BUTTON_HEIGHT}));
    EXPECT_EQ(drawn("nested").rect, (GuiRect{151, 262, 30, 40}));
    EXPECT_EQ(drawn("after").rect, (GuiRect{7, 8, 9, 10})) << "closing the areas takes their offsets away";
    std::vector<Kind> kinds;
    for (const Gui::Drawn& entry : gui.lastPass()) kinds.push_back(entry.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::label, Kind::area, Kind::label, Kind::row, Kind::button, Kind::button,
                                        Kind::row, Kind::button, Kind::area, Kind::button, Kind::button}));
    EXPECT_EQ(gui.lastPass()[1].rect, (GuiRect{100, 200, 800, 400})) << "the area itself, on the screen";
}

// A row is drawn in its style as a box around its controls, 4 pixels clear of them, without moving them; the box
// is recorded before what it holds, so a backend draws it beneath.
TEST_F(GuiTest, ARowIsABoxOfItsStyleAroundItsControls) {
    gui.skin.box.fontSize = 30;
    pass([&] {
        gui.beginArea({100, 200, 800, 400});
        gui.beginHorizontal(gui.skin.box);
        gui.layoutButton("One");
        gui.layoutButton("Three");
        gui.endHorizontal();
        gui.beginHorizontal(gui.skin.box);
        gui.layoutButton("Two");
        // Left open: the end of the pass closes it, its box measured all the same.
    });
    std::vector<Gui::Drawn> rows;
    for (const Gui::Drawn& entry : gui.lastPass()) {
        if (entry.kind == Kind::row) rows.push_back(entry);
    }
    ASSERT_EQ(rows.size(), 2U);
    const float rowWidth = buttonWidth("One") + SPACING + buttonWidth("Three");
    EXPECT_EQ(rows[0].rect, (GuiRect{96, 196, rowWidth + 8, BUTTON_HEIGHT + 8}));
    EXPECT_EQ(rows[0].style.fontSize, 30) << "the row's style";
    EXPECT_EQ(rows[1].rect, (GuiRect{96, 196 + BUTTON_HEIGHT + SPACING, buttonWidth("Two") + 8, BUTTON_HEIGHT + 8}));
    EXPECT_EQ(drawn("One").rect.x, 100) << "the box moves nothing";
}

TEST_F(GuiTest, WindowContentsAreRecordedInsideTheWindowWithTheirColourAndStyle) {
    pass([&] {
        gui.skin.label.alignment = TextAnchor::middleLeft;
        gui.window(0, {100, 50, 600, 400}, "Pays", [&] {
            gui.contentColor = Color::black();
            gui.label({25, 60, 200, 50}, "Cherry");
        });
        // An entry keeps the colour it was drawn with, so this change leaves "Cherry" black.
        gui.contentColor = Color::white();
        gui.label({0, 0, 10, 10}, "Credits");
    });
    ASSERT_EQ(gui.lastPass().size(), 3U);
    EXPECT_EQ(gui.lastPass()[0].kind, Kind::window);
    EXPECT_EQ(gui.lastPass()[0].text, "Pays");
    EXPECT_EQ(gui.lastPass()[0].rect, (GuiRect{100, 50, 600, 400}));
    const Gui::Drawn& cherry = gui.lastPass()[1];
    // Positions inside the window count from its corner: 100 + 25 = 125 and 50 + 60 = 110.
    EXPECT_EQ(cherry.rect, (GuiRect{125, 110, 200, 50}));
    EXPECT_EQ(cherry.color, Color::black());
    EXPECT_EQ(cherry.style.alignment, TextAnchor::middleLeft);
    EXPECT_EQ(drawn("Credits").rect, (GuiRect{0, 0, 10, 10})) << "after the window, the screen again";
    EXPECT_EQ(drawn("Credits").color, Color::white());
}

TEST_F(GuiTest, AScriptedPressPressesTheFirstButtonOfItsTextInTheNextPassOnly) {
    std::vector<std::string> pressed;
    auto draw = [&] {
        for (const char* text : {"Spin", "Stop", "Spin"}) {
            // The number added is the count of earlier presses, so "Stop1" below is the second
            // press recorded overall. The empty rectangle does no harm, as a scripted press goes
            // by text and not by position.
            if (gui.button({}, text)) pressed.push_back(text + std::to_string(pressed.size()));
        }
    };
    gui.pressNextPass("Spin");
    pass(draw);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Spin0"})) << "the first Spin, not the second, not Stop";
    pass(draw);
    EXPECT_EQ(pressed.size(), 1U) << "nothing is pressed again";
    pass([&] {
        gui.pressNextPass("Stop");  // during a pass: for the one after
        draw();
    });
    EXPECT_EQ(pressed.size(), 1U);
    pass(draw);
    EXPECT_EQ(pressed.back(), "Stop1");
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(GuiTest, APressOfATextTheNextPassDoesNotDrawIsDroppedAndLogged) {
    bool pressed = false;
    gui.pressNextPass("Exit Slot");
    pass([&] { gui.button({}, "Spin"); });
    EXPECT_TRUE(log.contains(LogLevel::error, "'Exit Slot' was dropped"));
    // The text is drawn only now, one pass too late for the press.
    pass([&] { pressed = gui.button({}, "Exit Slot"); });
    EXPECT_FALSE(pressed) << "a dropped press does not wait for a later pass";
}

TEST_F(GuiTest, AnAreaLeftOpenIsClosedAtTheEndOfThePass) {
    // The area is left open on purpose. Its offset of 300 must not reach the label of the next
    // pass.
    pass([&] { gui.beginArea({300, 300, 10, 10}); });
    EXPECT_TRUE(log.contains(LogLevel::error, "still open"));
    pass([&] { gui.label({1, 1, 1, 1}, "next"); });
    EXPECT_EQ(drawn("next").rect, (GuiRect{1, 1, 1, 1}));
}

TEST_F(GuiTest, ControlsOutsideAPassDrawNothingAndAreLogged) {
    pass([&] { gui.label({}, "kept"); });
    // No pass is open here, so the button reports no press and neither control adds an entry.
    EXPECT_FALSE(gui.button({}, "Spin"));
    gui.label({}, "late");
    EXPECT_TRUE(log.contains(LogLevel::error, "button was called outside a GUI pass"));
    ASSERT_EQ(gui.lastPass().size(), 1U);
    EXPECT_EQ(gui.lastPass()[0].text, "kept") << "the last pass stays as it was";
}

// Draws one label and one button from the engine's own GUI pass and counts the presses it sees.
struct Panel : Component {
    int presses = 0;
    void onGui() override {
        Gui& gui = engine().gui();
        gui.label({0, 0, gui.screenWidth(), 50}, "Credits: 5");
        if (gui.button({50, gui.screenHeight() - 100, 100, 50}, "Spin")) ++presses;
    }
};

TEST(EngineGui, TheFramesGuiPassHoldsTheComponentsOnGui) {
    Engine engine;
    Panel& panel = engine.createObject("panel").addComponent<Panel>();
    // Requested before any frame runs, so the first frame's pass takes the press; the second frame
    // must not repeat it.
    engine.gui().pressNextPass("Spin");
    engine.runFrames(2);
    EXPECT_EQ(panel.presses, 1);
    ASSERT_EQ(engine.gui().lastPass().size(), 2U);
    EXPECT_EQ(engine.gui().lastPass()[0].rect, (GuiRect{0, 0, 1920, 50}));
    // The screen is 1920 x 1080 here, so the button's top is at 1080 - 100 = 980.
    EXPECT_EQ(engine.gui().lastPass()[1].rect, (GuiRect{50, 980, 100, 50}));
    // A disabled component gets no onGui call, which leaves the pass empty.
    panel.setEnabled(false);
    engine.runFrame();
    EXPECT_TRUE(engine.gui().lastPass().empty()) << "a pass with nothing drawn records nothing";
}

}  // namespace
}  // namespace engine
