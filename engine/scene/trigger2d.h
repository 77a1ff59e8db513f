// 2D triggers: circles on scene objects that report when they begin to overlap.
//
// Once per frame, before the updates, the engine tests every pair of active
// triggers. When a pair that did not overlap in the previous test overlaps
// now, every component of each of the two objects receives onTriggerEntered
// with the other trigger: first the components of the trigger enabled
// earlier, then those of the other.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Trigger2D : public Component {
public:
    // Radius in the object's local units; the world radius follows its largest scale.
    float radius = 0.5F;
    // Centre relative to the object, in local units.
    Vec2 offset;

    Vec2 worldCenter() const;
    float worldRadius() const;
    bool overlaps(const Trigger2D& other) const;

protected:
    void onEnabled() override;
    void onDisabled() override;
};

// The engine's list of active triggers and the pairs that overlap.
class TriggerSystem {
public:
    void add(Trigger2D& trigger);
    void remove(Trigger2D& trigger);
    // Tests every pair and reports the overlaps that began since the last test.
    void update();

private:
    static void notify(Trigger2D& receiver, Trigger2D& other);

    std::vector<Trigger2D*> triggers_;
    std::vector<std::pair<Trigger2D*, Trigger2D*>> overlapping_;
    std::vector<std::pair<Trigger2D*, Trigger2D*>> current_;
    std::vector<std::pair<Trigger2D*, Trigger2D*>> begun_;
};

}  // namespace engine
