// Settings shared by a whole subtree of UI elements: an alpha that multiplies
// theirs, whether their controls take input, and whether they catch pointer
// hits. Groups nest: an element is as transparent as the product of the
// alphas above it, and takes input only when no group above it refuses.
// A disabled group has no effect.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of the enabled groups on the object and its ancestors.
    static float alphaAt(const SceneObject& object);
    // False when an enabled group on the object or an ancestor is not interactable.
    static bool allowsInteractionAt(const SceneObject& object);
    // False when an enabled group on the object or an ancestor does not block raycasts.
    static bool blocksRaycastsAt(const SceneObject& object);
};

}  // namespace engine
