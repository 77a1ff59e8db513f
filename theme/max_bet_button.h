// MaxBetButton: gives the max-bet button its picture and clickability by the
// state of the machine, exactly as the bet button: usable while the machine
// is ready or showing wins, greyed out while the reels turn or are being
// stopped, left as it is in the dirty state. The press itself is the
// button's click binding in the scene.
#pragma once

#include "theme/bet_button.h"

namespace theme {

// The same fields and presentation as the bet button; a class of its own so
// that the scene and its look-ups tell the two controls apart.
class MaxBetButton : public BetButton {};

}  // namespace theme
