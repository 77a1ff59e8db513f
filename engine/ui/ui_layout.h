// Placement of the scenes' UI elements: rectangles pinned to one anchor point
// of their parent's rectangle, and the pictures and centred texts on them.
// Positions and sizes are in canvas units, the position the pivot's offset
// from the anchor point.
#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"

namespace engine {
class Engine;
class Image;
class SceneObject;
struct Sprite;
class Text;
class UIRect;
}  // namespace engine

namespace engine {

// The centre of the parent's rectangle, as an anchor.
inline constexpr engine::Vec2 CENTRE_ANCHOR{0.5F, 0.5F};

// Gives the object a rectangle of the size at the position from the anchor point.
engine::UIRect& placeUI(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

// A new child of the parent, placed as placeUI places it.
engine::SceneObject& addUIObject(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                                 engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);

// A new placed child that shows the picture (none for a plain coloured rectangle).
engine::Image& addPicture(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          std::shared_ptr<const engine::Sprite> sprite);

// A new placed child with a text of the size and colour, centred in its rectangle.
engine::Text& addText(engine::Engine& engine, engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                      engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color);

}  // namespace engine
