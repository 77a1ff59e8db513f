// Audio play requests.
#include "engine/audio/audio_source.h"

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::play() {
    if (!canPlay("play")) return;
    if (clip == nullptr) {
        logError("AudioSource on '" + object().name() + "': play without a clip");
        return;
    }
    pending_.push_back({clip, 1, PlayKind::main});
    playing_ = true;
    playedFor_ = 0;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!canPlay("playOneShot")) return;
    if (oneShot == nullptr) {
        logError("AudioSource on '" + object().name() + "': playOneShot without a clip");
        return;
    }
    pending_.push_back({std::move(oneShot), volumeScale, PlayKind::oneShot});
}

std::vector<PlayRequest> AudioSource::takePendingPlays() { return std::exchange(pending_, {}); }

void AudioSource::onEnabled() {
    if (playOnAwake && clip != nullptr) play();
}

void AudioSource::onUpdate() {
    if (!playing_ || loop || clip == nullptr || clip->duration <= 0) return;
    playedFor_ += engine().time().deltaTime;
    if (playedFor_ >= clip->duration) playing_ = false;
}

bool AudioSource::canPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    logError("AudioSource on '" + object().name() + "': " + what + " while the source is disabled or inactive");
    return false;
}

}  // namespace engine
