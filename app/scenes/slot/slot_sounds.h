// The slot scene's sounds: the machine's sound cues with their clips, a click
// on every control button and the mute button at the top right of the canvas.
#pragma once

namespace core {
class Slot;
}

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace sandcove {

class NamedControls;

// Puts the sound cues on the machine, binds the clicks of the controls listed so far and adds the "mute" control.
void addSlotSounds(engine::Engine& engine, core::Slot& slot, engine::SceneObject& canvas, NamedControls& controls);

}  // namespace sandcove
