// LinesButton: gives the lines button its picture and clickability by the
// state of the machine, as the bet button: usable while the machine is ready
// or showing wins, greyed out while the reels turn or are being stopped (when
// the purse takes no change of lines), left as it is in the dirty state.
#pragma once

#include "theme/bet_button.h"

namespace theme {

// The same fields and presentation as the bet button; a class of its own so that the scene and its look-ups tell
// the controls apart.
class LinesButton : public BetButton {};

}  // namespace theme
