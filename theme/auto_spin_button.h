// AutoSpinButton: gives the AUTO button its picture and label by the state of
// the machine's autoplay: "AUTO" on its own picture while no run is under way
// (a press opens the choice of runs), and "STOP" with the spins still to
// start on the stop picture while one runs (a press stops it). What a press
// does is the button's binding in the scene.
#pragma once

#include <memory>

#include "engine/draw/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace theme {

class AutoSpins;

class AutoSpinButton : public engine::Component {
public:
    static constexpr const char* IDLE_TEXT = "AUTO";

    AutoSpins* autoSpins = nullptr;
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    std::shared_ptr<const engine::Sprite> idleSprite;
    std::shared_ptr<const engine::Sprite> runningSprite;

protected:
    void onUpdate() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    // The spins left the label shows; -1 while it shows IDLE_TEXT.
    int shownSpinsLeft_ = -2;
};

}  // namespace theme
