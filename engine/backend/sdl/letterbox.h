// How the authored canvas sits in an output of another size: the engine's letterbox (engine/ui/canvas.h).
#pragma once

#include "engine/ui/canvas.h"

namespace engine::sdl {

using Letterbox = engine::Letterbox;

}  // namespace engine::sdl
