// ExposeSortingLayer: puts the particle system or the text mesh of its
// object into a chosen sorting layer and order, so that it is drawn in that
// place among the sprites.
//
// The settings are applied when the component starts and, with realTime set,
// again every frame; without realTime a later change of them has no effect.
// An object with neither a particle system nor a text mesh is left alone.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace theme {

class ExposeSortingLayer : public engine::Component {
public:
    std::string sortingLayerName = "Default";
    int sortingLayerOrder = 0;
    bool realTime = false;

    // Sets the layer and order on the particle system's renderer, then on the text mesh's.
    void apply();

protected:
    void onStarted() override { apply(); }
    void onUpdate() override;
};

}  // namespace theme
