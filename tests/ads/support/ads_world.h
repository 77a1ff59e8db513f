// A headless engine on a fixed step of 1/64 s (steps that add up exactly) with a scripted network set for the
// AdsManager class, a captured log, and the class-wide state of the managers reset before and after.
#pragma once

#include <memory>

#include "ads/ads_manager.h"
#include "ads/ads_show_manager.h"
#include "ads/support/scripted_ad_network.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"

namespace adstest {

struct AdsWorld {
    static constexpr double STEP = 1.0 / 64;

    engine::CapturingLogSink log;
    engine::ScopedLogSink logScope{log};
    ScriptedAdNetwork network;
    engine::Engine engine{std::make_unique<engine::FixedStepClock>(STEP)};

    AdsWorld() {
        ads::AdsManager::resetClassState();
        network.time = &engine.time();
        ads::AdsManager::setNetwork(&network);
    }
    ~AdsWorld() { ads::AdsManager::resetClassState(); }
    AdsWorld(const AdsWorld&) = delete;
    AdsWorld& operator=(const AdsWorld&) = delete;

    ads::AdsManager& addManager() { return engine.createObject("AdsManager").addComponent<ads::AdsManager>(); }
    ads::AdsShowManager& addShowManager() {
        return engine.createObject("AdsShowManager").addComponent<ads::AdsShowManager>();
    }
    double now() const { return engine.time().time; }
    // Runs frames until the game time has reached the moment.
    void runUntil(double moment) {
        while (now() < moment) engine.runFrame();
    }
    bool logged(const std::string& message) const {
        for (const auto& entry : log.entries()) {
            if (entry.message == message) return true;
        }
        return false;
    }
};

}  // namespace adstest
