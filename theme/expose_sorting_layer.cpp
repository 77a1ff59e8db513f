/*
 * Copies the component's layer name and order onto the renderers of its own object, looking them
 * up afresh on each apply, so one added later is reached by the next call.
 */
#include "theme/expose_sorting_layer.h"

#include "engine/draw/mesh_renderer.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/text_mesh.h"
#include "engine/scene/scene_object.h"

namespace theme {
namespace {

void place(engine::Renderer& renderer, const std::string& layer, int order) {
    renderer.sortingLayerName = layer;
    renderer.sortingOrder = order;
}

}  // namespace

void ExposeSortingLayer::apply() {
    // A particle system is its own renderer.
    if (auto* particles = getComponent<engine::ParticleSystem>()) {
        place(*particles, sortingLayerName, sortingLayerOrder);
    }
    auto* text = getComponent<engine::TextMesh>();
    // The text mesh only points to a renderer, which may be null.
    if (text != nullptr && text->renderer() != nullptr) place(*text->renderer(), sortingLayerName, sortingLayerOrder);
}

void ExposeSortingLayer::onUpdate() {
    if (realTime) apply();
}

}  // namespace theme
