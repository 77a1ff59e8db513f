// A place sounds play from: one main clip that plays and stops, and any
// number of one-shot sounds laid over it.
//
// Headless, nothing is heard: each play is recorded as a request that the
// audio backend (or a test) reads with pendingPlays and clears, or takes with
// takePendingPlays. The source keeps at most MAX_PENDING_PLAYS requests and
// drops the oldest beyond that, so with no backend to take them (headless
// play) the list stays small and playing allocates nothing. The main clip counts
// as playing from play() until stop(), until the component is disabled, or
// until its duration has passed in game time (never, when it loops or its
// duration is unknown). One-shots do not change what isPlaying says. The
// backend applies volume and mute as they are while a sound plays.
//
// A copy keeps the configuration but neither pending requests nor playing state.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

enum class PlayKind { main, oneShot };

struct PlayRequest {
    std::shared_ptr<const AudioClip> clip;
    // The volume scale of the request: 1 for the main clip, the given scale for a one-shot.
    float volumeScale = 1;
    PlayKind kind = PlayKind::main;
};

class AudioSource : public Component {
public:
    // The most requests kept untaken; a backend takes them every frame, far below this.
    static constexpr std::size_t MAX_PENDING_PLAYS = 8;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    // Plays the clip each time the component is enabled.
    bool playOnAwake = false;

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    // Plays the clip from its start, replacing what the main clip was playing.
    void play();
    // Stops the main clip; one-shots under way play to their end.
    void stop() { playing_ = false; }
    // True while the main clip plays.
    bool isPlaying() const { return playing_; }
    // Plays a clip once over whatever is playing, at volume × volumeScale.
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

    // The requests made since the last call, oldest first; the list is emptied.
    std::vector<PlayRequest> takePendingPlays();
    // The requests not taken yet, oldest first.
    std::span<const PlayRequest> pendingPlays() const { return {pending_.data(), pendingCount_}; }
    // Forgets the requests not taken yet, without allocating.
    void clearPendingPlays();

protected:
    void onEnabled() override;
    void onUpdate() override;
    void onDisabled() override { stop(); }

private:
    // A sound can play only from an enabled source on an active object; logs otherwise.
    bool canPlay(const char* what) const;
    // Records a request, dropping the oldest when the list is full.
    void addPending(PlayRequest request);

    std::array<PlayRequest, MAX_PENDING_PLAYS> pending_;
    std::size_t pendingCount_ = 0;
    bool playing_ = false;
    double playedFor_ = 0;
};

}  // namespace engine
