// UIManager: the screen manager of the lucky-wheel scene. It shows one screen and one popup at a time
// by index, plays the scene's sound effects, switches the spin and home buttons around a spin, shows
// the prize in the win popup, runs the two-press collect flow and returns to the slot scene.
//
// The collect flow: ShowReward fills the win popup (popup 1); the first collect press plays the collect
// sound, shows the coin animation and has the wheel count up; the end of that count-up or a second press,
// whichever comes first, closes the popup through CloseWin, which has the wheel credit the prize.
//
// Mute is the slot scene's: the stored "SoundMuted" (1 or 0) that the slot's sound switch keeps. It is read
// when the manager is enabled and applied to every audio source of the manager; SetMuted changes and stores it.
//
// The scene opens on its title card (the last screen); it stays until the player presses its START, whose binding
// shows START_SCREEN, the wheel. Nothing takes it down on a timer: a card that closed itself would leave the player
// wondering what the button was for.
//
// The wheel (LuckyWheel) and the configuration (Configs) are looked up on each use; in a half-built
// scene where one is missing, the operation that needs it logs and does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/draw/sprite.h"
#include "engine/loop/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Kestrelo {

// The screens, popups, buttons and readouts the screen manager switches and writes: the part of the manager the
// scene's canvas builds, handed over whole.
struct UIManagerParts {
    std::vector<engine::SceneObject*> screens;
    std::vector<engine::SceneObject*> popups;
    engine::SceneObject* coinAnimObj = nullptr;
    engine::Button* spinButton = nullptr;
    engine::Button* homeBtn = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* prizeText = nullptr;
};

class UIManager : public engine::Component, public UIManagerParts {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    // The first screen ShowScreen switches; screens 0 and 1 keep their authored state.
    static constexpr int FIRST_SWITCHED_SCREEN = 2;
    // The screen the title card's START shows: the wheel.
    static constexpr int START_SCREEN = 2;
    static constexpr int WIN_POPUP = 1;
    static constexpr int SHORT_OF_COINS_POPUP = 5;
    // The audio source that plays the sound effects.
    static constexpr std::size_t SFX_SOURCE = 1;

    // Set by the app, which assembles the scenes: the scene BackToSlotGame loads (the slot scene; left at -1
    // it loads nothing, with a log line), and the stored setting of the slot scene's mute, which the wheel
    // shares; the mute is read when the manager is enabled, so the key is set before.
    int slotScene = -1;
    std::string mutedKey;

    std::vector<engine::AudioSource*> audSource;
    engine::SceneObject* mainMenuLightsParent = nullptr;
    std::vector<engine::Image*> mainMenuLights;
    // Main-menu light sprites: entry 0 off, entry 1 on.
    std::vector<SpriteRef> lightSp;
    std::int32_t count = 0;
    // The collect button has been pressed once for the prize on show.
    bool collected = false;

    UIManager();

    // The first active UIManager of the loaded scenes, cached until it is destroyed; nullptr when there is none.
    static UIManager* Instance();

    // Shows screen id and hides the other switched screens; screen 1 first restarts the main-menu routine.
    void ShowScreen(std::int32_t id);
    // Shows popup id and hides every other popup; an id outside the list hides them all.
    void ShowPopup(std::int32_t id);
    // Plays Configs' sound effect id once on the effects source, over whatever it plays already.
    void PlaySfx(std::int32_t id);
    // The button click sound.
    void PlayClick();
    // Makes the spin and home buttons interactable or not.
    void SetBtnz(bool interactable);
    // Fills the win popup with the wheel's prize quantity, hides the coin animation and shows the popup.
    void ShowReward();
    // The collect button: the first press starts the count-up, the second closes the popup at once.
    void OnClickCollectContinue();
    // Hides the win popup alone, clears collected and has the wheel credit the prize and reset.
    void CloseWin();
    // Starts loading the slot scene in the background.
    void BackToSlotGame();
    // Ends the manager's routines; with enable, starts the main-menu idle routine again.
    void ResetAnimation(bool enable);
    // Collects the active UI images under mainMenuLightsParent, in scene order.
    void Init();
    // A developer command ("Delete Prefs"): logs "Deleted" and changes nothing.
    void DoSomething();
    // Whether the scene's sounds are muted.
    bool Muted() const { return muted_; }
    // Mutes or unmutes every audio source of the manager and stores the choice for both scenes.
    void SetMuted(bool muted);
    void ToggleMute() { SetMuted(!muted_); }

protected:
    void onEnabled() override;
    void onStarted() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    // The main-menu idle routine: waits a moment and ends without changing a light.
    engine::Routine mainMenuIdle(SpriteRef off, SpriteRef on);
    void applyMute();

    bool muted_ = false;
};

}  // namespace Kestrelo
