#include "engine/backend/sdl/sdl_audio.h"

namespace engine::sdl {

Result<std::unique_ptr<SdlAudio>> SdlAudio::open() { return Error{"sound is not built yet"}; }

SdlAudio::~SdlAudio() = default;

void SdlAudio::playPending(Engine& /*engine*/) {}

}  // namespace engine::sdl
