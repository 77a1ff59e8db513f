// ShownWithWins: keeps one object active exactly while a machine shows its
// wins (the playingwins state), for effects that belong to the win
// presentation. The components on the object are enabled when the wins begin
// and disabled when the machine leaves them, by a spin, a bet or a line
// change. Place it after the machine, so the object follows in the same frame.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace core {
class Slot;
}

namespace theme {

class ShownWithWins : public engine::Component {
public:
    core::Slot* slot = nullptr;
    engine::SceneObject* shown = nullptr;

protected:
    void onUpdate() override;
    void remapReferences(const engine::CopyMap& copies) override { shown = copies.map(shown); }
};

}  // namespace theme
