// Plays the sounds the engine's audio sources ask for through SDL_mixer.
//
// Once a frame, playPending takes every enabled source's requests: a one-shot
// goes to a free channel, the main clip to the source's own channel (looping
// when the source loops), replacing what played there. A main clip is halted
// when its source stops, is disabled or goes away; one-shots play to their
// end. Each channel's volume follows its source's volume, volume scale and
// mute while it plays. Clips are loaded once per path; a clip that cannot be
// loaded is reported once and stays silent.
#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/base/result.h"
#include "engine/scene/component.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlAudio {
public:
    // Channels mixed at once: enough for a main clip per source and the one-shots over them.
    static constexpr int CHANNELS = 16;

    // Opens the audio device; an error when there is none (the game then plays silent).
    static Result<std::unique_ptr<SdlAudio>> open();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Plays what the audio sources of the engine asked for since the last call. While the engine is paused (the
    // window hidden, the app or the page in the background) every channel is paused, and resumes with the engine.
    void playPending(Engine& engine);
    // True while the channel sounds; for tests and diagnostics.
    static bool channelPlaying(int channel) { return Mix_Playing(channel) != 0; }
    // The channel playing the source's main clip, or -1.
    int mainChannelOf(const AudioSource& source) const;
    // The mixer volume of the channel (0 to MIX_MAX_VOLUME).
    static int channelVolume(int channel) { return Mix_Volume(channel, -1); }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    // Who asked for what a channel plays.
    struct ChannelUse {
        WeakRef<const AudioSource> source;
        float volumeScale = 1;
        PlayKind kind = PlayKind::oneShot;
    };

    SdlAudio() : channels_(CHANNELS) {}
    void followPause(bool paused);

    void play(const AudioSource& source, const PlayRequest& request);
    // Halts main clips whose source no longer plays them and forgets channels that fell silent.
    void settleChannels();
    void applyVolumes();
    // The loaded samples of the clip, or nullptr when they cannot be loaded.
    Mix_Chunk* chunkOf(const AudioClip& clip);

    std::vector<ChannelUse> channels_;
    // The sources of the frame, kept so that looking them up each frame does not allocate.
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
    std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
};

}  // namespace engine::sdl
