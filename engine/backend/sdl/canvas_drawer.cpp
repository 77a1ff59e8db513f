#include "engine/backend/sdl/canvas_drawer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine::sdl {
namespace {

constexpr Color PRESSED_TINT{0.7F, 0.7F, 0.7F, 1};
constexpr Color DISABLED_TINT{0.55F, 0.55F, 0.55F, 0.8F};

// White is the neutral factor, which is why it stands for a button's normal look.
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A rectangle of the sprite's proportions, as large as fits in rect, centred in it.
SDL_FRect fitted(const SDL_FRect& rect, const Sprite& sprite) {
    // Guards the divisions below; with an empty side there are no proportions to keep.
    if (sprite.width <= 0 || sprite.height <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    // The smaller ratio is the one that fits both ways: a 200 by 100 sprite in a 300 by 300
    // rectangle gets 1.5, not 3, and becomes 300 by 150 with 75 free above and below.
    float scale = std::min(rect.w / static_cast<float>(sprite.width), rect.h / static_cast<float>(sprite.height));
    float width = static_cast<float>(sprite.width) * scale;
    float height = static_cast<float>(sprite.height) * scale;
    return {rect.x + (rect.w - width) / 2, rect.y + (rect.h - height) / 2, width, height};
}

TextAlignment lineAlignment(TextAnchor anchor) {
    // Relies on the anchors being numbered in rows of three, left, centre, right: the value 4
    // leaves 1, which is the centre column.
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return TextAlignment::left;
        case 1:
            return TextAlignment::center;
        default:
            return TextAlignment::right;
    }
}

}  // namespace

void CanvasDrawer::draw(Engine& engine, int outputWidth, int outputHeight) {
    noteButtons(engine);
    engine.findAll(canvases_);
    // An insertion sort: stable, so canvases of one order keep their scene order, and it needs no buffer.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        for (std::size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j) {
            std::swap(canvases_[j - 1], canvases_[j]);
        }
    }
    for (const Canvas* canvas : canvases_) {
        box_ = canvas->letterboxIn(outputWidth, outputHeight);
        canvasHeight_ = canvas->resolution().y;
        drawTree(canvas->object(), CanvasGroup::alphaAt(canvas->object()));
    }
}

void CanvasDrawer::noteButtons(Engine& engine) {
    engine.findAll(buttons_);
    // The entries are plain pointers to images and serve this one frame; kept longer, they could
    // point at destroyed images.
    looks_.clear();
    double now = engine.time().time;
    for (const Button* button : buttons_) {
        const Image* image = button->image();
        if (image == nullptr) continue;
        Press& press = presses_.of(*button);
        // A click is noticed by the count differing from the one seen at the last draw. That
        // restarts the pressed look, which then lasts PRESS_SECONDS however short the press was.
        if (button->clickCount() != press.seen) {
            press.seen = button->clickCount();
            press.start = now;
        }
        Color look = Color::white();
        // Tested first, so a button that its own click disabled shows as disabled at once, not as
        // pressed.
        if (!button->isClickable()) {
            look = DISABLED_TINT;
        } else if (now - press.start < PRESS_SECONDS) {
            look = PRESSED_TINT;
        }
        looks_.emplace_back(image, look);
    }
}

void CanvasDrawer::drawTree(const SceneObject& object, float alpha) {
    // An object's own components come before its children, so a label lies on top of the button
    // that holds it.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.component(i);
        if (!component.enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(&component)) drawImage(*image, alpha);
        if (const auto* text = dynamic_cast<const Text*>(&component)) drawText(*text, alpha);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const SceneObject& child = object.child(i);
        // A canvas inside a canvas is drawn on its own, in its own order.
        if (!child.activeInHierarchy() || child.getComponent<Canvas>() != nullptr) continue;
        float childAlpha = alpha;
        // A disabled group leaves the opacity unchanged. Nested groups multiply: 0.5 inside 0.5
        // draws at 0.25.
        if (const auto* group = child.getComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
            childAlpha *= group->alpha;
        }
        drawTree(child, childAlpha);
    }
}

SDL_FRect CanvasDrawer::toOutput(const CanvasRect& rect) const {
    // Canvas y runs upwards and SDL's downwards, so the top edge is measured from the canvas
    // height: in a height of 1080, a rectangle at y 100 and 50 high has its top at 930, or 465
    // pixels at scale 0.5 before the offset.
    return {box_.offsetX + rect.x * box_.scale, box_.offsetY + (canvasHeight_ - rect.y - rect.height) * box_.scale,
            rect.width * box_.scale, rect.height * box_.scale};
}

Color CanvasDrawer::buttonLook(const Image& image, Color color) const {
    // Matched by the image's address; an image that belongs to no button keeps its colour.
    for (const auto& [picture, look] : looks_) {
        if (picture == &image) return times(color, look);
    }
    return color;
}

void CanvasDrawer::drawImage(const Image& image, float alpha) {
    const auto* rectangle = image.getComponent<UIRect>();
    if (rectangle == nullptr) return;
    SDL_FRect dest = toOutput(rectangle->rect());
    Color color = buttonLook(image, image.color);
    color.a *= alpha;
    if (color.a <= 0) return;
    if (image.sprite == nullptr) {
        SDL_Color fill = toSdl(color);
        tools_.list.fill(dest, fill, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    if (image.preserveAspect) dest = fitted(dest, *image.sprite);
    SpriteTexture texture =
        tools_.sprites.get(image.sprite, static_cast<int>(std::lround(dest.w)), static_cast<int>(std::lround(dest.h)));
    if (texture.texture == nullptr) return;
    copyTinted(tools_.list, pictureOf(texture), dest, color, texture.opaque);
}

void CanvasDrawer::drawText(const Text& text, float alpha) {
    const auto* rectangle = text.getComponent<UIRect>();
    if (rectangle == nullptr) return;
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * box_.scale));
    TextPicture picture = tools_.texts.get(text, text.text, text.font, pixelSize, lineAlignment(text.alignment));
    if (picture.texture == nullptr) return;
    SDL_FRect rect = toOutput(rectangle->rect());
    SDL_FPoint anchor = anchorFractions(text.alignment);
    auto width = static_cast<float>(picture.width);
    auto height = static_cast<float>(picture.height);
    SDL_FRect dest{rect.x + (rect.w - width) * anchor.x, rect.y + (rect.h - height) * anchor.y, width, height};
    Color color = text.color;
    color.a *= alpha;
    copyTinted(tools_.list, pictureOf(picture), dest, color, false);
}

}  // namespace engine::sdl
