// WheelSlice: one slice of the lucky wheel. It shows the slice's background, its prize picture and
// quantity, and selects its prize on the wheel when its 2D trigger begins to overlap the pointer's.
//
// The slices are the direct children of the wheel's slice parent, in slice order: a slice's index is
// its position among its parent's children, and that index is also the prize it shows and pays.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/draw/sprite.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/scene/component.h"

namespace Kestrelo {

class WheelSlice : public engine::Component {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    engine::SpriteRenderer* spRend = nullptr;
    engine::SpriteRenderer* iconSpRend = nullptr;
    engine::TextMesh* valueText = nullptr;
    std::int32_t myIndex = 0;

    // Shows the quantity, formatted as every coin amount of the scene, and the prize picture.
    void SetValues(std::int32_t quantity, SpriteRef picture);
    // Shows the slice background.
    void SetBgSprite(SpriteRef picture);

protected:
    void onStarted() override;
    // Any overlap that begins selects this slice: the pointer is the only trigger a slice can reach.
    void onTriggerEntered(engine::Trigger2D& other) override;
    void remapReferences(const engine::CopyMap& copies) override;
};

}  // namespace Kestrelo
