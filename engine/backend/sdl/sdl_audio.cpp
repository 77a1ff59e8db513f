#include "engine/backend/sdl/sdl_audio.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace engine::sdl {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
// Samples per mixing block: about 23 ms at 44.1 kHz, short enough that a click follows the press.
constexpr int BLOCK_SAMPLES = 1024;

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

}  // namespace

Result<std::unique_ptr<SdlAudio>> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{sdlError("the audio system did not start")};
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BLOCK_SAMPLES) != 0) {
        Error error{sdlError("the audio device did not open")};
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    // The samples go before the device that plays them.
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::playPending(Engine& engine) {
    followPause(engine.paused());
    engine.findAll(sources_);
    for (AudioSource* source : sources_) {
        for (const PlayRequest& request : source->pendingPlays()) play(*source, request);
        source->clearPendingPlays();
    }
    settleChannels();
    applyVolumes();
}

void SdlAudio::followPause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

int SdlAudio::mainChannelOf(const AudioSource& source) const {
    for (int channel = 0; channel < CHANNELS; ++channel) {
        const ChannelUse& use = channels_[static_cast<std::size_t>(channel)];
        if (use.kind == PlayKind::main && use.source.get() == &source) return channel;
    }
    return -1;
}

void SdlAudio::play(const AudioSource& source, const PlayRequest& request) {
    Mix_Chunk* chunk = request.clip != nullptr ? chunkOf(*request.clip) : nullptr;
    if (chunk == nullptr) return;
    const bool main = request.kind == PlayKind::main;
    // A main clip replaces what the source's main channel played; anything else takes a free channel.
    const int wanted = main ? mainChannelOf(source) : -1;
    const int loops = main && source.loop ? -1 : 0;
    const int channel = Mix_PlayChannel(wanted, chunk, loops);
    if (channel < 0 || channel >= CHANNELS) return;
    channels_[static_cast<std::size_t>(channel)] = {makeWeakRef(&source), request.volumeScale, request.kind};
}

void SdlAudio::settleChannels() {
    for (int channel = 0; channel < CHANNELS; ++channel) {
        ChannelUse& use = channels_[static_cast<std::size_t>(channel)];
        if (Mix_Playing(channel) == 0) {
            use = {};
            continue;
        }
        if (use.kind != PlayKind::main) continue;
        const AudioSource* source = use.source.get();
        if (source == nullptr || !source->isActiveAndEnabled() || !source->isPlaying()) {
            Mix_HaltChannel(channel);
            use = {};
        }
    }
}

void SdlAudio::applyVolumes() {
    for (int channel = 0; channel < CHANNELS; ++channel) {
        const ChannelUse& use = channels_[static_cast<std::size_t>(channel)];
        // A one-shot whose source went away plays on at the volume it had.
        const AudioSource* source = use.source.get();
        if (source == nullptr) continue;
        const float gain = source->mute ? 0.0F : source->volume * use.volumeScale;
        const float clamped = gain < 0 ? 0.0F : (gain > 1 ? 1.0F : gain);
        Mix_Volume(channel, static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME)));
    }
}

Mix_Chunk* SdlAudio::chunkOf(const AudioClip& clip) {
    auto found = chunks_.find(clip.path);
    if (found != chunks_.end()) return found->second.get();
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path.string().c_str());
    if (chunk == nullptr) logError(sdlError("sound '" + clip.path.string() + "' cannot be played"));
    // A clip that failed stays in the cache as nothing, so it is reported once.
    return chunks_.emplace(clip.path, chunk).first->second.get();
}

}  // namespace engine::sdl
