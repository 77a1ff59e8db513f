// Audio play requests.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace engine {

// The members left out start from their own initialisers. A new configuration field has to be
// added to this list, or copies lose it.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      loop(other.loop),
      playOnAwake(other.playOnAwake) {}

void AudioSource::play() {
    if (!canPlay("play")) return;
    // Checked before anything changes, so a refused call leaves the sound under way as it was.
    if (clip == nullptr) {
        logError("AudioSource on '" + object().name() + "': play without a clip");
        return;
    }
    addPending({clip, 1, PlayKind::main});
    playing_ = true;
    playedFor_ = 0;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!canPlay("playOneShot")) return;
    if (oneShot == nullptr) {
        logError("AudioSource on '" + object().name() + "': playOneShot without a clip");
        return;
    }
    addPending({std::move(oneShot), volumeScale, PlayKind::oneShot});
}

std::vector<PlayRequest> AudioSource::takePendingPlays() {
    std::span<const PlayRequest> pending = pendingPlays();
    // Copied out first, because pending is a view of the places that clearPendingPlays empties.
    std::vector<PlayRequest> taken(pending.begin(), pending.end());
    clearPendingPlays();
    return taken;
}

void AudioSource::clearPendingPlays() {
    // Let go of the clips at once rather than when the places are reused.
    for (std::size_t i = 0; i < pendingCount_; ++i) pending_[i] = {};
    pendingCount_ = 0;
}

void AudioSource::addPending(PlayRequest request) {
    if (pendingCount_ == pending_.size()) {
        // With 8 requests held, the last seven move down one place, the count drops to 7 and the
        // new one lands at index 7, so the order stays oldest first.
        std::move(pending_.begin() + 1, pending_.end(), pending_.begin());
        --pendingCount_;
    }
    pending_[pendingCount_++] = std::move(request);
}

void AudioSource::onEnabled() {
    // The clip is tested here so that enabling a source without one does not log play's error.
    if (playOnAwake && clip != nullptr) play();
}

void AudioSource::onUpdate() {
    // Time spent looping is not counted: when loop is turned off during play, the clip's duration
    // is measured from the time reached before.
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
