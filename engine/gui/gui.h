// The immediate-mode GUI: controls that components lay out and handle anew on every GUI pass (Component::onGui).
//
// Gui works out where each control lies on the screen (areas offset what is inside them, rows lay buttons out
// left to right, windows hold their contents) and hands the result to a GuiBackend, which draws it and says
// whether a button was clicked. Without a window the headless backend draws nothing and clicks nothing. Every
// pass is recorded, so a headless run or a test reads what the last pass drew and presses a button by its text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/draw/text_layout.h"

namespace engine {

// A rectangle in screen pixels from the top left corner.
struct GuiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(GuiRect, GuiRect) = default;
};

// How the text of a control is placed in its rectangle, and its size in pixels.
struct GuiStyle {
    TextAnchor alignment = TextAnchor::middleCenter;
    int fontSize = 14;

    friend bool operator==(GuiStyle, GuiStyle) = default;
};

// The styles of each kind of control.
struct GuiSkin {
    GuiStyle label;
    GuiStyle button;
    GuiStyle box;
    GuiStyle window;
};

// Draws what Gui has laid out; every rectangle it gets is in screen pixels.
class GuiBackend {
public:
    virtual ~GuiBackend() = default;
    virtual void beginPass(float screenWidth, float screenHeight) = 0;
    virtual void endPass() = 0;
    virtual void label(GuiRect rect, std::string_view text, const GuiStyle& style, Color color) = 0;
    // True when the player clicked the button since the last pass.
    virtual bool button(GuiRect rect, std::string_view text, const GuiStyle& style, Color color) = 0;
    virtual void beginArea(GuiRect rect) = 0;
    virtual void endArea() = 0;
    // A row of laid-out controls, drawn as a box of its style behind them. At the end the rectangle is the box's:
    // the row's controls and the room around them.
    virtual void beginRow(GuiRect rect, const GuiStyle& style) = 0;
    virtual void endRow(GuiRect rect, const GuiStyle& style) = 0;
    virtual void beginWindow(int id, GuiRect rect, std::string_view title, const GuiStyle& style) = 0;
    virtual void endWindow() = 0;
    // The width and height a button needs for its text in the style; rows lay buttons out by it.
    virtual Vec2 measureButton(std::string_view text, const GuiStyle& style) const;
};

// Draws nothing and clicks nothing: only scripted presses (Gui::pressNextPass) press a button.
class HeadlessGuiBackend final : public GuiBackend {
public:
    void beginPass(float, float) override {}
    void endPass() override {}
    void label(GuiRect, std::string_view, const GuiStyle&, Color) override {}
    bool button(GuiRect, std::string_view, const GuiStyle&, Color) override { return false; }
    void beginArea(GuiRect) override {}
    void endArea() override {}
    void beginRow(GuiRect, const GuiStyle&) override {}
    void endRow(GuiRect, const GuiStyle&) override {}
    void beginWindow(int, GuiRect, std::string_view, const GuiStyle&) override {}
    void endWindow() override {}
};

// One pass of the immediate-mode GUI: what components draw in onGui.
class Gui {
public:
    struct Drawn {
        // A row is the box drawn behind a row of laid-out controls, recorded before them.
        enum class Kind { label, button, window, area, row } kind = Kind::label;
        std::string text;
        GuiRect rect;  // on the screen, after the offsets of the areas and windows around it
        Color color = Color::white();
        GuiStyle style;
    };

    Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    float screenWidth() const { return screenWidth_; }
    float screenHeight() const { return screenHeight_; }
    // The window backend sets the window's size in pixels; without one the screen is 1920 x 1080.
    void setScreenSize(float width, float height);
    // Draws through backend from the next pass on; nullptr goes back to the headless backend. Not owned.
    void setBackend(GuiBackend* backend);

    GuiSkin skin;                         // set by a component at the start of its pass
    Color contentColor = Color::white();  // text colour of what follows

    void label(GuiRect rect, std::string_view text);
    // True in the pass it is pressed.
    bool button(GuiRect rect, std::string_view text);
    // Rectangles inside an area are relative to its top left corner; areas nest.
    void beginArea(GuiRect rect);
    void endArea();
    // A row inside the current area (or the screen), below the rows before it; its buttons go left to right.
    void beginHorizontal(const GuiStyle& style);
    void endHorizontal();
    // A button laid out in the current row, as wide as its text needs; outside a row, below the last control.
    bool layoutButton(std::string_view text);
    // The width and height a button needs for its text in the skin's button style.
    Vec2 measureButton(std::string_view text) const { return backend_->measureButton(text, skin.button); }
    // A window; rectangles drawn by contents are relative to its top left corner.
    void window(int id, GuiRect rect, std::string_view title, const std::function<void()>& contents);

    // Headless and tests: a press of the first button with this text in the next pass; dropped with a log line
    // when that pass draws no such button.
    void pressNextPass(std::string text);
    // What the last completed pass drew, in order.
    const std::vector<Drawn>& lastPass() const { return lastPass_; }

    // The engine's frame: one pass around the onGui step.
    void beginPass();
    void endPass();

private:
    // The origin of an area or window and the layout cursor of the controls laid out in it.
    struct Frame {
        Vec2 origin;
        Vec2 cursor;
        float rowHeight = 0;
        bool inRow = false;
        bool isWindow = false;
        // The open row: where it begins on the screen, its style and the index of its entry in the pass.
        Vec2 rowStart;
        GuiStyle rowStyle;
        std::size_t rowEntry = 0;
    };

    Frame& frame() { return frames_.back(); }
    // Closes the innermost area or window, and the row open in it.
    void closeFrame();
    // Ends the row open in the innermost frame: its box is measured, recorded and drawn.
    void closeRow();
    GuiRect toScreen(GuiRect rect) const;
    void record(Drawn::Kind kind, std::string_view text, GuiRect rect, const GuiStyle& style);
    void publishPass();
    bool takeScriptedPress(std::string_view text);
    // Logs the call and says so when no pass is under way: controls exist only inside one.
    bool outsidePass(std::string_view call) const;

    HeadlessGuiBackend headless_;
    GuiBackend* backend_ = &headless_;
    float screenWidth_ = 1920;
    float screenHeight_ = 1080;
    std::vector<Frame> frames_;
    std::vector<Drawn> pass_;  // the first passCount_ entries are this pass's
    std::size_t passCount_ = 0;
    std::vector<Drawn> lastPass_;
    std::vector<std::string> queuedPresses_;
    std::vector<std::string> armedPresses_;
    bool inPass_ = false;
};

}  // namespace engine
