// SlotLines: draws the machine's paylines and shows them by line count.
#pragma once

#include "engine/scene/component.h"

namespace wins {

class SlotLines : public engine::Component {
public:
    // Shows the paylines up to the count and hides the others.
    void displayLines(int upTo);
    void hideLines();
};

}  // namespace wins
