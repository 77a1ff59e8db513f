#include "app/scenes/slot/slot_sounds.h"

#include <memory>
#include <string>

#include "app/scenes/assets_directory.h"
#include "app/scenes/named_controls.h"
#include "app/scenes/oriented_place.h"
#include "app/scenes/ui_picture.h"
#include "core/slot.h"
#include "engine/audio/audio_source.h"
#include "engine/draw/sprite.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "theme/sound_cues.h"

namespace sandcove {
namespace {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

constexpr int MUTE_BUTTON_SIZE = 120;
// From the top right corner of the canvas to the button's centre.
constexpr engine::Vec2 MUTE_BUTTON_OFFSET{-100, -80};
// In portrait, level with the wheel button in the top row.
constexpr engine::Vec2 MUTE_BUTTON_PORTRAIT_OFFSET{-100, -150};

theme::SoundCues::Clip soundClip(const std::string& name) {
    return engine::AudioClip::fromFile(assetsDirectory() / "sounds" / (name + ".wav"));
}

SpriteRef muteSprite(const std::string& name) { return uiPictureOrBlank(name, MUTE_BUTTON_SIZE, MUTE_BUTTON_SIZE); }

theme::SoundCues& addCues(core::Slot& slot) {
    engine::SceneObject& machine = slot.object();
    machine.addComponent<engine::AudioSource>();
    auto& cues = machine.addComponent<theme::SoundCues>();
    cues.click = soundClip("click");
    cues.spinStart = soundClip("spin_start");
    cues.reelStop = soundClip("reel_stop");
    cues.countUp = soundClip("count_up");
    cues.bigWin = soundClip("big_win");
    cues.megaWin = soundClip("mega_win");
    cues.epicWin = soundClip("epic_win");
    cues.jackpot = soundClip("jackpot");
    cues.scatter = soundClip("scatter");
    return cues;
}

// The button at the top right that mutes and unmutes, showing the speaker on or struck out.
void addMuteButton(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls,
                   theme::SoundCues& cues) {
    engine::SceneObject& object = engine.createObject("MuteButton", &canvas);
    auto& rect = object.addComponent<engine::UIRect>();
    rect.anchorMin = {1, 1};
    rect.anchorMax = {1, 1};
    rect.anchoredPosition = MUTE_BUTTON_OFFSET;
    rect.sizeDelta = {MUTE_BUTTON_SIZE, MUTE_BUTTON_SIZE};
    placeInPortrait(object, {{1, 1}, MUTE_BUTTON_PORTRAIT_OFFSET, rect.sizeDelta});
    auto& image = object.addComponent<engine::Image>();
    SpriteRef on = muteSprite("sound_on");
    SpriteRef off = muteSprite("sound_off");
    image.sprite = cues.muted() ? off : on;
    auto& button = object.addComponent<engine::Button>();
    button.onClick.add([&cues, &image, on, off] {
        cues.toggleMute();
        image.sprite = cues.muted() ? off : on;
    });
    controls.add("mute", button);
}

}  // namespace

void addSlotSounds(engine::Engine& engine, core::Slot& slot, engine::SceneObject& canvas, NamedControls& controls) {
    theme::SoundCues& cues = addCues(slot);
    addMuteButton(engine, canvas, controls, cues);
    // Every button clicks; the controls without one (keys only) make no click.
    for (const NamedControls::Control& control : controls.all()) {
        if (control.button != nullptr) control.button->onClick.add([&cues] { cues.playClick(); });
    }
}

}  // namespace sandcove
