#include "engine/ui/ui_layout.h"

#include <utility>

#include "engine/loop/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

engine::UIRect& placeUI(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto& rect = object.addComponent<engine::UIRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::SceneObject& addUIObject(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                                 engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = engine.createObject(name, &parent);
    placeUI(object, anchor, position, size);
    return object;
}

engine::Image& addPicture(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          std::shared_ptr<const engine::Sprite> sprite) {
    auto& image = addUIObject(engine, parent, name, anchor, position, size).addComponent<engine::Image>();
    image.sprite = std::move(sprite);
    return image;
}

engine::Text& addText(engine::Engine& engine, engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color) {
    auto& text = addUIObject(engine, parent, name, anchor, position, size).addComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = engine::TextAnchor::middleCenter;
    return text;
}

}  // namespace engine
