// SelectedPrizePicture: makes the Image beside it show the picture of the
// prize the wheel has selected, so the win popup shows what was won.
#pragma once

#include "engine/scene/component.h"

namespace Kestrelo {

class SelectedPrizePicture : public engine::Component {
protected:
    void onUpdate() override;
};

}  // namespace Kestrelo
