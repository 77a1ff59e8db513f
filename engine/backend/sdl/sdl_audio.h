// Plays the sounds the engine's audio sources ask for through SDL_mixer.
#pragma once

#include <memory>

#include "engine/base/result.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlAudio {
public:
    // Opens the audio device; an error when there is none (the game then plays silent).
    static Result<std::unique_ptr<SdlAudio>> open();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Plays what the audio sources of the engine asked for since the last call.
    void playPending(Engine& engine);

private:
    SdlAudio() = default;
};

}  // namespace engine::sdl
