#include "app/scenes/oriented_place.h"

#include <utility>

#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace sandcove {
namespace {

// The object's place holder, made with its landscape place unset the first time.
OrientedPlace& placeOf(engine::SceneObject& object) {
    if (auto* found = object.getComponent<OrientedPlace>()) return *found;
    return object.addComponent<OrientedPlace>();
}

}  // namespace

void OrientedPlace::apply(engine::Orientation orientation) {
    const Place& place = orientation == engine::Orientation::portrait ? portrait : landscape;
    if (place.ui) {
        if (auto* rect = getComponent<engine::UIRect>()) {
            rect->anchorMin = place.ui->anchor;
            rect->anchorMax = place.ui->anchor;
            rect->anchoredPosition = place.ui->position;
            rect->sizeDelta = place.ui->size;
        }
    }
    if (place.position) transform().setLocalPosition(*place.position);
    if (place.scale) transform().setLocalScale(*place.scale);
    if (place.fontSize) {
        if (auto* text = getComponent<engine::Text>()) text->fontSize = *place.fontSize;
    }
    if (place.sprite) {
        if (auto* renderer = getComponent<engine::SpriteRenderer>()) renderer->sprite = place.sprite;
    }
}

void OrientedPlace::onEnabled() {
    subscriptions_.add(engine().screen().onOrientationChanged,
                       [this](engine::Orientation orientation) { apply(orientation); });
    // It may have been turned while it was out of sight.
    apply(engine().screen().orientation());
}

void OrientedPlace::onDisabled() { subscriptions_.removeAll(); }

OrientedPlace& placeInPortrait(engine::SceneObject& element, UIPlace portrait) {
    OrientedPlace& place = placeOf(element);
    if (const auto* rect = element.getComponent<engine::UIRect>()) {
        place.landscape.ui = UIPlace{rect->anchorMin, rect->anchoredPosition, rect->sizeDelta};
    }
    place.portrait.ui = portrait;
    place.apply(element.engine().screen().orientation());
    return place;
}

OrientedPlace& moveInPortrait(engine::SceneObject& object, engine::Vec3 portrait, std::optional<engine::Vec3> scale) {
    OrientedPlace& place = placeOf(object);
    place.landscape.position = object.transform().localPosition();
    place.portrait.position = portrait;
    if (scale) {
        place.landscape.scale = object.transform().localScale();
        place.portrait.scale = scale;
    }
    place.apply(object.engine().screen().orientation());
    return place;
}

OrientedPlace& sizeTextInPortrait(engine::Text& text, int portraitSize) {
    OrientedPlace& place = placeOf(text.object());
    place.landscape.fontSize = text.fontSize;
    place.portrait.fontSize = portraitSize;
    place.apply(text.object().engine().screen().orientation());
    return place;
}

OrientedPlace& showInPortrait(engine::SpriteRenderer& renderer, std::shared_ptr<const engine::Sprite> portrait) {
    OrientedPlace& place = placeOf(renderer.object());
    place.landscape.sprite = renderer.sprite;
    place.portrait.sprite = std::move(portrait);
    place.apply(renderer.object().engine().screen().orientation());
    return place;
}

}  // namespace sandcove
