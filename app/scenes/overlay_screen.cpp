#include "app/scenes/overlay_screen.h"

#include <algorithm>
#include <sstream>

#include "app/scenes/oriented_place.h"
#include "app/scenes/ui_picture.h"
#include "core/slot.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_capture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"

namespace sandcove {
namespace {

constexpr engine::Color SHADE_COLOR{0, 0.03F, 0.08F, 0.72F};
// The panel: wide on its side, tall upright, clear of a phone's rounded corners and status bar.
constexpr engine::Vec2 PANEL_SIZE{1640, 960};
constexpr engine::Vec2 PORTRAIT_PANEL_SIZE{1020, 2060};
// The bands of the panel above and below the page: the title with the close button, the page buttons.
constexpr float TITLE_BAND = 130;
constexpr float BUTTON_BAND = 140;
constexpr float SIDE_MARGIN = 40;
constexpr engine::Vec2 BUTTON_SIZE{240, 110};
constexpr int TITLE_SIZE = 60;
constexpr int PORTRAIT_TITLE_SIZE = 46;
constexpr int BUTTON_LABEL_SIZE = 38;
// Roughly how wide a character of the game's font is, for its size.
constexpr float CHARACTER_WIDTH = 0.62F;

engine::Button& addFrameButton(engine::Engine& engine, engine::SceneObject& panel, const char* name, const char* label,
                               const char* picture, engine::Vec2 anchor, engine::Vec2 position) {
    engine::Image& image =
        addPicture(engine, panel, name, anchor, position, BUTTON_SIZE, uiPictureOrBlank(picture, 240, 120));
    addText(engine, image.object(), "Label", engine::CENTRE_ANCHOR, {0, 3}, BUTTON_SIZE, BUTTON_LABEL_SIZE,
            engine::Color::white())
        .text = label;
    return image.object().addComponent<engine::Button>();
}

engine::Vec2 panelSize(const engine::Engine& engine) {
    return engine.screen().orientation() == engine::Orientation::portrait ? PORTRAIT_PANEL_SIZE : PANEL_SIZE;
}

// The picture of a symbol: its template's own sprite, or none.
std::shared_ptr<const engine::Sprite> symbolSprite(const core::Slot& slot, int symbol) {
    if (symbol < 0 || static_cast<std::size_t>(symbol) >= slot.symbolTemplates.size()) return nullptr;
    const engine::SceneObject* templ = slot.symbolTemplates[static_cast<std::size_t>(symbol)];
    const auto* renderer = templ != nullptr ? templ->getComponent<engine::SpriteRenderer>() : nullptr;
    return renderer != nullptr ? renderer->sprite : nullptr;
}

}  // namespace

void addSymbolPicture(engine::Engine& engine, engine::SceneObject& parent, const core::Slot& slot, int symbol,
                      engine::Vec2 anchor, engine::Vec2 position, float size) {
    engine::Image& image =
        addPicture(engine, parent, "Symbol", anchor, position, {size, size}, symbolSprite(slot, symbol));
    image.preserveAspect = true;
    image.raycastTarget = false;
}

engine::Text& addLine(engine::Engine& engine, engine::SceneObject& parent, const std::string& text, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color, bool centred) {
    engine::Text& line = addText(engine, parent, "Line", anchor, position, size, fontSize, color);
    line.text = text;
    if (!centred) line.alignment = engine::TextAnchor::middleLeft;
    return line;
}

std::vector<std::string> wrapWords(const std::string& text, float width, int fontSize) {
    const auto most =
        static_cast<std::size_t>(std::max(1.0F, width / (CHARACTER_WIDTH * static_cast<float>(fontSize))));
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > most) {
            lines.push_back(line);
            line.clear();
        }
        line += line.empty() ? word : " " + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void OverlayScreen::buildFrame(engine::Engine& engine, const std::string& what) {
    // The root has no rectangle of its own: the shade and the panel are laid out on the canvas itself.
    engine::SceneObject& root = object();

    // The shade over the whole screen takes a tap outside the panel, which closes the screen.
    engine::SceneObject& shade = engine.createObject("Shade", &root);
    auto& shadeRect = shade.addComponent<engine::UIRect>();
    shadeRect.anchorMin = {0, 0};
    shadeRect.anchorMax = {1, 1};
    shadeRect.sizeDelta = {0, 0};
    shade.addComponent<engine::Image>().color = SHADE_COLOR;
    shade.addComponent<engine::Button>().onClick.add([this] { close(); });

    // A tap on the panel itself does nothing: its button has no listener, and it keeps the tap from the shade.
    engine::Image& panel = addPicture(engine, root, "Panel", engine::CENTRE_ANCHOR, {0, 0}, PANEL_SIZE,
                                      uiPictureOrBlank("screen_panel", 1640, 960));
    panel_ = &panel.object();
    panel_->addComponent<engine::Button>();
    placeInPortrait(*panel_, {engine::CENTRE_ANCHOR, {0, 0}, PORTRAIT_PANEL_SIZE});

    title_ = &addText(engine, *panel_, "Title", {0.5F, 1}, {0, -TITLE_BAND / 2}, {1100, TITLE_BAND - 20}, TITLE_SIZE,
                      SCREEN_GOLD);
    // Upright the title keeps to the left of the close button.
    placeInPortrait(title_->object(), {{0, 1}, {SIDE_MARGIN + 340, -TITLE_BAND / 2}, {680, TITLE_BAND - 20}});
    sizeTextInPortrait(*title_, PORTRAIT_TITLE_SIZE);
    close_ = &addFrameButton(engine, *panel_, "CloseButton", "CLOSE", "stop", {1, 1},
                             {-SIDE_MARGIN - BUTTON_SIZE.x / 2, -TITLE_BAND / 2});
    close_->onClick.add([this] { close(); });
    previous_ =
        &addFrameButton(engine, *panel_, "PreviousButton", "< BACK", "lines", {0.5F, 0}, {-330, BUTTON_BAND / 2});
    previous_->onClick.add([this] { showPreviousPage(); });
    next_ = &addFrameButton(engine, *panel_, "NextButton", "NEXT >", "lines", {0.5F, 0}, {330, BUTTON_BAND / 2});
    next_->onClick.add([this] { showNextPage(); });
    pageNumber_ = &addText(engine, *panel_, "PageNumber", {0.5F, 0}, {0, BUTTON_BAND / 2}, {300, 80}, 40, SCREEN_TEXT);

    auto& capture = root.addComponent<engine::InputCapture>();
    capture.what = what;
    capture.dismiss = close_;
}

void OverlayScreen::open() {
    if (isOpen()) return;
    prepare();
    page_ = 0;
    object().setAsLastSibling();
    object().setActive(true);
    noteOpened();
    showPage(0);
}

void OverlayScreen::close() {
    if (!isOpen()) return;
    object().setActive(false);
    noteClosed();
}

bool OverlayScreen::isOpen() const { return object().activeSelf(); }

void OverlayScreen::showNextPage() {
    if (isOpen()) showPage((page_ + 1) % std::max(1, pageCount()));
}

void OverlayScreen::showPreviousPage() {
    const int count = std::max(1, pageCount());
    if (isOpen()) showPage((page_ + count - 1) % count);
}

void OverlayScreen::onEnabled() {
    // Laid out again for the new shape: the panel moves by itself, the page is built anew for it.
    subscriptions_.add(engine().screen().onOrientationChanged, [this](engine::Orientation) { showPage(page_); });
}

void OverlayScreen::onDisabled() { subscriptions_.removeAll(); }

engine::SceneObject& OverlayScreen::freshHolder() {
    if (holder_ != nullptr) {
        holder_->setActive(false);
        engine().destroy(*holder_);
    }
    const engine::Vec2 panel = panelSize(engine());
    const engine::Vec2 size{panel.x - 2 * SIDE_MARGIN, panel.y - TITLE_BAND - BUTTON_BAND};
    holder_ = &addUIObject(engine(), *panel_, "Page", engine::CENTRE_ANCHOR, {0, (BUTTON_BAND - TITLE_BAND) / 2}, size);
    return *holder_;
}

void OverlayScreen::showPage(int page) {
    const int count = pageCount();
    page_ = std::clamp(page, 0, std::max(0, count - 1));
    engine::SceneObject& holder = freshHolder();
    title_->text = count > 0 ? pageTitle(page_) : "";
    pageNumber_->text = count > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(count) : "";
    next_->object().setActive(count > 1);
    previous_->object().setActive(count > 1);
    if (count > 0) buildPage(holder, holder.getComponent<engine::UIRect>()->sizeDelta, page_);
    notePageShown(page_);
}

}  // namespace sandcove
