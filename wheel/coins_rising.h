// CoinsRising: the coin animation of the win popup. While its object is shown
// (from the first collect press until the popup closes) a handful of coins
// rise from the prize's amount one after another, fading as they go, over the
// length of the collect count-up.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Engine;
class Image;
class SceneObject;
class UIRect;
struct Sprite;
}  // namespace engine

namespace Kestrelo {

class CoinsRising : public engine::Component {
public:
    struct Coin {
        engine::UIRect* rect = nullptr;
        engine::Image* image = nullptr;
        float startX = 0;
    };
    std::vector<Coin> coins;
    // Where the coins start, above the popup's centre, and how far and how long each one rises.
    float startY = 0;
    float rise = 300;
    float seconds = 0.6F;
    // Between the starts of two coins.
    float stagger = 0.1F;

protected:
    void onEnabled() override;
    void onUpdate() override;

private:
    void place(float elapsed);

    double shownAt_ = 0;
};

// The coin animation under parent, hidden until the screen manager shows it.
engine::SceneObject& addCoinsRising(engine::Engine& engine, engine::SceneObject& parent,
                                    std::shared_ptr<const engine::Sprite> coin);

}  // namespace Kestrelo
