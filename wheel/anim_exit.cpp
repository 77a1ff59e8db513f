/*
 * Registers OnAnimEnd by name on construction, so a clip's event can find it.
 */
#include "wheel/anim_exit.h"

#include "engine/scene/scene_object.h"

namespace Kestrelo {

AnimExit::AnimExit() { expose<&AnimExit::OnAnimEnd>("OnAnimEnd"); }

void AnimExit::OnAnimEnd() { object().setActive(false); }

}  // namespace Kestrelo
