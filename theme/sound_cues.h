// SoundCues: the sounds of the themed machine, played at the moments the
// controller's class-wide events already mark.
//
// It sits on the machine object beside Slot and an AudioSource, through which
// everything plays. While enabled it listens to six events: a spin begins
// (spinStart), a reel lands (reelStop), a scatter symbol lands (scatter), a
// "Jackpot" win paid from a pot is computed (jackpot), and a win starts
// counting into the credits (countUp as the source's looping main clip until
// the count completes, the sixth event, with the fanfare of the win's tier
// laid over it, bigWin, megaWin or epicWin (win_tier.h), when no jackpot has
// sounded in that spin). playClick is the buttons' sound.
//
// Mute is the source's mute, kept as the stored setting "SoundMuted" (1 or 0):
// read when the component is enabled, written whenever it changes. A missing
// clip plays nothing; without a Slot or an AudioSource beside it the component
// listens to nothing.
#pragma once

#include <memory>
#include <string_view>

#include "core/slot_types.h"
#include "engine/audio/audio_clip.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace engine {
class AudioSource;
}

namespace theme {

class SoundCues : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The stored setting that keeps the sound muted across launches.
    static constexpr std::string_view MUTED_KEY = "SoundMuted";
    Clip click;
    Clip spinStart;
    Clip reelStop;
    Clip countUp;
    Clip bigWin;
    Clip megaWin;
    Clip epicWin;
    Clip jackpot;
    Clip scatter;

    // Plays the button click.
    void playClick() { playOnce(click); }
    bool muted() const;
    // Mutes or unmutes every sound of the machine and stores the choice.
    void setMuted(bool muted);
    void toggleMute() { setMuted(!muted()); }

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void onSpinBegin(core::SlotWinData* data);
    void onReelLand(int reelIndex);
    void onScatterSymbolLanded(engine::SceneObject* symbol, int scatterCount);
    void onLineWinComputed(core::SlotWinData* data);
    void onBeginCreditWinCountOff(int totalWin);
    void onCompletedCreditCountOff(int totalWin);

    void playOnce(const Clip& clip);

    core::Slot* slot_ = nullptr;
    engine::AudioSource* source_ = nullptr;
    // A jackpot has sounded since the spin began: its fanfare stands in for the big win's.
    bool jackpotSounded_ = false;
    engine::Subscriptions subscriptions_;
};

}  // namespace theme
