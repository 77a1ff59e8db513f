// A small lucky-wheel scene built in code: the configuration with 12 prizes, the screen manager with its
// screens, popups, buttons, texts and audio sources, and the wheel with 12 slices, a pointer and 24 rim
// lights, on stored settings kept in a file. The engine's random draw is seeded, so a spin is repeatable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "core/slot_credits.h"
#include "engine/loop/clock.h"
#include "engine/loop/engine.h"
#include "engine/scene/trigger2d.h"
#include "wheel/configs.h"
#include "wheel/lucky_wheel.h"
#include "wheel/timer_for_spin.h"
#include "wheel/ui_manager.h"

namespace wheeltest {

struct WheelOptions {
    // Seconds per frame; ignored when clock is set.
    double step = 1.0 / 60.0;
    std::unique_ptr<engine::Clock> clock;
    std::int32_t seed = 7;
    std::int32_t speedMultiplier = 3;
    std::int32_t duration = 4;
    std::int32_t spinTurnCost = 20;
    // Adds a TimerForSpin on the paid face of the spin button.
    bool withTimer = false;
};

// Geometry of the triggers: slice triggers on each slice's axis at WHEEL_RADIUS, the pointer's at the rest
// place of slice 0; the radii sum to 0.15 of the wheel's radius.
inline constexpr float WHEEL_RADIUS = 2.0F;
inline constexpr float TRIGGER_RADIUS = 0.15F;
inline constexpr int PRIZE_COUNT = 12;
inline constexpr int LIGHT_COUNT = 24;
// The stored keys the app gives the wheel: the slot's balance, the slot scene's mute and the slot scene.
inline constexpr const char* COINS_KEY = core::SlotCredits::CREDITS_KEY;
inline constexpr const char* MUTED_KEY = "SoundMuted";
inline constexpr int SLOT_SCENE = 0;

// Every prize pays a different amount, so the amount paid names the slice.
constexpr std::int32_t prizeQuantity(int slice) { return 100 * (slice + 1) + slice; }

class TestWheel {
public:
    // The settings live in the file, or in memory alone when the path is empty.
    explicit TestWheel(const std::filesystem::path& settingsFile, WheelOptions options = {});

    engine::Engine& engine() { return *engine_; }
    engine::Settings& settings() { return engine_->settings(); }

    Kestrelo::Configs* configs = nullptr;
    Kestrelo::UIManager* ui = nullptr;
    Kestrelo::LuckyWheel* wheel = nullptr;
    Kestrelo::TimerForSpin* timer = nullptr;
    engine::Trigger2D* pointer = nullptr;
    engine::Text* timerText = nullptr;
    std::vector<std::shared_ptr<const engine::Sprite>> dotSprites;

    // Clicks the spin button (whether or not it is interactable: the press reaches onClickSpinNow).
    void pressSpin();
    void pressCollect() { ui->OnClickCollectContinue(); }
    void runFrames(long long count) { engine_->runFrames(count); }
    // Runs frames until the condition holds; returns false after maxFrames without it.
    bool runUntil(const std::function<bool()>& condition, long long maxFrames = 100000);
    bool popupShown(int id) const;
    bool screenShown(int id) const;
    // The wheel's world angle, 0 to below 360.
    float wheelAngle() const;
    // The sprite each rim light shows, as 1 for on and 0 for off.
    std::vector<int> litPattern() const;

private:
    void buildConfigs();
    void buildScreens();
    void buildWheel(const WheelOptions& options);

    std::unique_ptr<engine::Engine> engine_;
    engine::Transform* rotor_ = nullptr;
};

}  // namespace wheeltest
