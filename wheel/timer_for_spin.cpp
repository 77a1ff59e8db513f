#include "wheel/timer_for_spin.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/base/recharge.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/culture_format.h"
#include "wheel/configs.h"
#include "wheel/lucky_wheel.h"
#include "wheel/required_instance.h"

namespace Kestrelo {

using namespace std::chrono_literals;

// The static local reads Configs::freeSpinTime on the first call only; a later change to it has no
// effect during this run.
std::chrono::minutes TimerForSpin::nextFreeTurn() {
    static const std::chrono::minutes interval{Configs::freeSpinTime};
    return interval;
}

std::string TimerForSpin::formatRemaining(TimeSpan span) {
    // The components of the span, each truncated toward zero as the span itself is. The hours are not wrapped
    // at a day: an interval of more than a day shows all of it.
    auto totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    long long hours = totalSeconds / 3600;
    long long minutes = (totalSeconds / 60) % 60;
    long long seconds = totalSeconds % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%01lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

void TimerForSpin::onCreated() {
    // Heard while disabled too: the countdown's object may be hidden while free spins are left.
    subscriptions_.add<&TimerForSpin::onFreeSpinsChanged>(LuckyWheel::OnFreeSpinsChanged, this);
}

void TimerForSpin::onEnabled() {
    stampSet_ = true;
    engine::Settings& settings = engine().settings();
    if (!settings.hasKey(TIMER_KEY)) {
        restartCountdown();
        writeOutSettings("the start of the countdown");
        return;
    }
    std::string stored = settings.getString(TIMER_KEY, "");
    auto parsed = engine::parseLocalDateTime(stored, culture, timeZone);
    if (parsed) {
        timeStamp = parsed.value();
    } else {
        engine::logError("TimerForSpin: the stored free-spin time '" + stored + "' does not read as a date (" +
                         parsed.error().message + "); the next free spin is due at once");
        timeStamp = engine::earliestDateTime(timeZone);
    }
}

void TimerForSpin::onUpdate() {
    LuckyWheel* wheel = requiredInstance<LuckyWheel>("TimerForSpin", "LuckyWheel");
    if (wheel == nullptr) return;
    if (wheel->Spins() > 0) {
        showReadout(READY_TEXT);
        return;
    }
    try {
        countDown();
    } catch (const std::exception& error) {
        engine::logError(std::string("TimerForSpin: the countdown failed (") + error.what() +
                         "); a free spin is granted");
        ActivateFreeSpin();
    }
}

void TimerForSpin::countDown() {
    const engine::Recharge recharge = engine::rechargeAt(timeStamp, engine::WallClock::now(), nextFreeTurn());
    if (recharge.restarted) {
        engine::logInfo("TimerForSpin: the countdown's start " +
                        engine::formatLocalDateTime(timeStamp, culture, timeZone) +
                        " is later than now (the clock was set back); the countdown starts again now");
        restartCountdown();
        writeOutSettings("the restarted countdown");
    }
    if (recharge.due()) {
        ActivateFreeSpin();
        return;
    }
    // Only a span held within one interval is turned into ticks, where a distant date would overflow.
    remainingTime = std::chrono::duration_cast<TimeSpan>(recharge.remaining);
    if (timerText != nullptr) {
        std::string shown = formatRemaining(remainingTime);
        if (timerText->text != shown) timerText->text = std::move(shown);
    }
}

void TimerForSpin::showReadout(const char* text) {
    if (timerText != nullptr && timerText->text != text) timerText->text = text;
}

void TimerForSpin::ActivateFreeSpin() {
    timeStamp = engine::WallClock::now();
    storeStamp();
    showReadout(READY_TEXT);
    LuckyWheel* wheel = requiredInstance<LuckyWheel>("TimerForSpin", "LuckyWheel");
    if (wheel == nullptr) {
        writeOutSettings("the restarted countdown");
        return;
    }
    wheel->setSpins(wheel->Spins() + 1);
    // The granted spin and the restarted countdown reach the settings in one write.
    wheel->Save();
}

void TimerForSpin::onFreeSpinsChanged(std::int32_t spins) {
    // The wheel saves its count right after changing it, and that write carries the new stamp with it.
    if (lastSpins_ > 0 && spins <= 0) restartCountdown();
    lastSpins_ = spins;
}

void TimerForSpin::restartCountdown() {
    stampSet_ = true;
    timeStamp = engine::WallClock::now();
    storeStamp();
}

void TimerForSpin::storeStamp() {
    engine().settings().setString(TIMER_KEY, engine::formatLocalDateTime(timeStamp, culture, timeZone));
}

void TimerForSpin::writeOutSettings(const char* what) {
    if (auto saved = engine().settings().save(); !saved) {
        engine::logError(std::string("TimerForSpin: ") + what + " was not written out: " + saved.error().message);
    }
}

void TimerForSpin::onAppPaused() {
    if (!stampSet_) return;
    storeStamp();
    writeOutSettings("the free-spin time");
}

// The engine writes the settings out after every quit hook.
void TimerForSpin::onQuitting() {
    if (stampSet_) storeStamp();
}

void TimerForSpin::remapReferences(const engine::CopyMap& copies) { timerText = copies.map(timerText); }

}  // namespace Kestrelo
