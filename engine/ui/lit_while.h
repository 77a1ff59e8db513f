// LitWhile: shows an image lit while a condition holds, for a switch whose
// button stays the same while what it switches changes (a mode that is on or
// off, an option chosen or not): the image shows `litSprite` while `isLit`
// answers true and `unlitSprite` otherwise. Without a condition it shows the
// unlit picture.
#pragma once

#include <functional>
#include <memory>

#include "engine/draw/sprite.h"
#include "engine/scene/component.h"

namespace engine {

class Image;

class LitWhile : public engine::Component {
public:
    engine::Image* image = nullptr;
    std::function<bool()> isLit;
    std::shared_ptr<const engine::Sprite> litSprite;
    std::shared_ptr<const engine::Sprite> unlitSprite;

protected:
    void onUpdate() override;
    void remapReferences(const engine::CopyMap& copies) override;
};

}  // namespace engine
