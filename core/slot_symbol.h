// The component on every symbol object: names the symbol it shows.
#pragma once

#include "core/slot_types.h"
#include "engine/scene/component.h"

namespace core {

class SlotSymbol : public engine::Component {
public:
    // Mirrors of the symbol's configuration; only symbolIndex is read at run time.
    bool linked = false;
    LinkPosition linkPosition = LinkPosition::Top;
    bool isWild = false;
    int clampPerReel = 0;
    int clampTotal = 0;
    int symbolIndex = 0;
    bool perReelFrequency = false;
    int reelIndex = 0;
};

}  // namespace core
