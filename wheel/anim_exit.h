// AnimExit: hides its object when an animation clip ends; the clip's end event calls OnAnimEnd.
#pragma once

#include "engine/scene/component.h"

namespace Kestrelo {

class AnimExit : public engine::Component {
public:
    AnimExit();

    // Hides the object that carries this component.
    void OnAnimEnd();
};

}  // namespace Kestrelo
