#include "engine/gui/gui.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {
namespace {

// The gap between controls laid out one after another.
constexpr float LAYOUT_SPACING = 4;
// The room around a button's text: each side, and above and below.
constexpr float BUTTON_PADDING_X = 8;
constexpr float BUTTON_PADDING_Y = 6;
// The width of a character against the font size, for a measure that needs no font.
constexpr float CHARACTER_WIDTH = 0.5F;
// The room a row's box leaves around its controls, outside them: laying a row out in a box moves nothing.
constexpr float ROW_BOX_PADDING = 4;

}  // namespace

// Estimates the size from the text's length alone: 10 characters at font size 20 give 10 * 20 *
// 0.5 + 16 = 116 wide and 20 + 12 = 32 high.
Vec2 GuiBackend::measureButton(std::string_view text, const GuiStyle& style) const {
    auto size = static_cast<float>(style.fontSize);
    return {static_cast<float>(text.size()) * size * CHARACTER_WIDTH + 2 * BUTTON_PADDING_X,
            size + 2 * BUTTON_PADDING_Y};
}

// The bottom frame exists from the start, so code that reads the top frame finds one even before
// the first pass.
Gui::Gui() { frames_.push_back({}); }

void Gui::setScreenSize(float width, float height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

// The backend is not owned, so it must outlive its use here; nullptr goes back to the built-in
// headless_.
void Gui::setBackend(GuiBackend* backend) { backend_ = backend != nullptr ? backend : &headless_; }

void Gui::beginPass() {
    if (inPass_) return;
    inPass_ = true;
    frames_.assign(1, Frame{});
    passCount_ = 0;
    armedPresses_.clear();
    // The swap arms the queued presses and leaves the queue empty, so a press queued during this
    // pass waits for the next one.
    armedPresses_.swap(queuedPresses_);
    backend_->beginPass(screenWidth_, screenHeight_);
}

void Gui::endPass() {
    if (!inPass_) return;
    if (frames_.size() > 1 || frame().inRow) logError("A GUI pass ended with an area or row still open; it is closed");
    while (frames_.size() > 1) closeFrame();
    if (frame().inRow) closeRow();
    backend_->endPass();
    for (const std::string& text : armedPresses_) {
        logError("The scripted press of '" + text + "' was dropped: the GUI pass drew no button of that text");
    }
    armedPresses_.clear();
    publishPass();
    inPass_ = false;
}

void Gui::closeFrame() {
    if (frame().inRow) closeRow();
    const Frame closed = frames_.back();
    frames_.pop_back();
    if (closed.isWindow) {
        backend_->endWindow();
    } else {
        backend_->endArea();
    }
}

bool Gui::outsidePass(std::string_view call) const {
    if (inPass_) return false;
    logError(std::string(call) + " was called outside a GUI pass (draw in onGui); it draws nothing");
    return true;
}

void Gui::pressNextPass(std::string text) { queuedPresses_.push_back(std::move(text)); }

GuiRect Gui::toScreen(GuiRect rect) const {
    const Vec2 origin = frames_.back().origin;
    return {origin.x + rect.x, origin.y + rect.y, rect.width, rect.height};
}

void Gui::record(Drawn::Kind kind, std::string_view text, GuiRect rect, const GuiStyle& style) {
    // Entries are reused from pass to pass, their texts' storage with them: a steady pass allocates nothing.
    if (passCount_ == pass_.size()) pass_.emplace_back();
    Drawn& drawn = pass_[passCount_++];
    drawn.kind = kind;
    drawn.text.assign(text);
    drawn.rect = rect;
    drawn.color = contentColor;
    drawn.style = style;
}

void Gui::publishPass() {
    lastPass_.resize(passCount_);
    for (std::size_t i = 0; i < passCount_; ++i) {
        lastPass_[i].kind = pass_[i].kind;
        lastPass_[i].text.assign(pass_[i].text);
        lastPass_[i].rect = pass_[i].rect;
        lastPass_[i].color = pass_[i].color;
        lastPass_[i].style = pass_[i].style;
    }
}

bool Gui::takeScriptedPress(std::string_view text) {
    auto press = std::find(armedPresses_.begin(), armedPresses_.end(), text);
    if (press == armedPresses_.end()) return false;
    // Only one entry is removed, so one scripted press clicks one button even when several share
    // the text.
    armedPresses_.erase(press);
    return true;
}

void Gui::label(GuiRect rect, std::string_view text) {
    if (outsidePass("label")) return;
    GuiRect screen = toScreen(rect);
    backend_->label(screen, text, skin.label, contentColor);
    record(Drawn::Kind::label, text, screen, skin.label);
}

bool Gui::button(GuiRect rect, std::string_view text) {
    if (outsidePass("button")) return false;
    GuiRect screen = toScreen(rect);
    bool clicked = backend_->button(screen, text, skin.button, contentColor);
    // Taken on its own line, not inside the "||" below, so that a real click does not skip it and
    // leave the press to be logged as dropped.
    bool scripted = takeScriptedPress(text);
    record(Drawn::Kind::button, text, screen, skin.button);
    return clicked || scripted;
}

void Gui::beginArea(GuiRect rect) {
    if (outsidePass("beginArea")) return;
    GuiRect screen = toScreen(rect);
    backend_->beginArea(screen);
    record(Drawn::Kind::area, {}, screen, skin.box);
    frames_.push_back(Frame{.origin = {screen.x, screen.y}});
}

void Gui::endArea() {
    // A window's frame is refused here because window closes it itself after its contents return.
    if (frames_.size() < 2 || frame().isWindow || frame().inRow) {
        logError("endArea without an open area, or with a row still open; ignored");
        return;
    }
    closeFrame();
}

void Gui::beginHorizontal(const GuiStyle& style) {
    if (outsidePass("beginHorizontal")) return;
    if (frame().inRow) {
        logError("beginHorizontal inside a row; rows do not nest, the call is ignored");
        return;
    }
    Frame& row = frame();
    row.inRow = true;
    row.rowHeight = 0;
    row.rowStart = row.origin + row.cursor;
    row.rowStyle = style;
    row.rowEntry = passCount_;
    const GuiRect at{row.rowStart.x, row.rowStart.y, 0, 0};
    record(Drawn::Kind::row, {}, at, style);
    backend_->beginRow(at, style);
}

void Gui::endHorizontal() {
    if (!frame().inRow) {
        logError("endHorizontal without an open row; ignored");
        return;
    }
    closeRow();
}

void Gui::closeRow() {
    Frame& row = frame();
    row.inRow = false;
    const Vec2 end = row.origin + Vec2{std::max(row.cursor.x - LAYOUT_SPACING, 0.0F), row.cursor.y + row.rowHeight};
    const GuiRect box{row.rowStart.x - ROW_BOX_PADDING, row.rowStart.y - ROW_BOX_PADDING,
                      end.x - row.rowStart.x + 2 * ROW_BOX_PADDING, end.y - row.rowStart.y + 2 * ROW_BOX_PADDING};
    pass_[row.rowEntry].rect = box;
    row.cursor = {0, row.cursor.y + row.rowHeight + LAYOUT_SPACING};
    backend_->endRow(box, row.rowStyle);
}

bool Gui::layoutButton(std::string_view text) {
    if (outsidePass("layoutButton")) return false;
    Frame& layout = frame();
    const Vec2 size = backend_->measureButton(text, skin.button);
    GuiRect rect{layout.cursor.x, layout.cursor.y, size.x, size.y};
    // The rect above already holds the old cursor, so moving it now affects only the next control:
    // to the right in a row, otherwise downwards.
    if (layout.inRow) {
        layout.cursor.x += size.x + LAYOUT_SPACING;
        layout.rowHeight = std::max(layout.rowHeight, size.y);
    } else {
        layout.cursor.y += size.y + LAYOUT_SPACING;
    }
    return button(rect, text);
}

void Gui::window(int id, GuiRect rect, std::string_view title, const std::function<void()>& contents) {
    if (outsidePass("window")) return;
    GuiRect screen = toScreen(rect);
    backend_->beginWindow(id, screen, title, skin.window);
    record(Drawn::Kind::window, title, screen, skin.window);
    frames_.push_back(Frame{.origin = {screen.x, screen.y}, .isWindow = true});
    const std::size_t depth = frames_.size();
    if (contents) contents();
    if (frames_.size() != depth || frame().inRow)
        logError("A GUI window's contents left an area or row open; it is closed");
    while (frames_.size() >= depth) closeFrame();
}

}  // namespace engine
