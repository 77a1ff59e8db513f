// Canvas group look-ups along the parent chain.
#include "engine/ui/canvas_group.h"

#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// True when every enabled group from the object up satisfies the test.
template <typename Test>
bool everyGroupAbove(const SceneObject& object, Test test) {
    for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
        for (std::size_t i = 0; i < at->componentCount(); ++i) {
            auto* group = dynamic_cast<const CanvasGroup*>(&at->component(i));
            // Disabled groups are skipped, and the first failed test ends the walk. With no
            // enabled group on the chain the result is true.
            if (group != nullptr && group->enabled() && !test(*group)) return false;
        }
    }
    return true;
}

}  // namespace

float CanvasGroup::alphaAt(const SceneObject& object) {
    float alpha = 1;
    // The test returns true each time so that the walk goes on to the root: an alpha of 0.5 on the
    // object and 0.5 on its parent give 0.25, and no groups give 1.
    everyGroupAbove(object, [&alpha](const CanvasGroup& group) {
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::allowsInteractionAt(const SceneObject& object) {
    return everyGroupAbove(object, [](const CanvasGroup& group) { return group.interactable; });
}

bool CanvasGroup::blocksRaycastsAt(const SceneObject& object) {
    return everyGroupAbove(object, [](const CanvasGroup& group) { return group.blocksRaycasts; });
}

}  // namespace engine
