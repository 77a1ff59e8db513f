#include "theme/sound_cues.h"

#include "core/slot.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "theme/sandcove_callbacks.h"
#include "theme/win_tier.h"

namespace theme {

using core::Slot;

void SoundCues::onEnabled() {
    slot_ = getComponent<Slot>();
    source_ = getComponent<engine::AudioSource>();
    if (slot_ == nullptr || source_ == nullptr) {
        engine::logError("SoundCues on '" + object().name() +
                         "' needs a Slot and an AudioSource beside it; it plays nothing");
        return;
    }
    // The stored mute is applied before any event is subscribed, so no cue can sound ahead of it.
    source_->mute = engine().settings().getInt(MUTED_KEY, 0) != 0;
    subscriptions_.add<&SoundCues::onSpinBegin>(Slot::OnSpinBegin, this);
    subscriptions_.add<&SoundCues::onReelLand>(Slot::OnReelLand, this);
    subscriptions_.add<&SoundCues::onScatterSymbolLanded>(Slot::OnScatterSymbolLanded, this);
    subscriptions_.add<&SoundCues::onLineWinComputed>(Slot::OnLineWinComputed, this);
    subscriptions_.add<&SoundCues::onBeginCreditWinCountOff>(Slot::OnBeginCreditWinCountOff, this);
    subscriptions_.add<&SoundCues::onCompletedCreditCountOff>(Slot::OnCompletedCreditCountOff, this);
}

void SoundCues::onDisabled() { subscriptions_.removeAll(); }

bool SoundCues::muted() const { return source_ != nullptr && source_->mute; }

void SoundCues::setMuted(bool muted) {
    // Without a source nothing is stored either, and muted() keeps answering false.
    if (source_ == nullptr) return;
    source_->mute = muted;
    engine().settings().setInt(MUTED_KEY, muted ? 1 : 0);
}

void SoundCues::playOnce(const Clip& clip) {
    if (source_ != nullptr && clip != nullptr) source_->playOneShot(clip);
}

void SoundCues::onSpinBegin(core::SlotWinData* /*data*/) {
    // Cleared for each spin; otherwise one jackpot would silence the big win sound of all later
    // spins.
    jackpotSounded_ = false;
    playOnce(spinStart);
}

void SoundCues::onReelLand(int /*reelIndex*/) { playOnce(reelStop); }

void SoundCues::onScatterSymbolLanded(engine::SceneObject* /*symbol*/, int /*scatterCount*/) { playOnce(scatter); }

void SoundCues::onLineWinComputed(core::SlotWinData* data) {
    if (data == nullptr || !SandcoveCallbacks::isJackpotWin(*slot_, *data)) return;
    playOnce(jackpot);
    jackpotSounded_ = true;
}

void SoundCues::onBeginCreditWinCountOff(int totalWin) {
    if (countUp != nullptr) {
        source_->clip = countUp;
        source_->loop = true;
        source_->play();
    }
    // The count starts as the spin is paid, while the total bet is still the one the spin was played at.
    if (jackpotSounded_) return;
    switch (winTierFor(totalWin, slot_->totalBet())) {
        case WinTier::big:
            playOnce(bigWin);
            break;
        case WinTier::mega:
            playOnce(megaWin);
            break;
        case WinTier::epic:
            playOnce(epicWin);
            break;
        case WinTier::none:
        case WinTier::jackpot:
            break;
    }
}

void SoundCues::onCompletedCreditCountOff(int /*totalWin*/) {
    // If the main clip is no longer countUp, it is left playing.
    if (source_->clip == countUp) source_->stop();
}

}  // namespace theme
