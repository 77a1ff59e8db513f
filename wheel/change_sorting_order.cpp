/*
 * Copies order to the renderer once, at start, so later changes to the field have no effect;
 * without a renderer it only logs an error.
 */
#include "wheel/change_sorting_order.h"

#include "engine/base/log.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Kestrelo {

void ChangeSortingOrder::onStarted() {
    auto* renderer = getComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        engine::logError("ChangeSortingOrder on '" + object().name() + "': no mesh renderer to order");
        return;
    }
    renderer->sortingOrder = order;
}

}  // namespace Kestrelo
