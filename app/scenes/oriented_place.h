// Where an object of a scene stands in each orientation of the screen
// (engine/loop/screen.h), and the portrait canvas every scene lays out on.
//
// An OrientedPlace keeps a landscape and a portrait place of its object: a UI
// element's anchor, position and size, a world object's position and scale,
// the picture its sprite renderer shows and the size of its text. It puts the object in the place
// for the screen's orientation when it is enabled and each time the screen
// turns, in place: nothing is rebuilt, so a spin, a count-up, a turning wheel
// and a popup go on where they are. What a place leaves unset stays as it is.
//
// The scenes build each object in its landscape place, then give it its
// portrait one with the helpers below, which take the landscape place from
// the object as it stands.
#pragma once

#include <memory>
#include <optional>

#include "engine/base/math.h"
#include "engine/loop/screen.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
struct Sprite;
class Text;
}  // namespace engine

namespace sandcove {

// The canvas of a portrait screen: 1080 wide, as tall as a 9 : 19.5 phone, so those fill it whole; a taller or
// wider screen shows the rest as bars. The world is seen through it at 100 canvas pixels to the unit, centred
// on the origin, as through the landscape one: 10.8 x 23.4 units.
inline constexpr engine::Vec2 PORTRAIT_CANVAS{1080, 2340};

// A UI element's place: its anchor point of the parent's rectangle, its position from it and its size.
struct UIPlace {
    engine::Vec2 anchor;
    engine::Vec2 position;
    engine::Vec2 size;
};

// What an object looks like in one orientation; what is unset is left as it is.
struct Place {
    std::optional<UIPlace> ui;
    std::optional<engine::Vec3> position;
    std::optional<engine::Vec3> scale;
    std::shared_ptr<const engine::Sprite> sprite;
    // The point size of the object's UI text.
    std::optional<int> fontSize;
};

class OrientedPlace : public engine::Component {
public:
    Place landscape;
    Place portrait;

    // Puts the object in the place for the orientation.
    void apply(engine::Orientation orientation);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    engine::Subscriptions subscriptions_;
};

// The element's place in portrait; in landscape it keeps the place it has now.
OrientedPlace& placeInPortrait(engine::SceneObject& element, UIPlace portrait);
// The world object's position (and scale, when given) in portrait; in landscape it keeps its own.
OrientedPlace& moveInPortrait(engine::SceneObject& object, engine::Vec3 portrait,
                              std::optional<engine::Vec3> scale = std::nullopt);
// The point size of the UI text in portrait; in landscape it keeps its own.
OrientedPlace& sizeTextInPortrait(engine::Text& text, int portraitSize);
// The picture the renderer shows in portrait; in landscape it keeps its own.
OrientedPlace& showInPortrait(engine::SpriteRenderer& renderer, std::shared_ptr<const engine::Sprite> portrait);

}  // namespace sandcove
