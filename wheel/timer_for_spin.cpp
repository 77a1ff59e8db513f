/*
 * Grants the wheel a free spin whenever it has none and a fixed interval has passed since
 * timeStamp, the moment of the last grant. onEnabled restores that moment from the settings,
 * onUpdate compares it with the clock, ActivateFreeSpin moves it forward and onAppPaused writes it
 * back. The time left is worked out afresh on each countdown, so time spent outside the app counts
 * too.
 */
#include "wheel/timer_for_spin.h"

#include <cstdio>
#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/culture_format.h"
#include "wheel/configs.h"
#include "wheel/lucky_wheel.h"
#include "wheel/required_instance.h"

namespace Kestrelo {

// The static local reads Configs::freeSpinTime on the first call only; a later change to it has no
// effect during this run.
std::chrono::minutes TimerForSpin::nextFreeTurn() {
    static const std::chrono::minutes interval{Configs::freeSpinTime};
    return interval;
}

// Whole days are dropped by the % 24: 3661 seconds give 1:01:01, and 90000 seconds (25 hours) give
// 1:00:00.
std::string TimerForSpin::formatRemaining(TimeSpan span) {
    // The components of the span, each truncated toward zero as the span itself is.
    auto totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    long long hours = (totalSeconds / 3600) % 24;
    long long minutes = (totalSeconds / 60) % 60;
    long long seconds = totalSeconds % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%01lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

void TimerForSpin::onEnabled() {
    std::string stored = engine().settings().getString(TIMER_KEY, "");
    // On a first run the countdown starts now. The moment goes through the same text form as a
    // stored one, so both take the parsing path below.
    if (!engine().settings().hasKey(TIMER_KEY)) stored = engine::formatLocalDateTime(now(), culture, timeZone);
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
    // timeStamp stands still while free spins remain, so that time counts towards the next one: if
    // the last spin is used after the interval has passed, the next update grants another.
    if (wheel == nullptr || wheel->Spins() != 0) return;
    try {
        countDown();
    } catch (const std::exception& error) {
        engine::logError(std::string("TimerForSpin: the countdown failed (") + error.what() +
                         "); a free spin is granted");
        ActivateFreeSpin();
    }
}

void TimerForSpin::countDown() {
    remainingTime = std::chrono::duration_cast<TimeSpan>(nextFreeTurn()) - (now() - timeStamp);
    if (timerText != nullptr) timerText->text = formatRemaining(remainingTime);
    // A span that has run below zero is formatted above, but ActivateFreeSpin replaces that text
    // with READY_TEXT in the same call.
    if (remainingTime <= TimeSpan::zero()) ActivateFreeSpin();
}

void TimerForSpin::ActivateFreeSpin() {
    timeStamp = now();
    if (timerText != nullptr) timerText->text = READY_TEXT;
    if (LuckyWheel* wheel = requiredInstance<LuckyWheel>("TimerForSpin", "LuckyWheel")) {
        wheel->setSpins(wheel->Spins() + 1);
    }
}

void TimerForSpin::onAppPaused() {
    engine::Settings& settings = engine().settings();
    // The culture and time zone must match those onEnabled parses with; a stamp that does not
    // parse makes the next spin due at once.
    settings.setString(TIMER_KEY, engine::formatLocalDateTime(timeStamp, culture, timeZone));
    if (auto saved = settings.save(); !saved) {
        engine::logError("TimerForSpin: the free-spin time was not written out: " + saved.error().message);
    }
}

void TimerForSpin::remapReferences(const engine::CopyMap& copies) { timerText = copies.map(timerText); }

}  // namespace Kestrelo
