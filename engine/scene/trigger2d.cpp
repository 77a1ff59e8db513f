/*
 * Triggers enter and leave the system's list as they are enabled and disabled, and update compares
 * the pairs overlapping now with those of the previous call to find the new ones. The lists hold
 * plain pointers, so a trigger must be removed before it is destroyed.
 */
#include "engine/scene/trigger2d.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

Vec2 Trigger2D::worldCenter() const {
    Vec3 center = transform().transformPoint({offset.x, offset.y, 0});
    return {center.x, center.y};
}

float Trigger2D::worldRadius() const {
    Vec3 scale = transform().lossyScale();
    // The absolute values keep a mirrored object's radius positive: radius 0.5 under scale (-3, 2)
    // gives 1.5.
    return radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

bool Trigger2D::overlaps(const Trigger2D& other) const {
    Vec2 between = worldCenter() - other.worldCenter();
    float reach = worldRadius() + other.worldRadius();
    // Comparing squares avoids a square root; circles that just touch count as overlapping.
    return between.x * between.x + between.y * between.y <= reach * reach;
}

void Trigger2D::onEnabled() { engine().triggers().add(*this); }

void Trigger2D::onDisabled() { engine().triggers().remove(*this); }

void TriggerSystem::add(Trigger2D& trigger) { triggers_.push_back(&trigger); }

void TriggerSystem::remove(Trigger2D& trigger) {
    std::erase(triggers_, &trigger);
    // Dropping its pairs too means that a trigger enabled again while still overlapping is
    // reported anew.
    std::erase_if(overlapping_, [&](const auto& pair) { return pair.first == &trigger || pair.second == &trigger; });
}

void TriggerSystem::update() {
    current_.clear();
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        for (std::size_t j = i + 1; j < triggers_.size(); ++j) {
            if (triggers_[i]->overlaps(*triggers_[j])) current_.emplace_back(triggers_[i], triggers_[j]);
        }
    }
    begun_.clear();
    for (const auto& pair : current_) {
        // Pairs can be compared as they are, because the list keeps its order and the earlier
        // trigger comes first in both tests.
        if (std::find(overlapping_.begin(), overlapping_.end(), pair) == overlapping_.end()) begun_.push_back(pair);
    }
    // The swap comes before the handlers run, so a removal during a handler edits the up-to-date
    // list. The loop below walks begun_, which add and remove leave alone.
    std::swap(current_, overlapping_);
    // A handler may disable triggers; a pair is reported only while both are still active.
    auto registered = [this](const Trigger2D* trigger) {
        return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
    };
    for (const auto& [first, second] : begun_) {
        if (registered(first) && registered(second)) notify(*first, *second);
        if (registered(first) && registered(second)) notify(*second, *first);
    }
}

void TriggerSystem::notify(Trigger2D& receiver, Trigger2D& other) {
    SceneObject& object = receiver.object();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.component(i);
        if (component.isActiveAndEnabled()) component.onTriggerEntered(other);
    }
}

}  // namespace engine
