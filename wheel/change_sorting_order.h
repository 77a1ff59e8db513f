// ChangeSortingOrder: puts the mesh renderer on its object into a fixed drawing order when it starts,
// so a world-space text mesh draws above the sprites around it.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace Kestrelo {

class ChangeSortingOrder : public engine::Component {
public:
    std::int32_t order = 8;

protected:
    void onStarted() override;
};

}  // namespace Kestrelo
